#include "platform/provider/rows/memory_budget.h"

#include "platform/provider/drivers/db_error.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

constexpr std::uint64_t kMegabyte = 1 << 20;

std::optional<std::uint64_t> g_override;

// The number after `name` in /proc/meminfo, in bytes.
std::optional<std::uint64_t> MemInfo(const std::string& name)
{
    std::ifstream file("/proc/meminfo");
    std::string word;
    std::uint64_t kilobytes = 0;
    while (file >> word) {
        if (word == name && file >> kilobytes)
            return kilobytes * 1024;
    }
    return std::nullopt;
}

// The room left under the memory limit of the program's control group, where it has one.
std::optional<std::uint64_t> RoomInControlGroup()
{
    std::ifstream maximum("/sys/fs/cgroup/memory.max");
    std::ifstream current("/sys/fs/cgroup/memory.current");
    std::uint64_t limit = 0;
    std::uint64_t used = 0;
    if (!(maximum >> limit) || !(current >> used)) // "max" for none
        return std::nullopt;
    return limit > used ? limit - used : 0;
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
    std::uint64_t free = MemInfo("MemAvailable:").value_or(0);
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
