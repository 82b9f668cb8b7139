/*
 * Drives a JexDataGridView, mostly through simulated mouse and keyboard input, and checks what it
 * tells its owner, what it stores and what it shows. The Grid fixture is that owner: its callbacks
 * serve values from `rows`, take pushed values back into it, and write pushes, validations and
 * cancels to `events` in the order they come. Tests of large or wide grids swap in generated cells
 * through LoadGenerated, and `asked` then records which cells were painted or printed. GridSearch
 * and GridPages are tried on the same fixture, so they read through the same callbacks.
 */
#include "platform/grid/grid_pages.h"
#include "platform/grid/grid_search.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/qt/print_canvas.h"
#include "support/grid_driver.h"

#include <QApplication>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QPainter>
#include <QTableView>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace {

using Held = UiGrid::Held;
using testing::ElementsAre;
using testing::IsEmpty;

// Shorter than the note in row 0, which shows as "an old o", so a test can tell whether an edit, a
// copy or a search worked on the shown part or on the whole value.
constexpr size_t kShownLength = 8;

// A grid whose owner keeps the values in memory, shows them cut short, and refuses a row that holds "bad".
class Grid : public testing::Test {
protected:
    // The grid is created and shown before the driver is attached to it, and the callbacks are set
    // before Init, so that they are in place once the grid has rows to ask about.
    Grid()
    {
        auto panel = std::make_unique<QWidget>();
        new QVBoxLayout(panel.get());
        panel->resize(420, 240);
        AdoptWidget(window, std::move(panel));
        grid.Create(window);
        window.ShowWindow();
        user.emplace(grid);

        // at() throws for a row that `rows` does not hold, so a question about the placeholder row
        // would fail here instead of reading past the end.
        grid.FullValueNeeded = [this](GridCell cell) { return std::optional(rows.at(cell.row).at(cell.column)); };
        // The shown text is cut from the full value, so a test that replaces FullValueNeeded
        // changes both. The optional is dereferenced, so each shown cell needs a full value.
        grid.CellValueNeeded = [this](GridCell cell) { return grid.FullValue(cell)->substr(0, kShownLength); };
        grid.CellValuePushed = [this](GridCell cell, const CString& value) {
            // A push into the placeholder is for a row that `rows` does not have yet. RealRowCount
            // must already count it: for the first value in row 4 it has to be 5, or the at()
            // below throws.
            rows.resize(grid.RealRowCount(), std::vector<CString>(3));
            rows.at(cell.row).at(cell.column) = value;
            events.push_back("push " + std::to_string(cell.row) + "," + std::to_string(cell.column));
        };
        grid.RowValidating = [this](int row) {
            events.push_back("validate " + std::to_string(row));
            return std::ranges::count(rows.at(row), u"bad") == 0;
        };
        // The cancel is noted and nothing more; a value already pushed stays in `rows`.
        grid.CancelRowEdit = [this] { events.emplace_back("cancel"); };
        grid.RowSelectionChanged = [this] { ++selectionChanges; };
        // The last argument leaves the grid editable, so a placeholder follows the 4 stored rows,
        // at row 4. Names take at most 5 typed characters, though row 2 already holds the 7 of
        // "red oak".
        grid.Init({{.ColumnName = u"id", .ValueType = ColumnValueType::Numeric, .ReadOnly = true},
                   {.ColumnName = u"name", .MaxEditLength = 5},
                   {.ColumnName = u"note", .DefaultValue = u"none"}},
                  static_cast<int>(rows.size()), false);
    }

    // Read-only rows whose cells name their place, and are noted as they are asked for.
    void LoadGenerated(int rowCount, int columnCount)
    {
        // The text is made from the cell's numbers, such as "12/1", so the grid can be far larger
        // than `rows`.
        grid.CellValueNeeded = [this](GridCell cell) {
            asked.push_back(cell);
            return ToText(cell.row) + u"/" + ToText(cell.column);
        };
        grid.Init(std::vector<ColumnInfo>(columnCount, {.ColumnName = u"column"}), rowCount, true);
    }

    // Finds out what a page holds by drawing it and noting which cells are asked for, so
    // LoadGenerated must have run before. The picture itself is thrown away.
    std::vector<GridCell> CellsOnPage(const GridPages& pages, int page)
    {
        QImage image(100, 100, QImage::Format_RGB32);
        QPainter painter(&image);
        PrintCanvas canvas{painter};
        // Painting on the screen adds to the same list, so it is emptied right before the page is
        // drawn.
        asked.clear();
        EXPECT_TRUE(pages.DrawPage(canvas, page));
        return asked;
    }

    UiDriver ui;
    // Each row brings an awkward value: a note longer than is shown, a line break, a name longer
    // than its column allows, and quotes.
    std::vector<std::vector<CString>> rows{{u"1", u"Oak", u"an old oak by the oak gate"},
                                           {u"2", u"Elm", u"two\nlines"},
                                           {u"3", u"red oak", u""},
                                           {u"4", u"Ash", u"say \"ash\""}};
    std::vector<std::string> events;
    std::vector<GridCell> asked;
    int selectionChanges = 0;
    CWnd window;
    JexDataGridView grid;
    // Optional because it is built from the grid after Create has run. Declared last, it is
    // destroyed before the grid it works on.
    std::optional<UiGrid> user;
};

// A push comes when the editor is left, a validation when the row is left: Tab from column 1 to 2
// stays in row 0, and Return moves down to row 1.
TEST_F(Grid, ValidatesARowOnceWhenItIsLeft)
{
    user->TypeInto(0, 0, u"9"); // read-only
    // Cut to "Birch" by the column's limit of 5 characters.
    user->TypeInto(0, 1, u"Birch tree");
    user->Press(Key::Tab);
    user->Type(u"young");
    user->Press(Key::Return);
    EXPECT_THAT(events, ElementsAre("push 0,1", "push 0,2", "validate 0"));
    EXPECT_THAT(rows[0], ElementsAre(u"1", u"Birch", u"young"));
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{1, 2}));
}

// Opening an editor and closing it again must leave the stored value alone. An editor filled from
// the shown text could write back "an old o".
TEST_F(Grid, EditsTheWholeValueAndPushesOnlyAChange)
{
    // Shown cut, with a line break, and longer than its column allows.
    for (const GridCell cell : {GridCell{0, 2}, GridCell{1, 2}, GridCell{2, 1}}) {
        user->DoubleClickAt(UiGrid::Cell(cell.row, cell.column));
        ASSERT_TRUE(grid.IsCurrentCellInEditMode());
        user->Press(Key::Return);
    }
    EXPECT_THAT(events, IsEmpty());

    for (const GridCell cell : {GridCell{0, 2}, GridCell{1, 2}, GridCell{2, 1}}) {
        const CString before = rows[cell.row][cell.column];
        user->ClickAt(UiGrid::Cell(cell.row, cell.column));
        user->Press(Key::F2);
        // F2 selects the whole text, so without End the Back would erase all of it.
        user->Press(Key::End);
        user->Press(Key::Back);
        user->Press(Key::Return);
        // For "red oak" this expects the 6 characters of "red oa": the limit of 5 does not cut a
        // text that was longer before the edit.
        EXPECT_EQ(rows[cell.row][cell.column], before.substr(0, before.size() - 1));
    }
}

// F2 opens the editor with all of its text selected; from there each key must edit as in any text box, and not be
// taken for one of the grid's own.
TEST_F(Grid, EveryEditingKeyWorksInTheOpenEditor)
{
    struct Stroke {
        Key key;
        bool ctrl = false;
        bool shift = false;
    };
    const auto ctrl = [](Key key, bool shift = false) { return Stroke{key, true, shift}; };
    const auto shift = [](Key key) { return Stroke{key, false, true}; };
    const struct {
        std::vector<Stroke> strokes;
        const char16_t* stored; // after the strokes, "Z" and Return
    } cases[] = {
        {{{Key::End}}, u"red oakZ"},
        {{ctrl(Key::End)}, u"red oakZ"},
        {{{Key::Home}}, u"Zred oak"},
        {{ctrl(Key::Home)}, u"Zred oak"},
        {{ctrl(Key::Left)}, u"red Zoak"},
        {{{Key::Home}, ctrl(Key::Right)}, u"red Zoak"},
        {{{Key::End}, {Key::Left}}, u"red oaZk"},
        {{{Key::Home}, {Key::Right}}, u"rZed oak"},
        {{{Key::Home}, {Key::Right}, shift(Key::End)}, u"rZ"},
        {{{Key::Home}, {Key::Right}, ctrl(Key::End, true)}, u"rZ"},
        {{{Key::End}, {Key::Left}, shift(Key::Home)}, u"Zk"},
        {{{Key::End}, {Key::Left}, ctrl(Key::Home, true)}, u"Zk"},
        {{{Key::End}, ctrl(Key::Left, true)}, u"red Z"},
        {{{Key::Home}, ctrl(Key::Right, true)}, u"Zoak"},
        {{{Key::Home}, shift(Key::Right)}, u"Zed oak"},
        {{{Key::End}, shift(Key::Left)}, u"red oaZ"},
        {{{Key::Home}, {Key::Delete}}, u"Zed oak"},
        {{{Key::End}, {Key::Back}}, u"red oaZ"},
        {{{Key::End}, shift(Key::Space)}, u"red oak Z"},
        {{{Key::End}, {Key::Space}}, u"red oak Z"},
    };
    for (const auto& [strokes, stored] : cases) {
        // The case before stored its own text here and its Return moved on to row 3, so both the
        // value and the current cell are set again.
        rows[2][2] = u"red oak";
        user->ClickAt(UiGrid::Cell(2, 2));
        user->Press(Key::F2);
        for (const Stroke& stroke : strokes) {
            if (stroke.ctrl)
                user->PressCtrl(stroke.key, stroke.shift);
            else
                user->Press(stroke.key, stroke.shift);
        }
        // A stroke that the grid took for itself, such as an arrow that moves the current cell,
        // would have ended the edit.
        EXPECT_TRUE(grid.IsCurrentCellInEditMode());
        // The letter shows where the caret or the selection ended up: after Home, Right and
        // Shift+End, "ed oak" is selected, and Z replaces it to give "rZ".
        user->Type(u"Z");
        user->Press(Key::Return);
        EXPECT_EQ(rows[2][2], stored) << testing::PrintToString(ToUtf8(stored));
        EXPECT_EQ(grid.GetCurrentCell(), (GridCell{3, 2}));
    }
}

// The grid's Ctrl keys copy and paste whole values; in the editor they work on the text.
TEST_F(Grid, TheClipboardKeysWorkOnTheTextInTheOpenEditor)
{
    rows[2][2] = u"red oak";
    user->ClickAt(UiGrid::Cell(2, 2));
    user->Press(Key::F2);
    user->Press(Key::End);
    // Selects "oak" for the copy. Pasted at the start it makes "oakred oak", and the space typed
    // after it gives "oak red oak"; the last three keys cut that and put it back.
    user->PressCtrl(Key::Left, true);
    user->PressCtrl(u'C');
    user->PressCtrl(Key::Home);
    user->PressCtrl(u'V');
    user->Press(Key::Space);
    user->PressCtrl(u'A');
    user->PressCtrl(u'X');
    user->PressCtrl(u'V');
    user->Press(Key::Return);
    EXPECT_EQ(rows[2][2], u"oak red oak");
}

// Two clicks and a key try to leave the row, and each time the owner is asked and refuses. The
// value is pushed the first time and not again, as it has not changed since.
TEST_F(Grid, ARefusedRowKeepsTheCurrentCellUntilEscape)
{
    user->TypeInto(1, 1, u"bad");
    user->ClickAt(UiGrid::Cell(3, 2));
    user->ClickAt(UiGrid::RowHeader(0));
    user->Press(Key::Down);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{1, 1}));
    EXPECT_THAT(events, ElementsAre("push 1,1", "validate 1", "validate 1", "validate 1"));

    events.clear();
    // Typing starts a new edit in the refused cell, which gives the first Escape something smaller
    // than the row to cancel.
    user->Type(u"x");
    user->Press(Key::Escape); // only the cell
    EXPECT_TRUE(grid.IsCurrentRowDirty());
    user->Press(Key::Escape);
    user->Press(Key::Down);
    // The cancelled row counts as unedited, so Down leaves it without another validation, although
    // `rows` still holds "bad".
    EXPECT_THAT(events, ElementsAre("cancel"));
    EXPECT_EQ(grid.GetCurrentCell().row, 2);
}

// The stored rows are 0 to 3, so the placeholder is row 4. The push must find it already turned
// into a row, and the placeholder is then row 5.
TEST_F(Grid, ThePlaceholderBecomesARowBeforeItsFirstValue)
{
    user->TypeInto(4, 1, u"Yew");
    user->Press(Key::Return);
    EXPECT_THAT(events, ElementsAre("push 4,1", "validate 4"));
    EXPECT_EQ(grid.GetCurrentCell().row, 5);
    EXPECT_EQ(grid.NewRowIndex(), 5);

    user->TypeInto(5, 1, u"Fir");
    user->Press(Key::Tab);
    EXPECT_EQ(grid.NewRowIndex(), 6);
    // One Escape is enough here, as Tab has ended the edit of the cell: it cancels the row itself,
    // which is taken away again and gives its number back to the placeholder.
    user->Press(Key::Escape);
    EXPECT_EQ(grid.NewRowIndex(), 5);
    EXPECT_EQ(grid.GetCurrentCell().row, 5);
}

TEST_F(Grid, SelectsRowsAndTellsEachChangeOnce)
{
    user->DragBetween(UiGrid::RowHeader(0), UiGrid::RowHeader(2));
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(0, 1, 2));
    EXPECT_EQ(selectionChanges, 1);
    user->ClickAt(UiGrid::RowHeader(1), Held::Ctrl);
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(0, 2));
    user->ClickAt(UiGrid::RowHeader(3));
    user->ClickAt(UiGrid::RowHeader(1), Held::Shift);
    // The plain click made row 3 the fixed end and Shift+click chose rows 1 to 3; Shift+Down moves
    // the free end from 1 to 2.
    user->Press(Key::Down, true);
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(2, 3));
    EXPECT_EQ(selectionChanges, 5);

    EXPECT_TRUE(grid.SetCurrentCellAndKeepSelection({0, 1}));
    grid.SelectRange(2, 3, true);
    // Rows 2 and 3 were selected before, so adding them is no change and is not told.
    EXPECT_EQ(selectionChanges, 5);
    grid.SelectRange(0, 0, true);
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(0, 2, 3));
    EXPECT_EQ(selectionChanges, 6);
}

// There the top row is cut, so the rows do not lie at multiples of their height.
TEST_F(Grid, ADragAtTheEndOfTheRowsSelectsThoseUnderTheMouse)
{
    LoadGenerated(50, 3);
    // Steps of 4 pixels cut the top row at a different place each time.
    for (int height = 230; height < 250; height += 4) {
        WidgetOf(window)->resize(420, height);
        ui.Pump();
        grid.SetCurrentCell({49, 0});
        user->DragBetween(UiGrid::RowHeader(45), UiGrid::RowHeader(47));
        EXPECT_THAT(grid.SelectedRows(), ElementsAre(45, 46, 47)) << height;
    }
}

// An input method sends a commit string and no key press, so the grid has to start an edit for
// that too. The letter begins a new value: "É" replaces "Elm", and "lm" follows it.
TEST_F(Grid, AComposedLetterStartsTheEdit)
{
    user->ClickAt(UiGrid::Cell(1, 1));
    QInputMethodEvent composed;
    composed.setCommitString(u"\u00c9"_qs);
    QApplication::sendEvent(QApplication::focusWidget(), &composed);
    user->Type(u"lm");
    user->Press(Key::Return);
    EXPECT_EQ(rows[1][1], u"\u00c9lm");
}

// Header 2, a cell of row 1 and the corner leave rows 1 and 2 selected. Column 2 is not part of
// that selection, so the click on its header selects it instead.
TEST_F(Grid, ARightClickSelectsWhatItHitsUnlessThatIsSelected)
{
    std::vector<GridHitType> hits;
    grid.MouseClick = [&](const GridHit& hit, CPoint) { hits.push_back(hit.type); };
    grid.SelectRange(1, 2, true);
    user->RightClickAt(UiGrid::RowHeader(2));
    user->RightClickAt(UiGrid::Cell(1, 1));
    user->RightClickAt(UiGrid::Corner());
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(1, 2));
    user->RightClickAt(UiGrid::ColumnHeader(2));
    EXPECT_THAT(grid.SelectedColumns(), ElementsAre(2));
    EXPECT_THAT(hits, ElementsAre(GridHitType::RowHeader, GridHitType::Cell, GridHitType::TopLeftHeader,
                                  GridHitType::ColumnHeader));
}

TEST_F(Grid, CopiesWholeValuesInTheOrderShownAndPastesIntoOneCell)
{
    user->DragBetween(UiGrid::ColumnHeader(2), UiGrid::ColumnHeader(0));
    ASSERT_THAT(grid.Columns().Visible(), ElementsAre(2, 0, 1));
    // In the order shown, columns 2 and 0 are neighbours, so the drag covers just these two. It
    // ends on row 4, the placeholder, which adds no line to the copy.
    user->DragBetween(UiGrid::Cell(1, 2), UiGrid::Cell(4, 0));
    user->PressCtrl(u'C');
    // Tabs part the cells and a newline ends each row. A value with a line break or quotes is put
    // in quotes, the inner ones doubled; the empty note of row 2 leaves nothing before its tab.
    EXPECT_EQ(GetClipboardText(), u"\"two\nlines\"\t2\n\t3\n\"say \"\"ash\"\"\"\t4\n");
    // Several cells are still selected, and then a paste changes nothing.
    user->PressCtrl(u'V');
    EXPECT_THAT(events, IsEmpty());

    user->ClickAt(UiGrid::Cell(0, 2));
    user->PressCtrl(u'X');
    user->ClickAt(UiGrid::Cell(2, 2));
    user->PressCtrl(u'V');
    EXPECT_EQ(rows[0][2], u"");
    EXPECT_EQ(rows[2][2], u"an old oak by the oak gate");
}

TEST_F(Grid, FrozenColumnsStayInViewAndHiddenOnesComeBack)
{
    LoadGenerated(3, 9);
    user->ClickAt(UiGrid::ColumnHeader(2), Held::Ctrl);
    ASSERT_TRUE(grid.CanFreezeCols());
    grid.OnFreezeColumns();
    EXPECT_FALSE(grid.CanFreezeCols());
    user->Press(Key::End);
    // The frozen column 2 has moved to the front and stays there while the others are scrolled to
    // the last one.
    EXPECT_THAT(user->ColumnsInView(), ElementsAre(2, 7, 8));
    grid.OnUnFreezeColumns();
    user->Press(Key::Home);
    // Unfreezing does not give column 2 its old place back.
    EXPECT_THAT(user->ColumnsInView(), ElementsAre(2, 0, 1, 3));

    // Hides each column that is shown, so that Tab and the click on the corner have no cell to
    // land on and must cope with that.
    grid.SetSelection({.columns = grid.Columns().Visible()});
    grid.OnHideColumns();
    user->Press(Key::Tab);
    EXPECT_THAT(user->ColumnsInView(), IsEmpty());
    user->ClickAt(UiGrid::Corner());
    grid.OnUnhideAllColumns();
    EXPECT_THAT(user->ColumnsInView(), ElementsAre(2, 0, 1, 3));

    LoadGenerated(3, 9);
    EXPECT_THAT(user->ColumnsInView(), ElementsAre(0, 1, 2, 3));
}

// The questions have to follow the size of the view and not the number of rows. `asked` is not
// emptied in between, so the limit of 500 covers everything since loading.
TEST_F(Grid, AMillionRowsAskOnlyForWhatIsInView)
{
    LoadGenerated(1'000'000, 3);
    grid.SetCurrentCell({999'999, 0});
    user->ClickAt(UiGrid::Corner());
    user->Paint();
    EXPECT_EQ(grid.Selection().rows.Count(), 1'000'000);
    EXPECT_LT(asked.size(), 500U);
    EXPECT_EQ(asked.back(), (GridCell{999'999, 2}));

    // The table view and its row header keep something for each row they hold: they hold those in sight.
    EXPECT_LT(user->Widget()->findChild<QTableView*>()->model()->rowCount(), 50);
    // The view's model has fewer than 50 rows, so the row that a click hits in it has to be turned
    // into one of the million; this is tried near both ends.
    user->ClickAt(UiGrid::RowHeader(999'990));
    EXPECT_THAT(grid.SelectedRows(), ElementsAre(999'990));
    user->ClickAt(UiGrid::Cell(12, 1));
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{12, 1}));
}

// The most rows that an int can number: no step, count, page or row number passes its end.
TEST_F(Grid, TheLargestGridKeepsEveryRowWithinAnInt)
{
    constexpr int kMost = JexDataGridView::kMaxRowCount;
    static_assert(kMost == std::numeric_limits<int>::max());
    const auto pressCtrl = [&](Qt::Key key) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::ControlModifier);
        QApplication::sendEvent(user->Widget()->findChild<QTableView*>(), &press);
    };
    LoadGenerated(kMost, 3);
    ASSERT_EQ(grid.RealRowCount(), kMost);
    user->ClickAt(UiGrid::Cell(0, 1));
    pressCtrl(Qt::Key_End);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{kMost - 1, 2}));
    // From below the middle, a step of all rows would reach past the end.
    grid.SetCurrentCell({kMost / 2 + 10, 0});
    // The start is row 1,073,741,833, and adding the row count to it would pass 2,147,483,647, so
    // the step has to be limited before the sum is made.
    pressCtrl(Qt::Key_Down);
    EXPECT_EQ(grid.GetCurrentCell().row, kMost - 1);
    user->Paint();
    EXPECT_EQ(asked.back(), (GridCell{kMost - 1, 2}));
    const auto* rowHeader = user->Widget()->findChild<QTableView*>()->verticalHeader();
    EXPECT_GE(rowHeader->width(), rowHeader->fontMetrics().horizontalAdvance(QString::number(kMost)));

    user->ClickAt(UiGrid::Corner());
    EXPECT_EQ(grid.Selection().rows.Count(), kMost);
    grid.AddMarkedRow(kMost - 1);
    EXPECT_EQ(grid.MarkedRowsCount(), 1);
    const GridPages pages(grid, {0, 0, 380, 400}, u"title", true);
    ASSERT_GT(pages.NumPages(), kMost / 100);
    EXPECT_EQ(CellsOnPage(pages, pages.NumPages()).back(), (GridCell{kMost - 1, 2}));

    // A grid that is full has no room for the placeholder.
    grid.Init({{.ColumnName = u"id"}}, kMost, false);
    EXPECT_EQ(grid.RowCount(), kMost);
    // RowCount includes the placeholder. Beside kMost rows it does not fit, so there is none; with
    // one row fewer it takes the last number, kMost - 1.
    EXPECT_EQ(grid.NewRowIndex(), kNoIndex);
    grid.Init({{.ColumnName = u"id"}}, kMost - 1, false);
    EXPECT_EQ(grid.RowCount(), kMost);
    EXPECT_EQ(grid.NewRowIndex(), kMost - 1);
}

TEST_F(Grid, TheRowHeaderIsRepaintedWhenTheCurrentRowChanges)
{
    // Counts paint events and passes them on: returning false from an event filter lets the event
    // reach its widget.
    struct PaintCounter : QObject {
        bool eventFilter(QObject* /*watched*/, QEvent* event) override
        {
            count += event->type() == QEvent::Paint ? 1 : 0;
            return false;
        }
        int count = 0;
    } paints;
    user->ClickAt(UiGrid::Cell(0, 1));
    // Paints still due from the click are dealt with first, so that the count holds those that
    // Down causes.
    ui.Pump();
    user->Widget()->findChild<QTableView*>()->verticalHeader()->viewport()->installEventFilter(&paints);
    user->Press(Key::Down);
    ui.Pump();
    EXPECT_GT(paints.count, 0);
}

TEST_F(Grid, WorkThatComesUpWhilePaintingWaitsForItsEnd)
{
    int done = 0;
    ui.Pump();
    grid.CellValueNeeded = [&](GridCell) {
        // Each painted cell hands in a piece of work, which must not run inside the paint event
        // but once that is over.
        grid.WhenNotPainting([&] { ++done; });
        return CString();
    };
    user->Paint();
    EXPECT_EQ(done, 0);
    ui.Pump();
    EXPECT_GT(done, 0);
}

TEST_F(Grid, FindsByCaseDirectionAndColumnAndWrapsAround)
{
    GridSearch search(grid);
    const auto next = [&](const FindRequest& request) {
        return search.FindNext(request) == FindReplaceResult::Found ? grid.GetCurrentCell() : GridCell();
    };
    // Each search goes on from the cell where the last one ended, so the order of these lines
    // matters: after (0, 2) the next "oak" is in (2, 1).
    EXPECT_EQ(next({u"oak"}), (GridCell{0, 1}));
    EXPECT_EQ(next({u"gate"}), (GridCell{0, 2})); // beyond the part that is shown
    EXPECT_EQ(next({u"oak"}), (GridCell{2, 1}));
    // Nothing after (2, 1) matches, so the search goes round to the top, where "Oak" in (0, 1)
    // fails on its capital.
    EXPECT_EQ(next({.text = u"oak", .matchCase = true}), (GridCell{0, 2}));
    EXPECT_EQ(next({.text = u"ASH", .down = false}), (GridCell{3, 2}));
    EXPECT_EQ(next({.text = u"ASH", .matchCase = true}), GridCell());

    user->ClickAt(UiGrid::ColumnHeader(1), Held::Ctrl);
    // A selected column limits the search to itself: "oak" in (0, 2) is passed over, and "gate" is
    // not found.
    EXPECT_EQ(next({u"oak"}), (GridCell{0, 1}));
    EXPECT_EQ(next({u"oak"}), (GridCell{2, 1}));
    EXPECT_EQ(next({u"gate"}), GridCell());
}

TEST_F(Grid, ReplacesRowByRowAndStopsAtARefusedOne)
{
    GridSearch search(grid);
    EXPECT_EQ(search.ReplaceAll({u"oak"}, u"oak oak"), FindReplaceResult::Found);
    // A row is pushed and validated before the next one is touched, so a refusal leaves the later
    // rows alone.
    EXPECT_THAT(events, ElementsAre("push 0,1", "push 0,2", "validate 0", "push 2,1", "validate 2"));
    // Both places in the note are replaced with one push, and the new text, which contains "oak"
    // itself, is not searched again.
    EXPECT_EQ(rows[0][2], u"an old oak oak by the oak oak gate");
    // Cells are counted, not places: "oak" stood in four places but in three cells.
    EXPECT_EQ(search.ReplacedCount(), 3);
    EXPECT_EQ(search.ReplaceAll({u"1"}, u"7"), FindReplaceResult::NotFound); // only in the read-only column
    EXPECT_EQ(search.ReplacedCount(), 0);

    rows[3][1] = u"Elm";
    EXPECT_EQ(search.ReplaceAll({u"Elm"}, u"bad"), FindReplaceResult::RowRefused);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{1, 1}));
    EXPECT_EQ(rows[3][1], u"Elm");
    EXPECT_EQ(search.ReplacedCount(), 0); // the refused row was the first

    // The refused "bad" has been pushed and its cell is still current, so it can be replaced
    // there.
    EXPECT_EQ(search.ReplaceCurrent({u"bad"}, u"Fir"), FindReplaceResult::Found);
    EXPECT_EQ(rows[1][1], u"Fir");
}

// Past its first rows a search reads only the candidates that the owner names, in its order and around the end, and the
// owner may stop it; without candidates it reads every row.
TEST_F(Grid, ALongSearchReadsOnlyTheCandidatesAndCanBeStopped)
{
    constexpr int kRows = 5000;
    std::vector<int> read;
    // Rows 999, 1999 and so on to 4999 hold "far oak"; the others hold their number.
    grid.FullValueNeeded = [&](GridCell cell) {
        read.push_back(cell.row);
        return std::optional(cell.row % 1000 == 999 ? u"far oak" : u"row " + ToText(cell.row));
    };
    grid.Init({{.ColumnName = u"name"}}, kRows, true);
    GridSearch search(grid);
    ASSERT_TRUE(grid.SetCurrentCell({4500, 0}));

    std::vector<std::string> asked;
    grid.CandidateRowsNeeded = [&](const std::vector<int>& columns, const TextMatch& match, bool shown) {
        asked.push_back(ToUtf8(match.text) + (shown ? " shown" : " whole") + " in " + std::to_string(columns.size()));
        // 7000 lies beyond the 5000 rows and must be passed over.
        return std::optional(std::vector<int>{999, 1999, 2999, 3999, 4999, 7000});
    };
    EXPECT_EQ(search.FindNext({.text = u"OAK", .down = false}), FindReplaceResult::Found);
    // Upwards from 4500 the nearest match is row 3999. Reading each row on the way would take 501
    // reads, so fewer than 210 shows that the candidates were used.
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{3999, 0}));
    EXPECT_THAT(asked, ElementsAre("OAK whole in 1"));
    EXPECT_LT(read.size(), 210U);
    read.clear();
    ASSERT_TRUE(grid.SetCurrentCell({4900, 0}));
    EXPECT_EQ(search.FindNext({u"OAK"}), FindReplaceResult::Found);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{4999, 0}));
    EXPECT_EQ(search.FindNext({u"OAK"}), FindReplaceResult::Found);
    EXPECT_EQ(grid.GetCurrentCell(), (GridCell{999, 0})); // around the end

    grid.CandidateRowsNeeded = nullptr;
    std::vector<int> progress;
    grid.SearchGoesOn = [&](int percentDone) {
        progress.push_back(percentDone);
        // Lets the search go on twice and stops it at the third question, which has to come before
        // 1000 of the 5000 rows are read.
        return progress.size() < 3;
    };
    read.clear();
    EXPECT_EQ(search.FindNext({u"nowhere"}), FindReplaceResult::Stopped);
    EXPECT_EQ(progress.size(), 3U);
    EXPECT_LT(read.size(), 1000U);
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    grid.SearchGoesOn = nullptr;
    EXPECT_EQ(search.FindNext({u"nowhere"}), FindReplaceResult::NotFound);
}

TEST_F(Grid, PagesHoldEveryShownCellOnce)
{
    constexpr CRect kPage{0, 0, 380, 400}; // three columns wide
    LoadGenerated(50, 6);
    grid.ChangeColumns([](GridColumns& columns) {
        columns[1].visible = false;
        columns.Move(5, 0);
    });
    const GridPages pages(grid, kPage, u"title", false);
    std::vector<GridCell> cells;
    for (int page = 1; page <= pages.NumPages(); ++page)
        std::ranges::copy(CellsOnPage(pages, page), std::back_inserter(cells));
    std::vector<GridCell> expected;
    for (int row = 0; row < 50; ++row) {
        for (const int column : {5, 0, 2, 3, 4})
            expected.push_back({row, column});
    }
    // A permutation leaves out no cell and repeats none, whatever the order of the pages.
    EXPECT_TRUE(std::ranges::is_permutation(cells, expected));
    // Three columns fit across, so row 1 begins right after columns 5, 0 and 2 of row 0; columns 3
    // and 4 go to other pages.
    EXPECT_THAT(std::vector(cells.begin(), cells.begin() + 4),
                ElementsAre(GridCell{0, 5}, GridCell{0, 0}, GridCell{0, 2}, GridCell{1, 5}));

    grid.SelectRange(7, 7, true);
    grid.SelectRange(40, 40, true);
    const GridPages selection(grid, kPage, u"title", true);
    // The two rows fit on one page in height, but the five shown columns need two in width: 5, 0,
    // 2 and then 3, 4.
    EXPECT_EQ(selection.NumPages(), 2);
    EXPECT_THAT(CellsOnPage(selection, 2),
                ElementsAre(GridCell{7, 3}, GridCell{7, 4}, GridCell{40, 3}, GridCell{40, 4}));
}

} // namespace
