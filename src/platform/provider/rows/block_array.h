#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <type_traits>
#include <vector>

// Memory of a mapping of its own, which goes back to the system the moment it is unmapped, whichever thread mapped
// it. The allocator would keep freed blocks of this size for later, in the pool of the thread that allocated them, so
// that after a large result other threads' results would need as much again. Raises std::bad_alloc.
void* MapBlock(std::size_t bytes);
void UnmapBlock(void* block, std::size_t bytes) noexcept;
// What the blocks of all arrays hold now, which the allocator's own figures leave out.
std::size_t MappedBlockBytes();

// A growing array of plain values, such as a row's key or its place in a file, for any number of rows. The values lie
// in blocks of a megabyte, each mapped alone, so that a result that replaces another costs no more memory than the one
// it replaces.
template <class T>
class BlockArray {
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t index) { return m_blocks[index / kPerBlock][index % kPerBlock]; }
    const T& operator[](std::size_t index) const { return m_blocks[index / kPerBlock][index % kPerBlock]; }

    void push_back(T value)
    {
        if (m_size == m_blocks.size() * kPerBlock) {
            std::unique_ptr<T[], Unmap> block(static_cast<T*>(MapBlock(kBlockBytes)));
            m_blocks.push_back(std::move(block));
        }
        (*this)[m_size++] = value;
    }

    void append(std::span<const T> values)
    {
        for (const T value : values)
            push_back(value);
    }

    void clear()
    {
        m_blocks.clear();
        m_size = 0;
    }

private:
    static constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
    static constexpr std::size_t kPerBlock = kBlockBytes / sizeof(T);

    struct Unmap {
        void operator()(T* block) const noexcept { UnmapBlock(block, kBlockBytes); }
    };

    std::vector<std::unique_ptr<T[], Unmap>> m_blocks;
    std::size_t m_size = 0;
};
