/*
 * Checks a list of row keys that stores integers in four bytes while they all fit 32 bits and
 * turns to a wider form once one does not. The tests append keys in blocks and singly, replace
 * one, and compare the reported width and the keys read back with a plain vector of rows.
 */
#include "platform/provider/rows/key_list.h"

#include <gtest/gtest.h>

namespace {

constexpr std::int64_t kNarrowest = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kWidest = std::numeric_limits<std::int32_t>::max();

// AppendTo adds to the row it is given, so each call starts from an empty one.
DbRow KeyAt(KeyList& keys, std::size_t index)
{
    DbRow key;
    keys.AppendTo(index, key);
    return key;
}

// Keys come in blocks and alone; they are kept as narrow as all of them allow, and every one reads back whole.
TEST(KeyList, KeepsKeysInFourBytesUntilOneNeedsMore)
{
    struct Case {
        const char* what;
        std::vector<DbRow> alone;      // appended one at a time, after the block
        std::size_t bytesPerKey;       // once all are in
        std::optional<DbRow> replaced; // put in place of key 1 at the end
        std::size_t bytesAfterReplace;
        bool spooled = false; // then a later block is spooled too
    };
    const std::vector<std::int64_t> block{kNarrowest, -1, 0, 1, kWidest};
    // Widening is not undone: after kWidest + 1 has made the keys 8 bytes wide, putting a 3 in
    // place of key 1 leaves them at 8. A wide replacement widens a list just as an appended key
    // does.
    const std::vector<Case> cases{
        {"the ends of 32 bits", {{std::int64_t{7}}}, 4, DbRow{kWidest}, 4},
        {"one past the top", {{kWidest + 1}}, 8, DbRow{std::int64_t{3}}, 8},
        {"one below the bottom", {{kNarrowest - 1}, {std::int64_t{2}}}, 8, std::nullopt, 8},
        {"widened by a replaced key", {}, 4, DbRow{std::int64_t{1} << 40}, 8},
        {"a text key", {{CString(u"k")}, {std::int64_t{9}}}, 8, DbRow{CString(u"r")}, 8, true},
        {"two columns", {{std::int64_t{1}, std::int64_t{2}}}, 8, std::nullopt, 8, true},
    };
    for (const Case& each : cases) {
        KeyList keys;
        EXPECT_EQ(keys.BytesPerKey(), 4U) << each.what;
        keys.Append(block);
        for (const DbRow& key : each.alone)
            keys.Append(key);
        std::vector<DbRow> expected;
        for (const std::int64_t key : block)
            expected.push_back({key});
        expected.insert(expected.end(), each.alone.begin(), each.alone.end());
        if (each.spooled) {
            // By now the list holds a text or a two-column key, so a block of plain integers must
            // join keys of another shape.
            keys.Append(block);
            for (const std::int64_t key : block)
                expected.push_back({key});
        }
        EXPECT_EQ(keys.BytesPerKey(), each.bytesPerKey) << each.what;
        if (each.replaced) {
            keys.Replace(1, *each.replaced);
            expected[1] = *each.replaced;
        }
        EXPECT_EQ(keys.BytesPerKey(), each.bytesAfterReplace) << each.what;
        ASSERT_EQ(keys.Size(), expected.size()) << each.what;
        for (std::size_t index = 0; index < expected.size(); ++index)
            EXPECT_EQ(KeyAt(keys, index), expected[index]) << each.what << ", key " << index;
    }
}

TEST(KeyList, AMillionNarrowKeysTakeFourBytesEach)
{
    constexpr std::int64_t kCount = 1'000'000;
    KeyList keys;
    std::vector<std::int64_t> block(1000);
    for (std::int64_t first = 0; first < kCount; first += std::ssize(block)) {
        // Keys run down from kWidest, so the last one is kWidest - 999,999, which is kWidest -
        // kCount + 1.
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = kWidest - first - static_cast<std::int64_t>(i);
        keys.Append(block);
    }
    EXPECT_EQ(keys.Size(), kCount);
    EXPECT_EQ(keys.BytesPerKey(), 4U);
    EXPECT_EQ(KeyAt(keys, kCount - 1), DbRow{kWidest - kCount + 1});
    // One key too wide for 32 bits comes after a million narrow ones; the first key must survive
    // the change.
    keys.Append(DbRow{kWidest + 1});
    EXPECT_EQ(KeyAt(keys, 0), DbRow{kWidest});
    EXPECT_EQ(KeyAt(keys, kCount), DbRow{kWidest + 1});
}

} // namespace
