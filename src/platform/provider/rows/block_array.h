#pragma once

#include <memory>
#include <span>
#include <vector>

// A growing array of plain values, such as a row's key or its place in a file, for any number of rows. The values lie
// in blocks of a megabyte, each allocated alone: the system takes such a block back as soon as it is freed, whichever
// thread allocated it, so that a result that replaces another costs no more memory than the one it replaces.
template <class T>
class BlockArray {
public:
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    T& operator[](std::size_t index) { return m_blocks[index / kPerBlock][index % kPerBlock]; }
    const T& operator[](std::size_t index) const { return m_blocks[index / kPerBlock][index % kPerBlock]; }

    void push_back(T value)
    {
        if (m_size == m_blocks.size() * kPerBlock)
            m_blocks.push_back(std::make_unique_for_overwrite<T[]>(kPerBlock));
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
    static constexpr std::size_t kPerBlock = (std::size_t{1} << 20) / sizeof(T);

    std::vector<std::unique_ptr<T[]>> m_blocks;
    std::size_t m_size = 0;
};
