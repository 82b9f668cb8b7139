#include "platform/provider/rows/block_array.h"

#include <gtest/gtest.h>
#include <numeric>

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

} // namespace
