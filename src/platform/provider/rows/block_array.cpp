/*
 * Maps anonymous memory straight from the system and hands it back, while one atomic total of the
 * mapped bytes stays right even when threads map and unmap at once.
 */
#include "platform/provider/rows/block_array.h"

#include <atomic>
#include <new>
#include <sys/mman.h>

namespace {

std::atomic<std::size_t> mappedBytes{0};

} // namespace

void* MapBlock(std::size_t bytes)
{
    void* block = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (block == MAP_FAILED)
        throw std::bad_alloc();
    mappedBytes += bytes;
    return block;
}

void UnmapBlock(void* block, std::size_t bytes) noexcept
{
    munmap(block, bytes);
    mappedBytes -= bytes;
}

std::size_t MappedBlockBytes()
{
    return mappedBytes;
}
