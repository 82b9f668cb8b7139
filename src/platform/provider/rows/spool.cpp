/*
 * Packs rows into byte records, keeping the newest in memory and the older ones in a temporary
 * file. Store appends a record to the tail and answers its offset, counted as if the tail already
 * followed the file's content, so the offset stays right when Flush moves the tail into the file.
 * Read turns an offset back into values through Bytes, which serves the record from the tail or
 * from a window on the file.
 */
#include "platform/provider/rows/spool.h"

#include "platform/base/files.h"

#include <algorithm>
#include <cstring>

// A record is its length and then, for each value, the index of its kind and its content.

namespace {

constexpr std::size_t kTailSize = 1 << 20;
constexpr std::size_t kWindowSize = 1 << 15;
using Length = std::uint32_t;

[[noreturn]] void FailInFile()
{
    throw DbError(E_FAIL, "HY000",
                  u"The rows could not be kept in a temporary file: " + FromUtf8(LastSystemError().message()));
}

template <class T>
void Put(const T& content, std::string& out)
{
    if constexpr (std::is_same_v<T, QorDecimal>) {
        Put(content.Text(), out);
    } else if constexpr (std::is_same_v<T, QorReal>) {
        Put(content.number, out);
        Put(content.shown, out);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        out.append(reinterpret_cast<const char*>(&content), sizeof content);
    } else {
        // The count is of elements, not bytes: three two-byte characters are stored as 3 and then
        // six bytes.
        Put(static_cast<Length>(content.size()), out);
        out.append(reinterpret_cast<const char*>(content.data()), content.size() * sizeof content[0]);
    }
}

void TakeBytes(std::string_view& in, void* target, std::size_t count)
{
    // An empty container may have a null data pointer, which memcpy must not be given even for
    // zero bytes.
    if (count > 0)
        std::memcpy(target, in.data(), count);
    in.remove_prefix(count);
}

template <class T>
void Take(std::string_view& in, T& content)
{
    if constexpr (std::is_same_v<T, QorDecimal>) {
        std::string text;
        Take(in, text);
        content = QorDecimal::Parse(text).value();
    } else if constexpr (std::is_same_v<T, QorReal>) {
        Take(in, content.number);
        Take(in, content.shown);
    } else if constexpr (std::is_trivially_copyable_v<T>) {
        TakeBytes(in, &content, sizeof content);
    } else {
        Length size = 0;
        Take(in, size);
        content.resize(size);
        TakeBytes(in, content.data(), size * sizeof content[0]);
    }
}

// A value that already is of the kind keeps its memory.
template <std::size_t Candidate = 0>
void TakeValue(std::size_t kind, std::string_view& in, QorValue& value)
{
    if (kind == Candidate)
        Take(in, value.index() == Candidate ? std::get<Candidate>(value) : value.emplace<Candidate>());
    else if constexpr (Candidate + 1 < std::variant_size_v<QorValue>)
        TakeValue<Candidate + 1>(kind, in, value);
}

} // namespace

std::uint64_t Spool::Store(std::span<const QorValue> row)
{
    // Flushing only between records keeps each one wholly in the file or wholly in the tail, as
    // Bytes expects.
    if (m_tail.size() >= kTailSize)
        Flush();
    const std::size_t start = m_tail.size();
    Put(Length(), m_tail);
    for (const QorValue& value : row) {
        m_tail += static_cast<char>(value.index());
        std::visit([this](const auto& content) { Put(content, m_tail); }, value);
    }
    const auto length = static_cast<Length>(m_tail.size() - start - sizeof(Length));
    std::memcpy(&m_tail[start], &length, sizeof length);
    return m_fileSize + start;
}

void Spool::Flush()
{
    if (!m_file)
        m_file.reset(std::tmpfile());
    // Bytes moves the same file position, so every write first seeks to the end of the content.
    // The size and the tail change only after the write has succeeded; until then all offsets
    // still lead to the tail.
    if (!m_file || fseeko(m_file.get(), static_cast<off_t>(m_fileSize), SEEK_SET) != 0 ||
        std::fwrite(m_tail.data(), m_tail.size(), 1, m_file.get()) != 1 || std::fflush(m_file.get()) != 0)
        FailInFile();
    m_fileSize += m_tail.size();
    m_tail.clear();
}

std::string_view Spool::Bytes(std::uint64_t offset, std::size_t length)
{
    if (offset >= m_fileSize)
        return std::string_view(m_tail).substr(offset - m_fileSize, length);

    // The file only grows at its end, so a window once read stays valid. The view returned lasts
    // until the next call refills the window.
    if (offset < m_windowOffset || offset + length > m_windowOffset + m_window.size()) {
        m_windowOffset = offset;
        m_window.resize(std::min<std::uint64_t>(std::max(length, kWindowSize), m_fileSize - offset));
        if (fseeko(m_file.get(), static_cast<off_t>(offset), SEEK_SET) != 0 ||
            std::fread(m_window.data(), m_window.size(), 1, m_file.get()) != 1) {
            m_window.clear();
            FailInFile();
        }
    }
    return std::string_view(m_window).substr(offset - m_windowOffset, length);
}

void Spool::Read(std::size_t index, DbRow& row)
{
    const std::uint64_t offset = m_offsets[index];
    std::string_view in = Bytes(offset, sizeof(Length));
    Length length = 0;
    Take(in, length);
    in = Bytes(offset + sizeof length, length);

    std::size_t count = 0;
    while (!in.empty()) {
        std::uint8_t kind = 0;
        Take(in, kind);
        TakeValue(kind, in, count < row.size() ? row[count] : row.emplace_back());
        ++count;
    }
    // The caller's row may come from a longer record, whose surplus values are cut off here.
    row.resize(count);
}
