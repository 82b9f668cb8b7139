/*
 * Drives row selection, column selection and sorting through typed commands, then reads the
 * outcome from the grid and the host's integer variables. Answers count rows and columns from 1,
 * while the grid indices in the expectations start at 0. The current row or column carries over
 * from one command to the next.
 */
#include "dataview/linking/linking_fixture.h"

using Doors = LinkingFixture;

// Each case goes on from the one before. The view can be edited, so an empty row follows the eight, and no door counts
// it or selects it.
TEST_F(Doors, RowsAreSelectedByPlaceRangeOrValue)
{
    const struct {
        std::vector<CString> answers;
        // Zero-based and in rising order, so 7,2-4 gives 1, 2, 3, 6. A faulty later range keeps
        // what came before it: 5,3- selects index 4 and still fails.
        std::vector<int> selected;
        int currentRow;
        bool succeeds = true;
    } cases[] = {
        {{u"P"}, {}, 0, false},
        {{u"N"}, {1}, 1},
        {{u"L"}, {7}, 7},
        {{u"N"}, {}, 7, false},
        {{u"P"}, {6}, 6},
        {{u"A"}, {0, 1, 2, 3, 4, 5, 6, 7}, 6},
        {{u"R", u"9"}, {}, 6, false},
        {{u"R", u"7,2-4,"}, {1, 2, 3, 6}, 1},
        {{u"R", u"4-2"}, {}, 1, false},
        {{u"R", u"5,3-"}, {4}, 1, false},
        {{u"R", u"1-10"}, {}, 1, false},
        {{u"F"}, {0}, 0},
        {{u"V", u"ab", u"0", u"0"}, {0}, 0},
        {{u"V", u"ab", u"0", u"0"}, {1}, 1},
        {{u"V", u"ab", u"0", u"0"}, {}, 1, false},
        {{u"V", u"hall", u"1", u"1"}, {}, 1, false},
        {{u"V", u"Hall", u"1", u"1"}, {3, 4}, 4},
    };
    Run(u"dvSelectColumn", {u"NAME"});
    for (const auto& [answers, selected, currentRow, succeeds] : cases) {
        SCOPED_TRACE(ToUtf8(Join(answers, u" ")));
        Run(u"dvSelectRows", answers);
        EXPECT_EQ(Grid().SelectedRows(), selected);
        EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{currentRow, 2}));
        EXPECT_EQ(UserI(5), succeeds);
        EXPECT_EQ(UserI(1), std::ssize(selected));
    }
}

TEST_F(Doors, OnlyDigitsNumberAColumnAndTheyCountOnTheScreen)
{
    // Puts area first on the screen. Its grid index stays 3, which is why column 1 leads to 3
    // below.
    Grid().ChangeColumns([](GridColumns& columns) { columns.Move(3, 0); });
    Run(u"dvSelectColumn", {u"2nd_floor"});
    EXPECT_EQ(UserI(1), 5);
    Run(u"dvSelectColumn", {u"1"});
    EXPECT_EQ(Grid().GetCurrentColumn(), 3);
    EXPECT_FALSE(DataView().SelectColumn(u"0"));
    EXPECT_FALSE(DataView().SelectColumn(u"6"));

    // Empty answers sort by the current column, area, from 6 up to 90.
    Run(u"dvSort", {u"", u""});
    EXPECT_EQ(User().ColumnTexts(0), "6,3,2,8,5,1,7,4");
    EXPECT_FALSE(DataView().Sort(u"2nd_floor,nonsense,2", u"desc"));
    EXPECT_EQ(User().ColumnTexts(0), "6,3,2,8,5,1,7,4");
    // Descending holds for both columns; 2 is id, second on the screen since the move.
    Run(u"dvSort", {u"2nd_floor,2", u"desc"});
    EXPECT_EQ(User().ColumnTexts(0), "8,6,4,2,7,5,3,1");
    EXPECT_FALSE(DataView().Sort(u"nonsense", {}));
}
