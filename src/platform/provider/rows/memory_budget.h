#pragma once

#include <cstdint>
#include <optional>

// Keeps a read of many rows within the memory that the system has free when it starts. Rows past that are still
// counted, without being kept, so that the refusal can say how many there are.
class MemoryBudget {
public:
    // Kept for the program's own work beside the rows: the database's cache, the windows, a page of values.
    static constexpr std::uint64_t kReserve = 64 << 20;

    // Takes what is free now, less a reserve for the rest of the program.
    MemoryBudget();

    bool Fits(std::uint64_t bytes) const { return bytes <= m_bytes; }
    // Throws DbError: the result of `rows` rows, at `bytesPerRow` each, is too large for the memory.
    [[noreturn]] void Refuse(std::uint64_t rows, std::uint64_t bytesPerRow) const;

    // What the system can give the program without swapping: what is available, within the limit of its control group.
    static std::uint64_t FreeBytes();

    // While one lives, the system counts as having that much memory free. For tests, which cannot use it up.
    class Override {
    public:
        explicit Override(std::uint64_t freeBytes);
        Override(const Override&) = delete;
        Override& operator=(const Override&) = delete;
        ~Override();

    private:
        std::optional<std::uint64_t> m_previous;
    };

private:
    std::uint64_t m_free;  // when the read started
    std::uint64_t m_bytes; // of that, what the rows may take
};
