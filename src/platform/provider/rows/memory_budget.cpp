#include "platform/provider/rows/memory_budget.h"

#include "platform/provider/drivers/db_error.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string>

namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;

std::optional<std::uint64_t> g_override;

// The number after `name` in a file of names and numbers, such as /proc/meminfo.
std::optional<std::uint64_t> NumberAfter(const char* file, const std::string& name)
{
    std::ifstream lines(file);
    std::string word;
    std::uint64_t number = 0;
    while (lines >> word) {
        if (word == name && lines >> number)
            return number;
    }
    return std::nullopt;
}

// The room left under the limit of a control group whose files are in `folder`. A cache of files that has not been
// used for a while counts as room, as the system gives it up before it refuses memory.
std::optional<std::uint64_t> RoomUnder(const std::string& folder, const char* limit, const char* usage,
                                       const char* idleCache)
{
    std::ifstream limitFile(folder + limit);
    std::ifstream usageFile(folder + usage);
    std::uint64_t most = 0;
    std::uint64_t used = 0;
    if (!(limitFile >> most) || !(usageFile >> used)) // also for "max", which is none
        return std::nullopt;
    used -= std::min(used, NumberAfter((folder + "memory.stat").c_str(), idleCache).value_or(0));
    return most > used ? most - used : 0;
}

// The room left under the memory limit of the program's control group, where it has one.
std::optional<std::uint64_t> RoomInControlGroup()
{
    if (const auto room = RoomUnder("/sys/fs/cgroup/", "memory.max", "memory.current", "inactive_file"))
        return room;
    return RoomUnder("/sys/fs/cgroup/memory/", "memory.limit_in_bytes", "memory.usage_in_bytes", "total_inactive_file");
}

// 100,000,000
CString Grouped(std::uint64_t number)
{
    CString digits = ToText(static_cast<std::int64_t>(number));
    for (auto place = static_cast<std::ptrdiff_t>(digits.size()) - 3; place > 0; place -= 3)
        digits.insert(static_cast<std::size_t>(place), 1, u',');
    return digits;
}

// What is needed is rounded up, what is free down.
CString Megabytes(std::uint64_t bytes, bool roundUp)
{
    return Grouped((bytes + (roundUp ? kMegabyte - 1 : 0)) / kMegabyte) + u" MB";
}

} // namespace

MemoryBudget::MemoryBudget() : m_free(FreeBytes()), m_bytes(m_free > kReserve ? m_free - kReserve : 0) {}

std::uint64_t MemoryBudget::FreeBytes()
{
    if (g_override)
        return *g_override;
    // Where the system does not say, nothing is refused.
    const auto kilobytes = NumberAfter("/proc/meminfo", "MemAvailable:");
    std::uint64_t free = kilobytes ? *kilobytes * 1024 : std::numeric_limits<std::uint64_t>::max();
    if (const auto room = RoomInControlGroup())
        free = std::min(free, *room);
    return free;
}

void MemoryBudget::Refuse(std::uint64_t rows, std::uint64_t bytesPerRow) const
{
    throw DbError(E_OUTOFMEMORY, "HY001",
                  u"The result has " + Grouped(rows) + u" rows, which need " +
                      Megabytes(rows * bytesPerRow + kReserve, true) + u" of memory to be shown, and " +
                      Megabytes(m_free, false) + u" are free. Narrow it down with a query, or close other programs.");
}

MemoryBudget::Override::Override(std::uint64_t freeBytes) : m_previous(g_override)
{
    g_override = freeBytes;
}

MemoryBudget::Override::~Override()
{
    g_override = m_previous;
}
