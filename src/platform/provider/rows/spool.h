#pragma once

#include "platform/provider/drivers/driver.h"
#include "platform/provider/rows/block_array.h"

#include <cstdio>

// Any number of rows for eight bytes of memory each: all but the latest megabyte lies in a temporary file.
// Failures are thrown as DbError.
class Spool {
public:
    static constexpr std::size_t kBytesPerRow = sizeof(std::uint64_t);

    std::size_t Size() const { return m_offsets.size(); }
    void Append(std::span<const QorValue> row) { m_offsets.push_back(Store(row)); }
    void Replace(std::size_t index, std::span<const QorValue> row) { m_offsets[index] = Store(row); }
    void Read(std::size_t index, DbRow& row);

private:
    std::uint64_t Store(std::span<const QorValue> row);
    void Flush();
    std::string_view Bytes(std::uint64_t offset, std::size_t length);

    BlockArray<std::uint64_t> m_offsets;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> m_file{nullptr, std::fclose};
    std::uint64_t m_fileSize = 0;
    std::string m_tail;   // what follows the file's content
    std::string m_window; // the stretch of the file last read
    std::uint64_t m_windowOffset = 0;
};
