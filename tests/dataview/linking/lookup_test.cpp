/*
 * Follows links in both directions: from rows to the objects selected in the drawing, and from
 * objects to rows that are selected, marked or shown alone. Both commands leave success in USERI5,
 * the number found in USERI1 and the number they were found from in USERI2. The setting to show
 * all records decides whether rows are picked out in the full table or the view is narrowed to
 * them. KeyRoundTrip takes keys of several types through a save and a restart.
 */
#include "dataview/linking/linking_fixture.h"
#include "dataview/linking/row_keys.h"
#include "dataview/linking/zoom.h"
#include "host/api/application.h"
#include "res/dialogs/options.h"
#include "res/dialogs/progress.h"

#include <thread>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class Lookup : public LinkingFixture {
protected:
    Lookup()
    {
        // A2 has two circles, C1 has one and the fourth circle has no link; the expected counts
        // rest on this.
        Link(circles[0], u"A2");
        Link(circles[1], u"A2");
        Link(circles[2], u"C1");
    }

    void ShowManyRooms(int count)
    {
        // Eight rooms exist already, so numbering from 9 makes count the total number of rows. It
        // must be at least 9, since the first new row is added in any case.
        database.Run("with recursive n(i) as (select 9 union all select i + 1 from n where i < " +
                     std::to_string(count) + ") insert into rooms (id, code) select i, 'N' || i from n");
        Open(rooms.withName(kQelRecordName, u"ROOM"));
    }
};

TEST_F(Lookup, RowsSelectTheirObjectsAndOnlyLinkedRowsStaySelected)
{
    // Of these four rows only the second is linked, so it alone stays selected: 2 objects from 1
    // row.
    SelectRows(u"1-4");
    Run(u"dvViewLObjects");
    EXPECT_THAT(Results(), ElementsAre(1, 2, 1));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[0], circles[1]));
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(1));

    Run(u"dvAccumulateObjects", {u"1"});
    User().DoubleClickAt(UiGrid::RowHeader(6));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[0], circles[1], circles[2]));

    Run(u"dvAccumulateObjects", {u"0"});
    // Finding no object still counts as success and empties the selection, while the missing key
    // column further down is a failure.
    SelectRows(u"8");
    Run(u"dvViewLObjects");
    EXPECT_THAT(Results(), ElementsAre(1, 0, 0));
    EXPECT_THAT(ykedSSGetFirst(), IsEmpty());

    OpenQuery(u"select id from rooms");
    Frame().AddLinkOrLabelTemplate(true, u"ROOM", true);
    ui.ExpectMessage(u"every key column");
    Run(u"dvViewLObjects");
    EXPECT_EQ(UserI(5), 0);
}

TEST_F(Lookup, TheAutomaticViewsFollowTheSelection)
{
    Run(u"dvAutoViewObjects", {u"1"});
    User().ClickAt(UiGrid::RowHeader(6));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[2]));
    SelectRows(u"2,7");
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[0], circles[1], circles[2]));

    dbNexusSettings().setShowAllRecords(true);
    Run(u"dvAutoViewRecords", {u"1"});
    Run(u"select 3");
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(6));
    Run(u"select none");
    EXPECT_THAT(Grid().SelectedRows(), IsEmpty());

    Run(u"new");
    const YkDbObjectId other = AddCircles(1).front();
    Run(u"select 1");
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(other)) << "a selection in another drawing starts no lookup";
}

TEST_F(Lookup, MarksAreReplacedOrAccumulate)
{
    dbNexusSettings().setShowAllRecords(true);
    // Has to find B1, so objects 1 and 2 lead to one row and object 4 to another: 2 rows from 3
    // objects.
    Link(circles[3], u"b1 ");
    Run(u"dvViewLRecords", {u"1,2,4"});
    EXPECT_THAT(Results(), ElementsAre(1, 2, 3));
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1, 3)) << "letter case and trailing blanks do not count";
    EXPECT_EQ(Grid().GetCurrentRow(), 1);

    Run(u"dvViewLRecords", {u"3"});
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(6));
    Run(u"dvAccumulateRecords", {u"1"});
    Run(u"dvViewLRecords", {u"1"});
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1, 6));

    // The circles are linked by ROOM alone, so the same object leads to no row under ROOM2, and
    // here that is reported as a failure.
    Run(u"dvSelectLT", {u"ROOM2"});
    Run(u"dvViewLRecords", {u"1"});
    EXPECT_EQ(UserI(5), 0);
    EXPECT_THAT(TakeOutput(), HasSubstr("0 row(s) found, linked to 1 object(s)"));
}

TEST_F(Lookup, AKeyFindsItsRowWhateverDecimalsEitherIsWrittenWith)
{
    database.Run("create table visits (at datetime, fee decimal(5,2));"
                 "insert into visits values ('2024-03-04 10:00:00.000', 1.5), ('2024-03-04 10:00:00.500', 2)");
    const CQelPath visits = TablePath(u"visits");
    TestPark::AddLinkTemplate(u"AT", visits, {u"at"});
    TestPark::AddLinkTemplate(u"FEE", visits, {u"fee"});
    TestPark::Link(circles[0], TestPark::Key({DBTIMESTAMP{{2024, 3, 4}, {10, 0}}}, u"AT"));
    // The fraction counts billionths of a second, so 500000000 is the .500 of the second row. Cut
    // off, it would make the key equal to that of the first row.
    TestPark::Link(circles[1], TestPark::Key({DBTIMESTAMP{{2024, 3, 4}, {10, 0, 0, 500000000, 1}}}, u"AT"));
    TestPark::Link(circles[2], TestPark::Key({*QorDecimal::Parse("1.50")}, u"FEE"));
    dbNexusSettings().setShowAllRecords(true);
    Open(visits);
    for (const auto& [linkTemplate, object, row] :
         {std::tuple{u"AT", u"1", 0}, std::tuple{u"AT", u"2", 1}, std::tuple{u"FEE", u"3", 0}}) {
        Run(u"dvSelectLT", {linkTemplate});
        Run(u"dvViewLRecords", {object});
        EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(row)) << ToUtf8(linkTemplate) << ' ' << ToUtf8(object);
    }
}

TEST_F(Lookup, OnlyTheLinkedRowsAreShownUntilShowAllIsSwitchedOn)
{
    const auto switchShowAllOn = [&] {
        ui.ExpectDialog(IDD_OPTIONS, [](UiWindow& dialog) {
            dialog.Click(IDC_OPTIONS_SHOW_ALL);
            dialog.Click(IDOK);
        });
        Bar().Click(ID_ROWS_SETTINGS);
    };
    Run(u"dvViewLRecords", {u"1-4"});
    EXPECT_THAT(Results(), ElementsAre(1, 2, 4));
    EXPECT_EQ(User().ColumnTexts(1), "A2,C1");
    EXPECT_FALSE(Grid().IsGridReadOnly());

    // The narrowed view came from the template while it was called ROOM; after the rename it must
    // still get back to all 8 rows.
    ASSERT_TRUE(qelUpiLpnRename(u"ROOM", u"SPACE"));
    switchShowAllOn();
    EXPECT_EQ(Grid().RealRowCount(), 8);

    dbNexusSettings().setShowAllRecords(false);
    Run(u"dvViewLRecords", {u"3"});
    ASSERT_TRUE(qelUpiLinksDelete(qelUpiLSelFilterByLinkTemplate(u"SPACE").value()));
    ASSERT_TRUE(qelUpiLpnErase(*qelUpiLpnDsc(u"SPACE")));
    switchShowAllOn();
    EXPECT_EQ(User().ColumnTexts(1), "C1") << "the template is gone";
}

TEST_F(Lookup, ALongSearchIsAskedForExceptInAScript)
{
    ShowManyRooms(501);
    dbNexusSettings().setShowAllRecords(true);
    Run(u"select 3");
    // Only the button asks. Answering no leads to the options, and cancelling those leaves no row
    // selected; the typed command then searches the same 501 rows unasked.
    ui.ExpectMessage(u"Search them all", IDNO);
    ui.ExpectDialog(IDD_OPTIONS, [](UiWindow& dialog) { dialog.Click(IDCANCEL); });
    Bar().Click(ID_VIEW_LINKED_RECORDS);
    EXPECT_THAT(Grid().SelectedRows(), IsEmpty());

    Run(u"dvViewLRecords");
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(6));
}

TEST_F(Lookup, AStoppedSearchKeepsItsRowsSelectedButUnmarked)
{
    ShowManyRooms(1000);
    dbNexusSettings().setShowAllRecords(true);
    // Gives circle 3 a second row, the last of 1000, which the stopped search must not reach: only
    // index 6 is found.
    Link(circles[2], u"N1000");
    Run(u"select 3");

    // The first row is so slow that the progress dialog appears, and is cancelled.
    Grid().FullValueNeeded = [this, read = Grid().FullValueNeeded](GridCell cell) {
        if (cell.row == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1100));
            Grid().Post([this] { ui.FindDialog(IDD_PROGRESS).Click(IDCANCEL); });
        }
        return read(cell);
    };
    ui.ExpectMessage(u"Stop searching", IDYES);
    Run(u"dvViewLRecords");
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(6));
    EXPECT_EQ(Grid().GetMarkedRowsCount(), 0);
    EXPECT_TRUE(ykedGetKrvnFrame()->IsWindowEnabled());
}

TEST_F(Lookup, ADatabaseErrorIsAFailure)
{
    ShowManyRooms(5000);
    Run(u"select 3");
    database.Run("drop table rooms");
    dbNexusSettings().setShowAllRecords(true);
    ui.ExpectMessage(u"can no longer be read");
    Run(u"dvViewLRecords");
    EXPECT_EQ(UserI(5), 0);
    EXPECT_FALSE(DataView().IsWindowVisible());

    database.Run("create table rooms (id integer primary key, code varchar(8))");
    Open(rooms.withName(kQelRecordName, u"ROOM"));
    database.Run("drop table rooms");
    // Now the lookup queries the database for the linked rows instead of reading on in the open
    // table, so SQLite's own message appears.
    dbNexusSettings().setShowAllRecords(false);
    ui.ExpectMessage(u"no such table");
    Run(u"dvViewLRecords");
    EXPECT_EQ(UserI(5), 0);
}

TEST_F(Lookup, PanKeepsTheSizeAndZoomNeedsAnExtent)
{
    const auto viewAfter = [](const YkDbObjectIdArray& objects) {
        ZoomToSelectionSet(objects);
        const YkView& view = Document().view();
        return std::vector{view.center.x, view.center.y, view.height};
    };
    Document().setView({{100, 100}, 70});
    EXPECT_THAT(viewAfter(circles), ElementsAre(100, 100, 70));
    dbNexusSettings().setAutoPan(true);
    EXPECT_THAT(viewAfter(circles), ElementsAre(15, 0, 70));

    dbNexusSettings().setAutoZoom(true);
    // A line from a point to itself has no size to zoom to, so the view only moves there and keeps
    // its height of 70.
    EXPECT_THAT(viewAfter({Drawing().add({YkDbLine{{3, 4}, {3, 4}}})}), ElementsAre(3, 4, 70));
    // Erasing its single object leaves the block without extents. It is reported and passed over,
    // and the two circles still decide the view.
    const YkDbObjectId emptyBlock = Drawing().makeBlock({&circles[3], 1});
    Drawing().erase(circles[3]);
    EXPECT_THAT(viewAfter({emptyBlock, circles[0], circles[1]}), ElementsAre(5, 0, 24));
    EXPECT_THAT(TakeOutput(), HasSubstr("A block has no extents"));
}

TEST(KeyTexts, AreKeptOnceWhateverTheirCaseAndTrailingBlanks)
{
    tagCSelObjKeyValues keys({0, 1});
    // Five keys go in and four stay: the second equals the first but for case and a blank, and the
    // first spelling is kept without its blank. A null in the first column gives x alone, one in
    // the second gives x and a tab, so the two remain distinct.
    const QelKeyValues added[] = {
        {u"A2 ", std::int64_t{1}}, {u"a2", std::int64_t{1}}, {QorValue(), u"x"}, {u"x", QorValue()}, {u"A2", {}}};
    for (const QelKeyValues& key : added)
        keys.QelAddKeyValueToList(key);
    std::vector<CString> texts;
    for (int index = 0; index < keys.GetCount(); ++index)
        texts.push_back(keys.GetKeyValue(index));
    EXPECT_THAT(texts, ElementsAre(u"A2\t1", u"x", u"x\t", u"A2\t"));
}

// The key columns of a table whose rows differ only where a careless conversion would make them equal.
class KeyRoundTrip : public DataViewFixture, public testing::WithParamInterface<const char*> {
protected:
    // Row b gets linked, and the other two are near misses. Its serial would become that of row a
    // as a double, its date that of row a with day and month swapped, and its moment that of row a
    // without the fraction. It shares its street with row a and its pole with row c, so only both
    // columns together identify it.
    KeyRoundTrip()
        : DataViewFixture(R"(
            create table meters (name text, price decimal(12,2), ratio real, day date, moment timestamp, serial bigint,
                "street name" varchar(20), pole smallint);
            insert into meters values
              ('a', 10.1, 0.1, '2024-03-04', '2024-03-04 10:00:00', 9007199254740992, 'O''Neil', 2),
              ('b', 10.15, 0.30000000000000004, '2024-04-03', '2024-03-04 10:00:00.25',
               9007199254740993, 'O''Neil', 1),
              ('c', 10, 0.3, '2024-04-04', '2024-03-04 10:00:01', 9007199254740994, 'Elm', 1))")
    {
    }

    const CQelPath meters = TablePath(u"meters");
};

TEST_P(KeyRoundTrip, ALinkedRowIsFoundBothWaysAfterARestart)
{
    const CString file = FromUtf8((folder / "plan.kvd").string());
    dbNexusSettings().setAutoPan(true);
    dbNexusSettings().setAutoZoom(true);
    AddCircles(5);
    Open(meters);
    TestPark::AddLinkTemplate(u"Meters", meters, Split(FromUtf8(GetParam()), u','));
    User().ClickAt(UiGrid::RowHeader(1));
    Answer({u"2-4"});
    Bar().Click(ID_CREATE_LINK);
    Run(u"save " + file);

    Restart();
    Run(u"open " + file);
    Open(meters);
    // Looked up anew, since ids taken before the restart belonged to a drawing that is no longer
    // open.
    const YkDbObjectIdArray linked{Id(2), Id(3), Id(4)};
    Grid().SelectAll();
    Bar().Click(ID_VIEW_LINKED_OBJECTS);
    EXPECT_EQ(ykedSSGetFirst(), linked);
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(1));
    EXPECT_EQ(Document().view().center, (YkGePoint{20, 0}));
    EXPECT_EQ(Document().view().height, 44);

    Run(u"select 3");
    dbNexusSettings().setShowAllRecords(true);
    Bar().Click(ID_VIEW_LINKED_RECORDS);
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1));
    dbNexusSettings().setShowAllRecords(false);
    Bar().Click(ID_VIEW_LINKED_RECORDS);
    EXPECT_EQ(User().ColumnTexts(0), "b");

    CQelQuery query;
    query.InitQelPath(meters);
    query.SetQuerySettings({.indicateObjects = true, .indicateRecords = false});
    for (const auto& [condition, objects] : {std::pair{u"<> 'b'", YkDbObjectIdArray()}, {u"= 'b'", linked}}) {
        // Clears the objects left from the step before, so a selection found after opening comes
        // from this query.
        Run(u"select none");
        query.SetSQLCommand(CString(u"select * from meters where name ") + condition);
        Open(query);
        EXPECT_EQ(ykedSSGetFirst(), objects);
    }
}

// The test splits each value at its commas into key columns, so the last one is a single key of
// two columns.
INSTANTIATE_TEST_SUITE_P(Keys, KeyRoundTrip,
                         testing::Values("price", "ratio", "day", "moment", "serial", "street name,pole"));
