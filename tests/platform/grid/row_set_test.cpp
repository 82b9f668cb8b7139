/*
 * Checks RowSet against a plain model, a vector of flags, through 3000 random steps with a fixed
 * seed, and then at the two ends of int, where simple sums on row numbers would overflow.
 */
#include "platform/grid/row_set.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>

TEST(RowSet, AgreesWithAPlainListOfFlags)
{
    constexpr int kRows = 40;
    std::mt19937 random(1);
    const auto anyRow = [&] { return static_cast<int>(random() % kRows); };
    RowSet set;
    std::vector<bool> flags(kRows);
    for (int step = 0; step < 3000; ++step) {
        const int first = anyRow();
        // The length is 0 to 7. An empty range has `last` one below `first` and must change
        // nothing; ranges that pass row 39 are cut there.
        const int last = std::min(first + anyRow() / 5 - 1, kRows - 1);
        if (step % 10 == 9) {
            // For `first` 10 these are rows 5, 6 and 8, so row 7 becomes 5 and row 9 becomes 6.
            // The flags are erased from the back, so that the numbers still to come stay right.
            const std::vector<int> deleted{first / 2, first / 2 + 1, first / 2 + 3};
            set.CloseGaps(deleted);
            for (auto row = deleted.rbegin(); row != deleted.rend(); ++row)
                flags.erase(flags.begin() + *row);
            flags.resize(kRows);
        } else {
            const bool add = random() % 2 == 0;
            add ? set.Add(first, last) : set.Remove(first, last);
            std::fill(flags.begin() + first, flags.begin() + last + 1, add);
        }

        std::vector<int> expected;
        for (int row = 0; row < kRows; ++row) {
            ASSERT_EQ(set.Contains(row), flags[row]) << "step " << step << ", row " << row;
            if (flags[row])
                expected.push_back(row);
        }
        ASSERT_EQ(set.Rows(), expected);
        ASSERT_EQ(set.Count(), std::ssize(expected));
        if (expected.size() >= 5) {
            ASSERT_EQ(set.Rows(2, 3), std::vector(expected.begin() + 2, expected.begin() + 5));
        }
    }
}

// The ends of int, where a row one further, or a count of all rows, would not fit.
TEST(RowSet, HoldsRowsUpToTheEndsOfInt)
{
    constexpr int kTop = std::numeric_limits<int>::max();
    constexpr int kBottom = std::numeric_limits<int>::min();
    RowSet set;
    set.Add(kTop - 2, kTop);
    set.Add(kTop - 5, kTop - 3); // joins the range above
    EXPECT_EQ(set.Rows(), (std::vector<int>{kTop - 5, kTop - 4, kTop - 3, kTop - 2, kTop - 1, kTop}));
    EXPECT_EQ(set.Rows(4), (std::vector<int>{kTop - 1, kTop}));
    EXPECT_EQ(set.Count(), 6);
    set.Remove(kTop, kTop);
    EXPECT_FALSE(set.Contains(kTop));
    // Row kTop - 10 is not in the set and still moves the rows above it: kTop - 5 goes down by
    // one, kTop - 3 by two.
    set.CloseGaps({kTop - 10, kTop - 4});
    EXPECT_EQ(set.Rows(), (std::vector<int>{kTop - 6, kTop - 5, kTop - 4, kTop - 3}));

    // All the rows of the largest grid, and then every int.
    set.Clear();
    set.Add(0, kTop - 1);
    EXPECT_EQ(set.Count(), kTop);
    EXPECT_EQ(set.Rows(kTop - 2), (std::vector<int>{kTop - 2, kTop - 1}));
    set.Add(kBottom, kTop);
    // Every int makes 2^32 rows, more than Count can return, so it stays at the largest int.
    EXPECT_EQ(set.Count(), kTop);
    EXPECT_TRUE(set.Contains(kBottom) && set.Contains(kTop));
    EXPECT_EQ(set.Rows(0, 2), (std::vector<int>{kBottom, kBottom + 1}));
    set.Remove(kBottom + 1, kTop - 1);
    EXPECT_EQ(set.Rows(), (std::vector<int>{kBottom, kTop}));
    // kBottom lies below the deleted row 0 and stays; kTop lies above it and moves down.
    set.CloseGaps({0});
    EXPECT_EQ(set.Rows(), (std::vector<int>{kBottom, kTop - 1}));
}
