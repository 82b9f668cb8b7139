#include "platform/provider/rows/block_array.h"

#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <numeric>
#include <thread>
#include <unistd.h>

namespace {

TEST(BlockArray, KeepsEveryValueInPlaceAcrossBlocks)
{
    constexpr std::int64_t kCount = 300'000; // more than two blocks of a megabyte
    BlockArray<std::int64_t> values;
    std::vector<std::int64_t> added(kCount / 2);
    std::iota(added.begin(), added.end(), 0);
    values.append(added);
    for (std::int64_t value = kCount / 2; value < kCount; ++value)
        values.push_back(value);
    ASSERT_EQ(values.size(), kCount);
    for (const std::int64_t index : {0L, 131'071L, 131'072L, 149'999L, 150'000L, 262'144L, kCount - 1})
        EXPECT_EQ(values[index], index);

    values[131'072] = -1;
    EXPECT_EQ(std::as_const(values)[131'072], -1);
    values.clear();
    EXPECT_TRUE(values.empty());
    values.push_back(7);
    EXPECT_EQ(values[0], 7);
}

double ResidentMegabytes()
{
    std::ifstream statm("/proc/self/statm");
    double size = 0;
    double resident = 0;
    statm >> size >> resident;
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024 * 1024);
}

// As a data view does with the keys of a large table, opened again and again: they are read on a worker thread and
// let go of on the window's, while smaller things are allocated between.
TEST(BlockArray, GivesItsMemoryBackWhenClearedWhateverThreadFilledIt)
{
    constexpr std::int32_t kCount = 32 * 1024 * 1024; // 128 MB
    const double before = ResidentMegabytes();
    std::vector<std::unique_ptr<char[]>> between;
    for (int round = 0; round < 3; ++round) {
        BlockArray<std::int32_t> keys;
        std::thread([&] {
            for (std::int32_t key = 0; key < kCount; ++key)
                keys.push_back(key);
        }).join();
        between.push_back(std::make_unique<char[]>(64));
        ASSERT_EQ(keys[kCount - 1], kCount - 1);
        EXPECT_GT(ResidentMegabytes(), before + 100) << round;
        keys.clear();
        EXPECT_LT(ResidentMegabytes(), before + 16) << round;
    }
}

} // namespace
