// Sorting, finding, replacing, formatting and printing the rows of the data view.
#include "dataview/command_ids.h"
#include "dataview/tools/sort_info.h"
#include "host/api/application.h"
#include "platform/grid/grid_search.h"
#include "res/dialogs/column_sort.h"
#include "res/dialogs/find_replace.h"
#include "res/dialogs/progress.h"
#include "support/engine_park.h"
#include "support/module_data_view.h"

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

using Held = UiGrid::Held;
using testing::ElementsAre;

enum Column { kId, kName, kKind, kPhoto };

class RowsTools : public DataViewFixture {
protected:
    // The third name is 4 + 300 + 4 = 308 characters long, more than a cell shows, and has a match
    // at either end. The amounts grow with the cube of the row number, so rows further down need a
    // far wider column than those at the top.
    RowsTools()
        : DataViewFixture(R"(
            create table trees (id integer primary key, name text unique, kind text, photo blob);
            insert into trees values (1, 'Red Oak', 'oak', null), (2, 'Elm', 'elm', null),
                                     (3, 'oak ' || printf('%.300c', 'x') || ' oak', 'oak', null), (4, 'Ash', 'ash', null);
            create table many as with recursive n(i) as (select 1 union all select i + 1 from n where i < 200)
                                 select i, 'row ' || i as name from n;
            create table readings (id integer primary key, amount integer, note text);
            insert into readings with recursive n(i) as (select 1 union all select i + 1 from n where i < 5000)
                                 select i, i * i * i * 1000, 'reading number ' || i from n;)")
    {
    }

    UiWindow FindDialog() { return ui.FindDialog(IDD_FIND_REPLACE); }

    // The dialog must already be open in its replace form.
    void ReplaceAll(CStringView text, CStringView replacement)
    {
        FindDialog().SetText(IDC_FIND_TEXT, text);
        FindDialog().SetText(IDC_REPLACE_TEXT, replacement);
        FindDialog().Click(IDC_REPLACE_ALL);
    }
};

TEST_F(RowsTools, AHeaderClickSortsAndUncommittedEditsSurviveIt)
{
    Open(TablePath(u"trees"));
    // A mark set on a row that the sort will move; it must be gone afterwards.
    Grid().MarkRecord(0);
    // The text is still in the cell's editor when the header is clicked, so the sort has to write
    // it first. Elm then sorts as yew, last of the four.
    User().TypeInto(1, kKind, u"yew");
    User().ClickAt(UiGrid::ColumnHeader(kKind));
    EXPECT_EQ(User().ColumnTexts(kKind), "ash,oak,oak,yew");
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{0, kKind}));
    EXPECT_EQ(Grid().GetMarkedRowsCount(), 0);
    User().ClickAt(UiGrid::ColumnHeader(kKind));
    EXPECT_EQ(User().ColumnTexts(kKind), "yew,oak,oak,ash");

    ui.ExpectMessage(u"cannot be sorted");
    User().ClickAt(UiGrid::ColumnHeader(kPhoto));
    // While the view is in use a header click must not sort.
    DataView().m_bInUse = true;
    User().ClickAt(UiGrid::ColumnHeader(kId));
    // Checks that the flag is still set and clears it in one step, as the edits below need a free
    // view.
    EXPECT_TRUE(std::exchange(DataView().m_bInUse, false));
    EXPECT_EQ(User().ColumnTexts(kKind), "yew,oak,oak,ash");

    // In the descending order the last row is Ash, id 4, which is why Rowan appears beside ash in
    // the result.
    User().TypeInto(3, kName, u"Rowan");
    Bar().Close();
    EXPECT_EQ(database.Run("select name, kind from trees where id in (2, 4)"), "Elm|yew\nRowan|ash");
}

TEST_F(RowsTools, TheSortDialogOffersEachColumnOnceAndRemembersTheKeys)
{
    Open(TablePath(u"trees"));
    ui.ExpectDialog(IDD_COLUMN_SORT, [](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_SORT_COLUMN1), u"name"); // the column whose menu it came from
        // Three columns can be sorted, the photo not being one of them, so a fifth key has nothing
        // to offer.
        EXPECT_FALSE(dialog.IsEnabled(IDC_SORT_COLUMN5));
        dialog.Select(IDC_SORT_COLUMN1, u"kind");
        // Kind has just become the first key, so the lists of the later keys no longer offer it.
        EXPECT_THAT(dialog.Items(IDC_SORT_COLUMN3), ElementsAre(u"id", u"name"));
        // The second key is left empty on purpose. The keys close up, and the next dialog shows id
        // in second place, still descending. By kind and then by id downwards the rows run 4, 2,
        // 3, 1, since 3 and 1 are both oak.
        dialog.Select(IDC_SORT_COLUMN3, u"id");
        dialog.Click(IDC_SORT_DESCENDING3);
        dialog.Click(IDOK);
    });
    ChooseFromMenu(UiGrid::ColumnHeader(kName), ID_ROWS_SORT);
    EXPECT_EQ(User().ColumnTexts(kId), "4,2,3,1");

    ui.ExpectDialog(IDD_COLUMN_SORT, [](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_SORT_COLUMN2), u"id");
        EXPECT_TRUE(dialog.IsChecked(IDC_SORT_DESCENDING2));
        dialog.Click(IDC_SORT_RESET);
        EXPECT_THAT(dialog.Items(IDC_SORT_COLUMN1), ElementsAre(u"id", u"name", u"kind"));
        EXPECT_TRUE(dialog.IsChecked(IDC_SORT_ASCENDING2));
        // Accepting the dialog without any key does not undo the sort: the ids keep their order,
        // and the next dialog still knows kind and id.
        dialog.Click(IDOK);
    });
    ChooseFromMenu(UiGrid::ColumnHeader(kId), ID_ROWS_SORT); // a key already, so the keys stay as they are
    EXPECT_EQ(User().ColumnTexts(kId), "4,2,3,1");

    // Others come first, as far as there is room.
    ui.ExpectDialog(IDD_COLUMN_SORT, [](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_SORT_COLUMN1), u"name");
        EXPECT_EQ(dialog.Text(IDC_SORT_COLUMN2), u"kind");
        EXPECT_EQ(dialog.Text(IDC_SORT_COLUMN3), u"id");
        EXPECT_TRUE(dialog.IsChecked(IDC_SORT_DESCENDING3));
        dialog.Click(IDCANCEL);
    });
    ChooseFromMenu(UiGrid::ColumnHeader(kName), ID_ROWS_SORT);
}

// A declared length says nothing about long data, which comes as a blob.
TEST_F(RowsTools, TextOfEveryDeclaredLengthSortsAndLongDataDoesNot)
{
    // The lengths lie on both sides of the step from 255 to 256. Each text column orders the rows
    // differently from label, so the order of the labels shows which column was used.
    database.Run(R"(create table labels (label varchar(256), code char(256), note varchar(255), photo blob);
                    insert into labels values ('b', 'y', 'q', null), ('c', 'x', 'p', null), ('a', 'z', 'r', null))");
    Open(TablePath(u"labels"));
    ui.ExpectDialog(IDD_COLUMN_SORT, [](UiWindow& dialog) {
        EXPECT_THAT(dialog.Items(IDC_SORT_COLUMN1), ElementsAre(u"label", u"code", u"note"));
        dialog.Select(IDC_SORT_COLUMN1, u"code");
        dialog.Click(IDOK);
    });
    ChooseFromMenu(UiGrid::ColumnHeader(0), ID_ROWS_SORT);
    EXPECT_EQ(User().ColumnTexts(0), "c,b,a");
    User().ClickAt(UiGrid::ColumnHeader(0));
    EXPECT_EQ(User().ColumnTexts(0), "a,b,c");

    // The decision rests on the value's type: a blob is refused even when it holds wide text.
    EXPECT_FALSE(IsFieldSortable(CQorBlob(CQorBlob::kWideText)));
    EXPECT_FALSE(IsFieldSortable(CQorBinary(256, true)));
}

TEST_F(RowsTools, FindMovesTheCurrentCellAndSaysWhenThereIsNoMatch)
{
    Open(TablePath(u"trees"), false);
    ASSERT_TRUE(DataView().Find());
    EXPECT_FALSE(FindDialog().IsVisible(IDC_REPLACE));
    // Case is ignored until the box is checked, so the same text finds Elm now and nothing two
    // steps later.
    FindDialog().SetText(IDC_FIND_TEXT, u"ELM");
    FindDialog().Click(IDOK);
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{1, kName}));
    FindDialog().SetChecked(IDC_MATCH_CASE, true);
    ui.ExpectMessage(u"\"ELM\" was not found");
    FindDialog().Click(IDOK);

    FindDialog().Close();
    ASSERT_TRUE(DataView().Find());
    EXPECT_EQ(FindDialog().Text(IDC_FIND_TEXT), u"ELM");
    // The dialog depends on the view and has to close together with it.
    DataView().CloseDataView();
    EXPECT_FALSE(FindDialog().IsOpen());
}

TEST_F(RowsTools, ReplaceAllChangesExactlyTheMatchesInItsColumn)
{
    // The x's are taken out to keep the expected text short, while the length shows that all of
    // them are still there. After the replacement the third name has 5 + 300 + 5 = 310 characters.
    const char* const kRows = "select replace(name, 'x', ''), length(name), kind from trees order by id";
    const std::string before = database.Run(kRows);
    // The first round is undone and the second kept. The dialog remembers its replacement text
    // between them, so it is empty only in the first round.
    for (const int command : {ID_ROWS_RESTORE, ID_ROWS_COMMIT}) {
        Open(TablePath(u"trees"));
        User().ClickAt(UiGrid::Cell(1, kId));
        ChooseFromMenu(UiGrid::ColumnHeader(kName), ID_REPLACE_IN_COLUMN);
        EXPECT_EQ(FindDialog().Text(IDC_REPLACE_TEXT), command == ID_ROWS_COMMIT ? u"Pine" : u"");
        // Throws away earlier output, so that the message checked next can come only from this
        // replacement.
        TakeOutput();
        ReplaceAll(u"oak", u"Pine");
        // Values are counted, not matches: the third name holds two. The kind column also contains
        // oak but is not the column being searched.
        EXPECT_THAT(TakeOutput(), testing::HasSubstr("2 value(s) replaced."));
        EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{1, kName}));
        ChooseFromMenu(UiGrid::Corner(), command);
        EXPECT_EQ(database.Run(kRows),
                  command == ID_ROWS_COMMIT ? "Red Pine|8|oak\nElm|3|elm\nPine  Pine|310|oak\nAsh|3|ash" : before);
    }
}

// On each kind of database the grid shows what the database's own client prints, and Replace All and typing change
// only the cells that they touch, keeping the blanks, decimals and fractions that nobody touched.
TEST_F(RowsTools, EditedRowsKeepEveryCharacterThatWasNotEdited)
{
    // The dump is a query run by the database's own client, quoted so that blanks, NULL and binary
    // data can be told apart. It runs before and after the edits, and the earlier result is
    // printed only if the comparison fails.
    const auto check = [this](TestSource& source, const CQelPath& table, const std::string& dump,
                              const std::string& shown, const std::string& after) {
        const std::string before = source.Run(dump);
        Open(table);
        EXPECT_EQ(User().Texts(), shown);
        User().ClickAt(UiGrid::Cell(0, kName));
        ChooseFromMenu(UiGrid::ColumnHeader(kName), ID_REPLACE_IN_COLUMN);
        ReplaceAll(u"a", u"A");
        FindDialog().Close();
        // Covers a number typed with blanks around it, a time with a fraction of a second, and a
        // value entered where NULL was.
        for (const auto& [row, column, text] :
             {std::tuple{0, 2, u" 12.50 "}, std::tuple{1, 3, u"1996-07-06 12:00:00.500"}, std::tuple{2, 2, u"7"}}) {
            User().TypeInto(row, column, text);
            User().Press(Key::Return);
        }
        ChooseFromMenu(UiGrid::Corner(), ID_ROWS_COMMIT);
        EXPECT_EQ(source.Run(dump), after) << "before:\n" << before;
    };

    // SQLite keeps numbers in a numeric column without their declared scale, so 10.00 is stored
    // and shown as 10. Dates are plain text there, and the one without seconds must come through
    // unchanged.
    database.Run("create table exact (id integer primary key, name text, total numeric(10,2), at datetime, pic blob);"
                 "insert into exact values (1, '  padded  ', 10.00, '1996-07-04 00:00:00.000', x'ffd8'),"
                 "(2, 'tab' || char(9), 5.90, '1996-07-05 12:00:00.500', null),"
                 "(3, 'line' || char(10) || 'break ', null, '1996-07-06T08:00', null)");
    check(database, TablePath(u"exact"),
          "select id, quote(name), quote(total), quote(at), quote(pic) from exact order by id",
          "1|  padded  |10|1996-07-04 00:00:00.000|<Binary Blob Data>\n"
          "2|tab\t|5.9|1996-07-05 12:00:00.500|\n"
          "3|line\nbreak ||1996-07-06T08:00|",
          "1|'  pAdded  '|12.5|'1996-07-04 00:00:00.000'|X'FFD8'\n"
          "2|'tAb\t'|5.9|'1996-07-06 12:00:00.500'|NULL\n"
          "3|'line\nbreAk '|7|'1996-07-06T08:00'|NULL");

    const auto server =
        ServerDataSource("PostgreSQL", u"server",
                         "create table exact (id integer primary key, name text, total numeric(10,2), "
                         "at timestamp(3), pic bytea);"
                         "insert into exact values (1, '  padded  ', 10.00, '1996-07-04 00:00:00.000', '\\xffd8'),"
                         "(2, 'tab' || chr(9), 5.90, '1996-07-05 12:00:00.500', null),"
                         "(3, 'line' || chr(10) || 'break ', null, null, null)");
    // The SQLite half has already run by now; only the server's half is left out.
    if (!server)
        GTEST_SKIP() << WhyNoServer("PostgreSQL");
    // This server does keep the scale of a number: 12.50 stays as typed, and 7 comes back as 7.00.
    // The fraction .500 is printed as .5.
    check(*server, CQelPath(u"server", {}, server->DefaultSchema(), u"exact"),
          "select id, quote_nullable(name), total, at, encode(pic, 'hex') from exact order by id",
          "1|  padded  |10.00|1996-07-04 00:00:00|<Binary Blob Data>\n"
          "2|tab\t|5.90|1996-07-05 12:00:00.5|\n"
          "3|line\nbreak |||",
          "1|'  pAdded  '|12.50|1996-07-04 00:00:00|ffd8\n"
          "2|'tAb\t'|5.90|1996-07-06 12:00:00.5|NULL\n"
          "3|'line\nbreAk '|7.00|NULL|NULL");
}

// SQLite's approximate numbers show as sqlite3 prints them, which may be fewer digits than they hold: a search finds
// them by the text shown, a link takes each row's own number, and writing the row keeps every digit.
TEST_F(RowsTools, ApproximateNumbersShowAsTheShellPrintsThemAndKeepTheirDigits)
{
    database.Run("create table lines (id integer primary key, name text, discount real, price real);"
                 "insert into lines values (1, 'a', 0, 0.1 + 0.2), (2, 'b', 0.05, 12.614 * 100), (3, 'c', 0, 1.0 / 3),"
                 "(4, 'd', 1e300, 0.3)");
    // Compares the stored numbers, not their text. 0.1 + 0.2 is not the same double as 0.3, so row
    // 4 is not in the result although both cells show 0.3. A row written back from its shown text
    // would drop out of this list.
    const std::string exact = "select id from lines where price in (0.1 + 0.2, 12.614 * 100, 1.0 / 3) order by id";
    ASSERT_EQ(database.Run(exact), "1\n2\n3");
    Open(TablePath(u"lines"));
    EXPECT_EQ(User().Texts(), "1|a|0.0|0.3\n2|b|0.05|1261.4\n3|c|0.0|0.333333333333333\n4|d|1.0e+300|0.3");
    // The searches go by the shown text, so 0.3 must find rows 0 and 3, whose stored numbers
    // differ.
    const std::tuple<const char16_t*, const char16_t*, std::vector<int>> searches[] = {
        {u"discount", u"0.0", {0, 2}}, {u"price", u"0.3", {0, 3}}, {u"discount", u"1.0e+300", {3}}};
    for (const auto& [column, text, rows] : searches) {
        Run(u"dvSelectColumn", {column});
        Run(u"dvSelectRows", {u"V", text, u"1", u"1"});
        EXPECT_EQ(Grid().SelectedRows(), rows) << ToUtf8(text);
    }

    User().ClickAt(UiGrid::Cell(0, 1));
    ChooseFromMenu(UiGrid::ColumnHeader(1), ID_REPLACE_IN_COLUMN);
    ReplaceAll(u"a", u"A");
    FindDialog().Close();
    // The replacement wrote the row that holds 0.1 + 0.2, and this writes the one that holds 1.0 /
    // 3; both must keep the digits that their cells do not show.
    User().TypeInto(2, 1, u"C");
    User().Press(Key::Return);
    ChooseFromMenu(UiGrid::Corner(), ID_ROWS_COMMIT);
    EXPECT_EQ(database.Run("select name from lines order by id"), "A\nb\nC\nd");
    EXPECT_EQ(database.Run(exact), "1\n2\n3");
}

// A long value that is NULL shows as an empty cell, like any other NULL; one that holds data, even none, does not.
TEST_F(RowsTools, ANullLongValueShowsAsNull)
{
    // The middle row is NULL and must be empty. The last holds a value of no bytes, which still
    // counts as data.
    const auto check = [this](const CQelPath& table) {
        Open(table);
        EXPECT_EQ(User().ColumnTexts(1), "<Binary Blob Data>,,<Binary Blob Data>");
    };
    database.Run("create table pics (id integer primary key, pic blob);"
                 "insert into pics values (1, x'ffd8'), (2, null), (3, x'')");
    check(TablePath(u"pics"));
    OnEachServer(
        [](const std::string& server) {
            return "create table pics (id integer primary key, pic " +
                   std::string(server == "PostgreSQL" ? "bytea" : "longblob") +
                   "); insert into pics values (1, 'a'), (2, null), (3, '')";
        },
        u"pics",
        [&](const std::string&, ServerSource&, const CQelPath& table) {
            check(table);
            DataView().CloseDataView();
        });
}

// Enough rows for a search to stream them, each name four times, sorted as text; the matches lie at the end. On each
// kind of database; afterwards nothing holds a lock, so that another program may take the table for itself.
TEST_F(RowsTools, SearchesThroughManySortedRowsFindEveryMatchAndEndTheirRead)
{
    // The same steps run against each database; takeTable is the statement by which a second
    // connection claims the whole table.
    const auto check = [this](TestSource& source, const CQelPath& table, const std::string& takeTable) {
        Open(table);
        ASSERT_TRUE(DataView().GetView()->SortRows({{kName}}));
        Run(u"dvSelectColumn", {u"name"});
        Run(u"dvSelectRows", {u"V", u"part 999", u"1", u"1"});
        // 7919 and 1500 have no common factor, so the 6000 rows carry 1500 names, four times each.
        // Sorted as text, part 999 is the very last name and fills rows 5996 to 5999; part 998
        // starts four rows earlier, at 5992.
        EXPECT_THAT(Grid().SelectedRows(), ElementsAre(5996, 5997, 5998, 5999));

        // Back to the top, so that the search has to go through nearly all the rows again.
        Grid().SetCurrentCellAndKeepSelection({0, kName});
        ASSERT_TRUE(DataView().Find());
        FindDialog().SetText(IDC_FIND_TEXT, u"part 998");
        FindDialog().Click(IDOK);
        EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{5992, kName}));
        FindDialog().Close();
        // This fails if the search has left its read open, as the claim needs the table free of
        // other locks. The update then changes a row that matches neither search, and the commit
        // gives the table back before the replacement needs it.
        source.Run(takeTable + "; update parts set name = 'part 0' where k = 1; commit");

        Grid().SetCurrentCellAndKeepSelection({0, kName});
        ASSERT_TRUE(DataView().Replace());
        ReplaceAll(u"part 99", u"PART 99");
        FindDialog().Close();
        DataView().Commit();
        // The text matches part 99 and part 990 to part 999, which makes eleven names with four
        // rows each.
        EXPECT_EQ(source.Run("select count(*) from parts where name like 'PART 99%'"), "44");
    };
    const std::string parts = "create table parts (k integer primary key, name text);"
                              "insert into parts with recursive n(i) as (select 1 union all select i + 1 from n "
                              "where i < 6000) select i, 'part ' || (i * 7919 % 1500) from n";
    database.Run(parts);
    check(database, TablePath(u"parts"), "begin exclusive");

    const auto server = ServerDataSource("PostgreSQL", u"server", parts);
    if (!server)
        GTEST_SKIP() << WhyNoServer("PostgreSQL");
    check(*server, CQelPath(u"server", {}, server->DefaultSchema(), u"parts"),
          "begin; lock table parts in access exclusive mode nowait");
}

// Past its first pages a search reads only the rows that the database names, and still finds a value by the text that
// its cell shows, cut to a cell's length, and a text typed into a row that is not yet written.
TEST_F(RowsTools, SearchesBeyondTheFirstPagesFindShownAndTypedTexts)
{
    database.Run("create table far (id integer primary key, name text);"
                 "insert into far with recursive n(i) as (select 1 union all select i + 1 from n where i < 1000) "
                 "select i, 'row ' || i from n;"
                 "update far set name = 'oak ' || printf('%.300c', 'x') where id = 800");
    Open(TablePath(u"far"));
    // The stored name has 304 characters and its cell shows the first 256: "oak " and 252 x's. The
    // search is given exactly that, and must find the row even though the whole value is longer.
    const CString shown = u"oak " + CString(252, u'x');
    Run(u"dvSelectColumn", {u"name"});
    Run(u"dvSelectRows", {u"V", shown, u"1", u"0"});
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(799));

    Grid().SetSelection({.columns = {kName}});
    ASSERT_TRUE(Grid().SetCurrentCellAndKeepSelection({900, kName}));
    // The text exists only in the grid so far. The database still holds "row 901" for this row, so
    // a search that asked the database alone would miss it.
    Grid().PushValue(u"needle");
    GridSearch search(Grid());
    EXPECT_EQ(search.FindNext({u"NEEDLE"}), FindReplaceResult::Found);
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{900, kName}));
    // The search goes on from row 900. "row 95" itself lies far above, so the next match is "row
    // 950", at index 949.
    EXPECT_EQ(search.FindNext({u"row 95"}), FindReplaceResult::Found);
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{949, kName}));
    DataView().Commit();
    EXPECT_EQ(database.Run("select name from far where id = 901"), "needle");
}

// Here the database's own look for the text takes seconds: the search shows meanwhile that it runs, and Escape
// stops it at once, with no message and the current cell where it was. What a search finds stays the same.
TEST_F(RowsTools, EscapeStopsTheDatabasesLookForTheTextAtOnce)
{
    // Each name is 2000 times the letter a, twenty million letters in all for the database to look
    // through.
    database.Run("create table long (id integer primary key, name text);"
                 "insert into long with recursive n(i) as (select 1 union all select i + 1 from n where i < 10000) "
                 "select i, replace(hex(zeroblob(1000)), '0', 'a') from n;"
                 "update long set name = 'a needle' where id = 9990");
    Open(TablePath(u"long"), false);
    const GridCell current = Grid().GetCurrentCell();
    ASSERT_TRUE(DataView().Find());
    // Sixty a's match at nearly every position and fail only at the z, which makes the look as
    // slow as possible and sure to find nothing.
    FindDialog().SetText(IDC_FIND_TEXT, CString(60, u'a') + u"z");
    bool answered = false;
    // Posted before the search begins, so that it runs while the search is busy and the progress
    // dialog is up. It refers to local variables and must therefore have run before the test ends;
    // answered shows that it did.
    Grid().Post([&] {
        answered = true;
        ui.FindDialog(IDD_PROGRESS).Press(Key::Escape);
    });
    const auto start = std::chrono::steady_clock::now();
    FindDialog().Click(IDOK);
    EXPECT_TRUE(answered);
    // The bound is well under the seconds that the full look takes, so it holds only if the search
    // was really cut short.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1300));
    EXPECT_THAT(ui.Messages(), testing::IsEmpty());
    EXPECT_EQ(Grid().GetCurrentCell(), current);
    // The main window must accept input again once the progress dialog has gone.
    EXPECT_TRUE(ykedGetKrvnFrame()->IsWindowEnabled());

    FindDialog().SetText(IDC_FIND_TEXT, u"NEEDLE");
    FindDialog().Click(IDOK);
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{9989, kName}));
}

TEST_F(RowsTools, ManyRowsAreReplacedAndDeletedInAnyOrder)
{
    Open(TablePath(u"many"));
    ASSERT_TRUE(DataView().Replace());
    // Matches row 1, rows 10 to 19 and rows 100 to 199, but not row 200, which therefore keeps its
    // name to the end.
    ReplaceAll(u"row 1", u"line 1");
    FindDialog().Close();
    // Each range counts the rows as they stand after the deletions before it. 200 rows shrink to
    // 170, 70, 60 and finally 6: the first three, and the last three, once numbered 198 to 200.
    // The ranges jump up and down the grid, so positions remembered from before a deletion would
    // hit the wrong rows.
    for (const auto& [first, last] : {std::pair{150, 179}, std::pair{10, 109}, std::pair{55, 64}, std::pair{3, 56}}) {
        Grid().SelectRange(first, last, true);
        ui.ExpectMessage(u"Delete", IDYES);
        DataView().GetView()->SendCommand(ID_RECORD_DELETE);
    }
    EXPECT_EQ(User().ColumnTexts(1), "line 1,row 2,row 3,line 198,line 199,row 200");
    DataView().Commit();
    EXPECT_EQ(database.Run("select name from many"), "line 1\nrow 2\nrow 3\nline 198\nline 199\nrow 200");
}

TEST_F(RowsTools, ReplaceAllStopsAtARefusedRow)
{
    Open(TablePath(u"trees"));
    ASSERT_TRUE(DataView().Replace());
    // The names are unique and Ash is taken, so the database refuses the changed row. The
    // replacement stops with that row current and the view free for commands.
    ui.ExpectMessage(u"UNIQUE");
    ReplaceAll(u"Elm", u"Ash");
    EXPECT_EQ(Grid().GetCurrentRow(), 1);
    EXPECT_TRUE(DataView().CanExecuteCommand());
    // Drops the refused text, which would otherwise still be waiting in the row when the view
    // closes.
    Grid().CancelEdit();
}

// Sized at first by the rows at the top, a column grows whenever wider values come into view, by a jump or a sort as
// much as by scrolling, and stays so; a text grows only so far.
TEST_F(RowsTools, ColumnsWidenToTheValuesThatComeIntoView)
{
    enum { kReadingId, kAmount, kNote };
    // Compares the column's width with what the rows now in view would need.
    const auto showsWhole = [](int column) {
        return Grid().Columns()[column].width >= Grid().PreferredDisplayedWidth(column);
    };
    const auto widths = [] {
        std::vector<int> each;
        for (const int column : {kReadingId, kAmount, kNote})
            each.push_back(Grid().Columns()[column].width);
        return each;
    };
    // Two ways to bring wide amounts into view at once. The jump ends at row 5000, whose amount
    // has 15 digits. Sorted as text, the notes put numbers 1, 10, 100, 1000 and 1001 at the top,
    // so large amounts stand there too.
    const std::function<void()> bringers[] = {
        [] {
            ASSERT_TRUE(Grid().SetCurrentCell({4999, kAmount}));
        },
        [] { User().ClickAt(UiGrid::ColumnHeader(kNote)); },
    };
    for (const auto& bring : bringers) {
        // Opened afresh for each way, so that the widths start again from the first rows.
        Open(TablePath(u"readings"));
        const std::vector<int> first = widths();
        bring();
        ui.Pump();
        for (const int column : {kReadingId, kAmount, kNote}) {
            EXPECT_TRUE(showsWhole(column)) << column;
            EXPECT_GE(widths()[column], first[column]) << column;
        }
        EXPECT_GT(widths()[kAmount], first[kAmount]);
        const std::vector<int> last = widths();
        // Back among the narrow values the columns must not shrink.
        ASSERT_TRUE(Grid().SetCurrentCell({0, kAmount}));
        ui.Pump();
        EXPECT_EQ(widths(), last);
    }

    Open(TablePath(u"trees"));
    // The long name would need 308 characters; its column stops at 40 of average width.
    EXPECT_FALSE(showsWhole(kName));
    EXPECT_EQ(Grid().Columns()[kName].width, 40 * Grid().AverageCharWidth());
}

TEST_F(RowsTools, ALargerFontWidensTheColumnsAndAlignmentFollowsTheType)
{
    Open(TablePath(u"trees"));
    const int width = Grid().Columns()[kName].width;
    // A cancelled font dialog must leave the widths alone.
    ui.ExpectOtherDialog([](UiWindow& dialog) { dialog.Click(IDCANCEL); });
    DataView().Format();
    EXPECT_EQ(Grid().Columns()[kName].width, width);
    ui.ExpectOtherDialog([](UiWindow& dialog) { ChooseFontSize(dialog, 20); });
    DataView().Format();
    ui.Pump();
    EXPECT_GT(Grid().Columns()[kName].width, width * 3 / 2);

    const auto alignments = [] {
        return std::vector{Grid().Columns()[kId].alignment, Grid().Columns()[kName].alignment};
    };
    // With Ctrl the click selects the column, where a plain click would sort by it; Shift then
    // extends the selection to the name. The menu opened on one of the two headers acts on both.
    User().ClickAt(UiGrid::ColumnHeader(kId), Held::Ctrl);
    User().ClickAt(UiGrid::ColumnHeader(kName), Held::Shift);
    ChooseFromMenu(UiGrid::ColumnHeader(kId), ID_ALIGN_CENTER);
    EXPECT_THAT(alignments(), testing::Each(ColumnAlignment::MiddleCenter));
    ChooseFromMenu(UiGrid::ColumnHeader(kId), ID_ALIGN_STANDARD);
    // The standard alignment depends on the type again: numbers to the right, text to the left.
    EXPECT_THAT(alignments(), ElementsAre(ColumnAlignment::MiddleRight, ColumnAlignment::MiddleLeft));
}

TEST_F(RowsTools, ThePreviewHoldsTheFrameAndPrintsItsPagesToPdf)
{
    Open(TablePath(u"many"));
    ASSERT_TRUE(DataView().PrintView());
    // While the preview is up the grid is closed to the user, and searching and committing are
    // refused; only the commit says so with a message.
    EXPECT_FALSE(User().IsOpen());
    EXPECT_FALSE(DataView().Find());
    ui.ExpectMessage(u"busy");
    EXPECT_FALSE(DataView().Commit());

    // Counts the pages by stepping forward until the button for the next page is disabled. The
    // printed file must then have the same number.
    int pages = 1;
    for (; Bar().IsEnabled(AFX_ID_PREVIEW_NEXT); ++pages)
        Bar().Click(AFX_ID_PREVIEW_NEXT);
    EXPECT_GT(pages, 3);
    ui.ExpectOtherDialog([&](UiWindow& dialog) { PrintToPdf(dialog, folder / "all.pdf"); });
    Bar().Click(AFX_ID_PREVIEW_PRINT);
    EXPECT_EQ(CountPdfPages(folder / "all.pdf"), pages);
    // Printing from the preview also ends it and gives the grid back.
    EXPECT_TRUE(User().IsOpen());

    // Seven rows out of 200, printed as a selection, must fit on one page.
    Grid().SelectRange(3, 9, true);
    ui.ExpectOtherDialog([&](UiWindow& dialog) { PrintToPdf(dialog, folder / "some.pdf", true); });
    EXPECT_TRUE(DataView().Print());
    EXPECT_EQ(CountPdfPages(folder / "some.pdf"), 1);
}

// The text of each page of a PDF file, as poppler lays it out.
std::vector<std::string> PdfPageTexts(const std::filesystem::path& file)
{
    const std::filesystem::path text = file.string() + ".txt";
    const std::string command = "pdftotext -layout '" + file.string() + "' '" + text.string() + "'";
    // Needs pdftotext on the path. When it fails there are no pages, which the caller has to check
    // before taking the first.
    if (std::system(command.c_str()) != 0)
        return {};
    std::ifstream in(text);
    std::vector<std::string> pages(1);
    for (char c; in.get(c);) {
        // Each page ends with a form feed, so the last one opens a page that never gets any text;
        // it is removed after the loop.
        if (c == '\f')
            pages.emplace_back();
        else
            pages.back() += c;
    }
    pages.pop_back(); // after the last form feed
    return pages;
}

// The words of a text, without the blanks between them.
std::vector<std::string> Words(const std::string& text)
{
    std::istringstream in(text);
    return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

TEST_F(RowsTools, PrintedPagesShowTheGridAsTheUserArrangedIt)
{
    Open(TablePath(u"trees"));
    User().ClickAt(UiGrid::ColumnHeader(kName));                                // sorted by name
    ChooseFromMenu(UiGrid::ColumnHeader(kPhoto), ID_HIDE_COLUMNS);              // and without the photo
    User().DragBetween(UiGrid::ColumnHeader(kKind), UiGrid::ColumnHeader(kId)); // kind first
    ui.ExpectOtherDialog([](UiWindow& dialog) { ChooseFontSize(dialog, 14); });
    DataView().Format();
    // Gives the column numbers in the order shown, which proves the arrangement before anything is
    // printed.
    ASSERT_EQ(Grid().Columns().Visible(), (std::vector<int>{kKind, kId, kName}));

    ASSERT_TRUE(DataView().PrintView());
    ui.ExpectOtherDialog([&](UiWindow& dialog) { PrintToPdf(dialog, folder / "arranged.pdf"); });
    Bar().Click(AFX_ID_PREVIEW_PRINT);
    const std::vector<std::string> pages = PdfPageTexts(folder / "arranged.pdf");
    ASSERT_FALSE(pages.empty());
    std::vector<std::string> words = Words(pages.front());
    ASSERT_GT(words.size(), 12U);
    EXPECT_EQ(words.front(), "trees");
    // The headers in the order shown, then each row as the grid shows it, in the order of the sort.
    const auto headers = std::ranges::find(words, "kind");
    ASSERT_NE(headers, words.end());
    EXPECT_EQ(std::vector(headers, headers + 3), (std::vector<std::string>{"kind", "id", "name"}));
    // Nine words make three rows of kind, id and name. The third is cut off after "Red" because
    // the blank splits "Red Oak" in two. It comes before the other oak because capitals sort ahead
    // of small letters.
    EXPECT_EQ(std::vector(headers + 3, headers + 12),
              (std::vector<std::string>{"ash", "4", "Ash", "elm", "2", "Elm", "oak", "1", "Red"}));
    EXPECT_EQ(std::ranges::count(words, "photo"), 0);
}

TEST_F(RowsTools, AFailedPrintIsReportedAndFreesTheView)
{
    Open(TablePath(u"many"));
    ui.ExpectOtherDialog([&](UiWindow& dialog) {
        // The folder exists while the dialog checks the path and is gone before the pages are
        // written, so the failure comes from the printing itself and not from the dialog.
        std::filesystem::create_directory(folder / "gone");
        PrintToPdf(dialog, folder / "gone" / "all.pdf");
        std::filesystem::remove_all(folder / "gone");
    });
    ui.ExpectMessage(u"could not be printed");
    DataView().Print();
    // A failed print must not leave the view marked as busy.
    EXPECT_TRUE(DataView().CanExecuteCommand());
}

TEST_F(RowsTools, ThePreviewEndsWithItsOwnCommandAndWithTheDataView)
{
    Open(TablePath(u"many"));
    ChooseFromMenu(UiGrid::Corner(), ID_FILE_PRINT_PREVIEW);
    // With the preview already up, the same call closes it, and commands are possible again.
    EXPECT_TRUE(DataView().PrintView());
    EXPECT_TRUE(DataView().CanExecuteCommand());

    EXPECT_TRUE(DataView().PrintView());
    // Closing the bar under a preview must end both, so that another table can be opened and
    // edited afterwards.
    Bar().Close();
    Open(TablePath(u"trees"));
    EXPECT_TRUE(User().IsOpen());
    EXPECT_TRUE(DataView().PrintView()); // and the module is unloaded with the preview showing
}

} // namespace
