// Editing rows in the data view, down to what the database holds afterwards.
#include "dataview/command_ids.h"
#include "platform/ui/clipboard.h"
#include "res/dialogs/find_replace.h"
#include "support/engine_park.h"
#include "support/module_data_view.h"

namespace {

using Held = UiGrid::Held;
using testing::ElementsAre;
using testing::HasSubstr;

// The enumerators double as grid column indexes, so they must keep the order of the columns in the
// create table statement for trees. The sixth column, noted, has no enumerator. Other tables in
// these tests also keep an id first and a text second, which is why kName serves for them too.
enum Column { kId, kName, kHeight, kPlanted, kKind };

// Run joins the columns of a row with a bar and the rows with a line break. The order by keeps the
// comparison independent of how the database happens to store the rows.
constexpr char kTrees[] = "select id, name from trees order by id";
constexpr char kTreesAtFirst[] = "1|oak\n2|elm\n3|ash\n4|yew";

// The columns of trees are chosen for how a write to them can be refused or filled in: name is
// unique and not null, height has a size, planted needs a date, and kind and noted have defaults,
// one of them an expression that gives 2. Heights and dates start as NULL. The table "Order
// Details" has a space in its name and holds values that a careless write would damage: a long
// text, padding, an empty text and a blob.
class Editing : public DataViewFixture {
protected:
    Editing()
        : DataViewFixture(R"(
            create table trees (id integer primary key, name varchar(10) not null unique, height decimal(5,2),
                                planted date, kind text default 'tree', noted text default (1 + 1));
            insert into trees (id, name) values (1, 'oak'), (2, 'elm'), (3, 'ash'), (4, 'yew');
            create table nests (tree integer references trees);
            create table gauges (id integer primary key, reading real);
            insert into gauges values (1, 2.5);
            create table "Order Details" (id integer primary key, long text, padded text, empty text, data blob, n int);
            insert into "Order Details" values (1, printf('%.600c', 'x'), '  a  ', '', x'00ff', 5);)")
    {
    }

    // Return is what sends the row to the database, so any message that the write should raise has
    // to be expected before this call.
    static void Enter(int row, int column, CStringView text)
    {
        User().TypeInto(row, column, text);
        User().Press(Key::Return);
    }

    void Delete(const std::vector<int>& rows, int answer = IDYES)
    {
        // A plain click starts a new selection and Ctrl adds to it, so the rows may come in any
        // order, but the first one must not occur again in the list.
        for (const int row : rows)
            User().ClickAt(UiGrid::RowHeader(row), row == rows.front() ? Held::Nothing : Held::Ctrl);
        // The question names the number of rows in brackets, such as "(2)". Its answer is set
        // before the key is pressed, because the question comes up while the key is being handled.
        ui.ExpectMessage(u"(" + ToText(std::ssize(rows)) + u")", answer);
        User().Press(Key::Delete);
    }

    // This takes the user's way through the menu of the grid's corner. The view is closed
    // afterwards, so a test that goes on has to open its table again first.
    void Commit() { ChooseFromMenu(UiGrid::Corner(), ID_ROWS_COMMIT); }

    UiWindow FindDialog() { return ui.FindDialog(IDD_FIND_REPLACE); }
    // The dialog must already be open, which DataView().Replace() sees to. Expect any message
    // before this call, since the click does the replacing.
    void ReplaceAll(CStringView text, CStringView replacement)
    {
        FindDialog().SetText(IDC_FIND_TEXT, text);
        FindDialog().SetText(IDC_REPLACE_TEXT, replacement);
        FindDialog().Click(IDC_REPLACE_ALL);
    }
};

TEST_F(Editing, WritesOnlyTheChangedCellAndEditsACutValueWhole)
{
    // quote() tells an empty text from NULL and a blob from a text, and it shows the padding, so
    // any change to the untouched cells would appear in the result.
    const char* const kRow = R"(select length(long), quote(padded), quote(empty), quote(data), n from "Order Details")";
    Open(TablePath(u"Order Details"));
    // The grid holds 256 of the 600 characters. Had a write sent back the grid's text for each
    // cell, the length below would drop to 256.
    EXPECT_EQ(Grid().GetValueRowCol(0, 1).size(), 256U);
    Enter(0, 4, u"text"); // binary: no editor opens
    Enter(0, 5, u"6");
    // The 6 has been sent but not committed, so a reader outside the view's transaction still
    // finds 5.
    EXPECT_EQ(database.Run(kRow), "600|'  a  '|''|X'00FF'|5");
    Commit();
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_EQ(database.Run(kRow), "600|'  a  '|''|X'00FF'|6");

    Open(TablePath(u"Order Details"));
    User().DoubleClickAt(UiGrid::Cell(0, 1));
    // The editor has to load the whole value for this to work: End goes behind character 600, and
    // the y makes it 601. An edit of the cut text would end at 257.
    User().Press(Key::End);
    User().Type(u"y");
    // Closing takes in the text of the open editor and commits it, without a Return or a Commit
    // before.
    Bar().Close(); // with the editor still open
    EXPECT_EQ(database.Run(kRow), "601|'  a  '|''|X'00FF'|6");
}

// F2 opens the editor with the whole value selected, and Ctrl+End goes to its end, as in any text box.
TEST_F(Editing, CtrlEndInTheEditorKeepsTheValueOnEachDatabase)
{
    // A Ctrl+End that went to the grid would move to another cell, and one that left the text
    // selected would let Z replace it. The result oakZ excludes both. Down leaves the row, which
    // writes it, and the commit then makes it visible to source.
    const auto check = [this](TestSource& source, const CQelPath& table) {
        Open(table);
        User().ClickAt(UiGrid::Cell(0, kName));
        User().Press(Key::F2);
        User().PressCtrl(Key::End);
        User().Type(u"Z");
        User().Press(Key::Down);
        Commit();
        EXPECT_EQ(source.Run("select name from trees where id = 1"), "oakZ");
    };
    check(database, TablePath(u"trees"));
    OnEachServer("create table trees (id integer primary key, name varchar(10));"
                 "insert into trees values (1, 'oak'), (2, 'elm')",
                 u"trees",
                 [&](const std::string&, ServerSource& source, const CQelPath& table) { check(source, table); });
}

TEST_F(Editing, AddedAndDeletedRowsLastOnlyWhenCommitted)
{
    // Restoring has to come first: it leaves the four original rows for the second round, while
    // committing changes the table for good.
    for (const int command : {ID_ROWS_RESTORE, ID_ROWS_COMMIT}) {
        Open(TablePath(u"trees"));
        ChooseFromMenu(UiGrid::RowHeader(0), ID_RECORD_ADD);
        // Tab passes over id, which stays empty so that the database numbers the row itself: 4 is
        // the highest key, so the new one gets 5.
        User().Press(Key::Tab);
        User().Type(u"fir");
        User().Press(Key::Return);
        Grid().MarkRecord(0);
        Grid().MarkRecord(3);
        // Answered with no, the same question leaves all rows in place, so the second call starts
        // from the same five.
        Delete({2, 0}, IDNO);
        Delete({2, 0});
        EXPECT_THAT(TakeOutput(), HasSubstr("2 rows deleted"));
        // The new row shows what the database filled in, tree and 2, and not just what was typed.
        // The empty fields are NULL.
        EXPECT_EQ(User().Texts(), "2|elm|||tree|2\n4|yew|||tree|2\n5|fir|||tree|2");
        // Marks and edit signs move with their rows. With rows 0 and 2 gone, the mark on yew goes
        // from 3 to 1 and the sign on fir from 4 to 2, while the mark on oak goes with its row.
        EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1));
        EXPECT_THAT(Grid().ModifiedRows().Rows(), ElementsAre(2));

        ChooseFromMenu(UiGrid::Corner(), command);
        EXPECT_FALSE(Bar().IsOpen());
        EXPECT_EQ(database.Run(kTrees), command == ID_ROWS_COMMIT ? "2|elm\n4|yew\n5|fir" : kTreesAtFirst);
    }
}

TEST_F(Editing, ARefusedRowStaysInEditAndCostsNoOtherEdit)
{
    Open(TablePath(u"trees"));
    Enter(0, kName, u"birch");

    // Both values in this row are wrong. Height is the first of them, so it is reported and
    // becomes the current cell, although the cursor was in planted when Return was pressed.
    User().TypeInto(1, kHeight, u"tall");
    ui.ExpectMessage(u"height needs a number");
    User().TypeInto(1, kPlanted, u"someday");
    User().Press(Key::Return);
    EXPECT_EQ(Grid().GetCurrentCell(), (GridCell{1, kHeight}));
    ui.ExpectMessage(u"planted needs a date");
    // Correcting height does not lose the text in planted, which is now the one that is refused.
    // Escape then drops the whole row, so 12.5 is not written either and elm keeps a NULL height
    // below.
    Enter(1, kHeight, u"12.5");
    User().Press(Key::Escape);

    ui.ExpectMessage(u"UNIQUE constraint failed");
    // Key 4 belongs to yew. This refusal comes from the database and not from the view's own check
    // of the typed text.
    Enter(2, kId, u"4");
    EXPECT_EQ(Grid().GetCurrentRow(), 2);
    User().Press(Key::Escape);
    ui.ExpectMessage(u"NOT NULL constraint failed");
    // Row 4 is the placeholder for a new row. It gets a key but no name, so the insert is refused,
    // and Escape takes the row out again.
    Enter(4, kId, u"9");
    User().Press(Key::Escape);
    EXPECT_EQ(User().ColumnTexts(kId), "1,2,3,4");

    Enter(3, kHeight, u"7");
    Commit();
    // The edits before and after the refused rows are both there: a refusal undoes its own row and
    // leaves the open transaction usable.
    EXPECT_EQ(database.Run("select name, height from trees"), "birch|NULL\nelm|NULL\nash|NULL\nyew|7");
}

TEST_F(Editing, ARefusedNumberIsToldWhyItDoesNotFit)
{
    Open(TablePath(u"trees"));
    // A decimal(5,2) has room for two digits after the point and 5 - 2 = 3 before it. So 8.915 has
    // one decimal too many, and 1234.5 has four digits in front. The last case includes the start
    // of the next sentence to show that no further reason is given for a text that is no number at
    // all.
    const std::tuple<Column, CStringView, CStringView> cases[] = {
        {kHeight, u"8.915", u"height takes numbers with at most 2 decimals"},
        {kId, u"3.5", u"id takes whole numbers only"},
        {kHeight, u"1234.5", u"height needs a number that fits its size"},
        {kHeight, u"tall", u"height needs a number. Enter"},
    };
    for (const auto& [column, typed, reason] : cases) {
        ui.ExpectMessage(reason);
        Enter(0, column, typed);
        // A refused row stays in edit, so without Escape the next case would run into this one's
        // value.
        User().Press(Key::Escape);
    }
    Open(TablePath(u"gauges"));
    ui.ExpectMessage(u"reading needs a number. Enter");
    Enter(0, 1, u"abc");
    User().Press(Key::Escape);
    Open(TablePath(u"trees"));
    // Blanks around the number and a zero at its end are no reason to refuse it: the third digit
    // limit applies to the value, and 8.90 is stored as 8.9.
    Enter(0, kHeight, u" 8.90 ");
    Commit();
    EXPECT_EQ(database.Run("select height from trees where id = 1"), "8.9");
}

TEST_F(Editing, CommittingReportsTheRowThatItLeavesOut)
{
    // The row is refused in two places: a second ash by the database, for its unique name, and ash
    // as a height by the view, which needs a number there.
    for (const auto& [column, reason] : {std::pair{kName, u"UNIQUE"}, std::pair{kHeight, u"column height"}}) {
        Open(TablePath(u"trees"));
        // The column's index makes the text differ by round, kind1 and then kind2, so the second
        // round cannot pass on what the first one left.
        Enter(0, kKind, u"kind" + ToText(column));
        // Without a Return the row is still in edit when the commit begins, so the commit has to
        // try to write it first.
        User().TypeInto(1, column, u"ash");
        ui.ExpectMessage(reason);
        // Leaving out a refused row does not make the commit fail: it returns true, and the
        // finished edit of row 0 is kept.
        EXPECT_TRUE(DataView().Commit());
        EXPECT_EQ(database.Run("select kind from trees where id = 1"), "kind" + std::to_string(column));
        EXPECT_EQ(database.Run(kTrees), kTreesAtFirst);
    }
}

TEST_F(Editing, ARefusedDeleteIsReportedAndKeepsWhatWasDeleted)
{
    // This makes elm the one row that the foreign key protects.
    database.Run("insert into nests values (2)");
    Open(TablePath(u"trees"));
    // The name oak is already taken, so writing this row before deleting it would raise a UNIQUE
    // message that the test does not expect.
    User().TypeInto(3, kName, u"oak"); // dropped with its row, never written
    User().Press(Key::Tab);
    Grid().SelectAll();
    // The placeholder is selected too but not counted, so the question says 4.
    ui.ExpectMessage(u"(4)", IDYES);
    ui.ExpectMessage(u"FOREIGN KEY");
    User().Press(Key::Delete);
    Commit();
    // Deleting runs from the last row up: yew and ash go, elm is refused, and the work stops
    // there, so oak remains. What was deleted before the refusal is still committed.
    EXPECT_EQ(database.Run(kTrees), "1|oak\n2|elm");
}

TEST_F(Editing, AFailedCommitGivesTheDatabasesReasonAndReleasesTheRows)
{
    // A deferred foreign key is checked at the commit. The insert of 99 therefore goes through,
    // and the commit itself is what fails.
    database.Run("create table birds (tree integer references trees deferrable initially deferred)");
    Open(TablePath(u"birds"));
    EXPECT_EQ(Grid().GetRowCount(), 1); // only the placeholder
    Enter(0, 0, u"99");
    ui.ExpectMessage(u"FOREIGN KEY");
    Commit();
    EXPECT_FALSE(Bar().IsOpen());
    // SQLite lets one connection write at a time, so this insert can succeed only if the failed
    // commit left no transaction open. The result also shows that 99 was rolled back.
    EXPECT_EQ(database.Run("insert into birds values (1); select * from birds"), "1");
}

// The server goes away while a row is in edit; its message comes when the row is left, with the rows still in sight.
TEST_F(Editing, TheRowsStayInSightWhileTheLostServerIsReported)
{
    OnEachServer("create table trees (id integer primary key, name varchar(10));"
                 "insert into trees values (1, 'oak'), (2, 'elm'), (3, 'ash')",
                 u"trees", [&](const std::string& server, ServerSource& source, const CQelPath& table) {
                     Open(table);
                     // Return has written this row on the view's connection, so it is part of the
                     // transaction that is lost, while the fir below exists only in the grid.
                     Enter(1, kName, u"yew"); // which the lost connection takes with it
                     User().TypeInto(0, kName, u"fir");
                     source.DropConnections();
                     // The callback runs while the message is up. Painting then must not empty the
                     // rows or try to read them again, and both the written and the unwritten name
                     // are still shown.
                     ui.ExpectMessage(u"not yet committed are lost", [](UiWindow&) {
                         User().Paint();
                         EXPECT_EQ(User().ColumnTexts(kName), "fir,yew,ash");
                     });
                     // Leaving the row is the first thing to need the connection after the drop,
                     // and so the first chance to notice that it is gone.
                     User().Press(Key::Down);
                     ui.Pump();
                     EXPECT_FALSE(Bar().IsOpen()) << server;
                     EXPECT_EQ(source.Run("select name from trees order by id"), "oak\nelm\nash") << server;
                 });
}

TEST_F(Editing, EditingARowThatAnotherProgramRemovedIsReported)
{
    Open(TablePath(u"trees"));
    User().TypeInto(1, kName, u"fir");
    // The row has been typed in but not yet written. The view has no write transaction open at
    // this point, so SQLite lets the other program delete.
    database.Run("delete from trees where id = 2");
    ui.ExpectMessage();
    User().Press(Key::Return);
    User().Press(Key::Escape);
    // The removed row keeps its place in the grid, so ash is still row 2 and not row 1. Its edit
    // must reach key 3.
    Enter(2, kName, u"box");
    Commit();
    EXPECT_EQ(database.Run(kTrees), "1|oak\n3|box\n4|yew");
}

TEST_F(Editing, ATableDroppedUnderTheViewIsReportedOnceAfterPainting)
{
    // With 9000 rows, row 8000 lies far beyond what opening has read, so painting there needs the
    // table again.
    database.Run("create table many as with recursive n(i) as (select 1 union all select i + 1 from n where i < 9000)"
                 "select i from n");
    Open(TablePath(u"many"));
    database.Run("drop table many");
    Grid().SetTopRow(8000);
    User().Paint();
    // The message is expected only after Paint has returned: painting notes the failure, and the
    // message comes when the queue is pumped.
    ui.ExpectMessage(u"no such table");
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_EQ(ui.Messages().size(), 1U);
}

TEST_F(Editing, AColumnRenamedUnderTheViewClosesItWithOneMessageThatNamesTheLostValue)
{
    Open(TablePath(u"trees"));
    // The view goes on using the old name, kind, in its update, so the write of the row fails for
    // a reason that the user cannot correct in the cell.
    database.Run("alter table trees rename column kind to sort");
    ui.ExpectMessage(u"what you typed in it is not saved, and the data view closes");
    Enter(1, kKind, u"shrub");
    // Another paint and pump would bring up a second report if the failed view still tried to
    // read.
    User().Paint();
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_EQ(ui.Messages().size(), 1U);
    EXPECT_EQ(database.Run("select count(*) from trees where sort = 'shrub'"), "0");
}

class EditingOnAServer : public Editing, public testing::WithParamInterface<std::string> {
protected:
    // The skip returns before table is set, and the test body does not run then, so the tests may
    // use server without checking it for null.
    void SetUp() override
    {
        server = ServerDataSource(GetParam(), kSourceName,
                                  "create table trees (id serial primary key, name varchar(20) unique, old "
                                  "boolean); insert into trees (name) values ('oak'), ('elm')");
        if (!server)
            GTEST_SKIP() << WhyNoServer(GetParam());
        table = CQelPath(kSourceName, {}, server->DefaultSchema(), u"trees");
    }

    std::unique_ptr<ServerSource> server;
    CQelPath table;
};

INSTANTIATE_TEST_SUITE_P(Servers, EditingOnAServer, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

TEST_P(EditingOnAServer, ARefusedRowCostsNothingAndALostConnectionIsToldOnce)
{
    Open(table);
    Enter(0, kName, u"birch");
    // The two servers word the same refusal differently.
    ui.ExpectMessage(GetParam() == "MariaDB" ? u"Duplicate entry" : u"duplicate key");
    Enter(1, kName, u"birch");
    User().Press(Key::Escape);
    // PostgreSQL refuses every further statement in a transaction after an error until it is
    // rolled back, wholly or to a savepoint. That birch and fir are both committed shows that just
    // the refused statement was undone.
    Enter(2, kName, u"fir");
    Commit();
    EXPECT_EQ(server->Run(kTrees), "1|birch\n2|elm\n3|fir");

    Open(table);
    Enter(0, kName, u"yew");
    server->DropConnections();
    ui.ExpectMessage(u"the data view closes");
    Enter(1, kName, u"ash");
    EXPECT_FALSE(Bar().IsOpen());
    Open(table);
    EXPECT_EQ(User().ColumnTexts(kName), "birch,elm,fir");
    // One message is for the duplicate and one for the lost connection. Neither closing nor
    // opening again adds another.
    EXPECT_EQ(ui.Messages().size(), 2U);
}

// A server that restarts while the view is open costs the view nothing: its next read of a page and its next write
// connect again. Unless it holds changes that were not committed: those are lost, which it says as it closes.
TEST_P(EditingOnAServer, AViewOpenDuringARestartReadsAndWritesOnUnlessChangesWereLost)
{
    server->Run("create table many (id int primary key, name varchar(20)); insert into many with recursive n(i) as "
                "(select 1 union all select i + 1 from n where i < 900) select i, 'tree ' || i from n");
    const CQelPath many = table.withName(kQelTableName, u"many");
    const auto nameIn = [&](int row) { return ToUtf8(Grid().GetValueRowCol(row, kName)); };
    Open(many);
    // Nothing has been changed yet, so the view can connect again without losing anything.
    server->DropConnections();
    Grid().SetTopRow(800);
    User().Paint();
    // Rows count from 0 and keys from 1, so row 850 has key 851.
    EXPECT_EQ(nameIn(850), "tree 851");
    server->DropConnections();
    Enter(1, kName, u"fir");
    DataView().Commit();
    EXPECT_EQ(server->Run("select name from many where id = 2"), "fir");

    Open(many);
    // This time a change is pending when the connection drops, and so the next read of a page ends
    // the view, where the earlier one went on.
    Enter(2, kName, u"yew");
    server->DropConnections();
    ui.ExpectMessage(u"not yet committed are lost");
    Grid().SetTopRow(500);
    User().Paint();
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
    Open(many);
    EXPECT_EQ(nameIn(2), "tree 3");
    // The single message belongs to the second half; the two silent reconnections above gave none.
    EXPECT_EQ(ui.Messages().size(), 1U);
}

// Another program changes rows after the view has read them, and before it writes them: by typing, by committing and by
// Replace All. Its values stand, and a row that nobody else touched is written as typed.
class EditingAnywhere : public Editing, public testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Drivers, EditingAnywhere, testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         [](const auto& test) { return test.param; });

TEST_P(EditingAnywhere, ARowThatAnotherProgramChangedIsNotWrittenOverAndStaysInEdit)
{
    const std::string kept = "create table kept (id int primary key, species varchar(20));"
                             "insert into kept values (1, 'Ash'), (2, 'Oak'), (3, 'Elm'), (4, 'Ext'), (5, 'Oak')";
    constexpr CStringView kChanged = u"Another program has changed this row";
    // It is declared out here because source points into it for the rest of the test. For SQLite
    // it stays null and source is the fixture's own database.
    std::unique_ptr<ServerSource> server;
    TestSource* source = &database;
    CQelPath table = TablePath(u"kept");
    if (GetParam() == "SQLite") {
        database.Run(kept);
    } else if ((server = ServerDataSource(GetParam(), kSourceName, kept))) {
        source = server.get();
        table = CQelPath(kSourceName, {}, server->DefaultSchema(), u"kept");
    } else {
        GTEST_SKIP() << WhyNoServer(GetParam());
    }
    const auto species = [&] { return source->Run("select species from kept order by id"); };
    // Each time before the view writes, since SQLite lets no other program write while a transaction is open.
    const auto anotherProgram = [&](const std::string& sql) {
        // Painting makes the view read its rows first. Otherwise it might read the new values and
        // find nothing to object to.
        User().Paint();
        source->Run(sql);
    };

    Open(table);
    anotherProgram("update kept set species = 'Ext2' where id = 4");
    ui.ExpectMessage(kChanged);
    Enter(3, kName, u"Gui2");
    EXPECT_EQ(Grid().GetCurrentRow(), 3);
    EXPECT_EQ(ToUtf8(Grid().GetValueRowCol(3, kName)), "Gui2");
    // A second Return must not get through just because the user has been told once. Escape reads
    // the row again, and then the other program's value is the one shown.
    ui.ExpectMessage(kChanged); // until the user has seen the other program's value
    User().Press(Key::Return);
    User().Press(Key::Escape);
    EXPECT_EQ(ToUtf8(Grid().GetValueRowCol(3, kName)), "Ext2");
    Enter(0, kName, u"Fir");
    Commit();
    EXPECT_EQ(species(), "Fir\nOak\nElm\nExt2\nOak");

    Open(table);
    anotherProgram("update kept set species = 'Oak tree' where id = 2; update kept set species = 'Elm2' where id = 3");
    ASSERT_TRUE(DataView().Replace());
    ui.ExpectMessage(kChanged);
    // The view still holds Oak in row 1, where the database now has Oak tree. Replacing stops at
    // that refusal, so the last row keeps its Oak too.
    ReplaceAll(u"Oak", u"Pine");
    EXPECT_EQ(Grid().GetCurrentRow(), 1);
    Grid().CancelEdit();
    EXPECT_EQ(ToUtf8(Grid().GetValueRowCol(1, kName)), "Oak tree");
    FindDialog().Close();
    // The row is left in edit, so the commit meets the change by itself and leaves the row out.
    User().TypeInto(2, kName, u"Yew");
    ui.ExpectMessage(u"another program has changed it");
    Commit();
    EXPECT_EQ(species(), "Fir\nOak tree\nElm2\nExt2\nOak");

    Open(table);
    // The new row has the old key but another species, so finding the row by its key alone would
    // delete a row that the user has not seen.
    anotherProgram("delete from kept where id = 1; insert into kept values (1, 'Fir2')"); // the same key
    User().ClickAt(UiGrid::RowHeader(0));
    ui.ExpectMessage(u"(1)", IDYES);
    ui.ExpectMessage(u"refused to delete row 1");
    User().Press(Key::Delete);
    ASSERT_TRUE(DataView().Replace());
    // The view was opened after the earlier changes, so its values agree with the database and
    // both rows are written: Oak tree becomes Pine tree and Oak becomes Pine.
    ReplaceAll(u"Oak", u"Pine");
    FindDialog().Close();
    Commit();
    EXPECT_EQ(species(), "Fir2\nPine tree\nElm2\nExt2\nPine");
}

// A server that has gone and come back, as after a restart, costs the next statement a new connection and nothing
// more; unless the connection held changes that were not committed, which the user is told are lost.
TEST_P(EditingOnAServer, AStatementAfterARestartConnectsAgainUnlessChangesWereLost)
{
    Open(table);
    // Committing first leaves no change on the connection, so dropping it has nothing to report.
    DataView().Commit();
    server->DropConnections();
    Open(table);
    EXPECT_EQ(User().ColumnTexts(kName), "oak,elm");
    DataView().Commit();
    server->DropConnections();
    ui.ExpectMessage(u"Rows affected: 1");
    OpenQuery(u"update trees set name = 'fir' where id = 1");
    // The statement is committed by itself, as it is visible here without a Commit.
    EXPECT_EQ(server->Run(kTrees), "1|fir\n2|elm");

    Open(table);
    Enter(1, kName, u"yew");
    server->DropConnections();
    // Opening has to commit the edit of the shown rows first. That fails, so two messages follow:
    // one for the lost edit and one for the statement that was not run.
    ui.ExpectMessage(u"not yet committed are lost");
    ui.ExpectMessage(u"could not be run");
    Open(table);
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
    Open(table);
    EXPECT_EQ(User().ColumnTexts(kName), "fir,elm");
}

TEST_F(Editing, TheMenusOfferOnlyWhatIsPossible)
{
    // Choosing command 0 picks nothing, but it brings up the menu so that its items can be looked
    // at.
    const auto enabled = [this](const GridHit& part, int command) {
        ChooseFromMenu(part, 0);
        return ui.PopupItem(command).enabled;
    };
    // Copied rows end with a line break. It must not count as a second row, and elm below keeps
    // its name.
    SetClipboardText(u"fir\n");
    Open(TablePath(u"trees"), false);
    EXPECT_THAT(ToUtf8(Bar().Title()), testing::EndsWith("read-only"));
    for (const int command : {ID_ROWS_EDIT, ID_ROWS_CUT, ID_ROWS_PASTE, ID_ROWS_CLEAR, ID_ROWS_REPLACE})
        EXPECT_FALSE(enabled(UiGrid::Cell(0, kName), command)) << command;
    EXPECT_FALSE(enabled(UiGrid::RowHeader(0), ID_RECORD_DELETE));
    User().Press(Key::Delete);
    EXPECT_FALSE(enabled(UiGrid::ColumnHeader(kName), ID_REPLACE_IN_COLUMN));

    Open(TablePath(u"trees"));
    EXPECT_FALSE(enabled(UiGrid::Corner(), ID_ROWS_COMMIT));
    EXPECT_FALSE(enabled(UiGrid::Corner(), ID_UNHIDE_ALL_COLUMNS));
    ChooseFromMenu(UiGrid::Cell(0, kName), ID_ROWS_PASTE);
    // Clearing writes NULL and does not bring back the column's default, tree.
    ChooseFromMenu(UiGrid::Cell(1, kKind), ID_ROWS_CLEAR);
    // A double click on the corner commits, as the result is read outside the view's transaction.
    User().DoubleClickAt(UiGrid::Corner());
    EXPECT_EQ(database.Run("select name, kind from trees where id < 3"), "fir|tree\nelm|NULL");
}

} // namespace
