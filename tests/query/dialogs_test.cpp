/*
 * Works the query dialogs as a user would and checks what they store, run and show. A test first
 * queues what it expects through ui, a dialog with the script to run in it, a message or a popup,
 * and then takes the step that brings it up; the starters, such as StartQueryNew, run the scripts
 * while their dialogs are open. Results are read from the stored query "q", from the rows the
 * database returns for its SQL, and from the first column of the data view. The fixture supplies a
 * small SQLite table and the helpers, and a derived fixture repeats one long test on database
 * servers.
 */
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/rows/rows_view.h"
#include "engine/engine.h"
#include "host/api/selection.h"
#include "host/api/variables.h"
#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/entries.h"
#include "query/tabs/tab_base.h"
#include "res/dialogs/column_values.h"
#include "res/dialogs/duplicate_query.h"
#include "res/dialogs/link_select.h"
#include "res/dialogs/new_query.h"
#include "res/dialogs/query_builder_tab.h"
#include "res/dialogs/query_editor.h"
#include "res/dialogs/query_quick_tab.h"
#include "res/dialogs/query_range_tab.h"
#include "res/dialogs/query_sql_tab.h"
#include "res/menus/query.h"
#include "res/toolbars/data_view.h"
#include "shell/controls/grid.h"
#include "shell/settings.h"
#include "support/data_source.h"
#include "support/module_fixture.h"

using testing::ElementsAre;

namespace {

// The values serve both as positions in the tab control and as the type stored with a query, so
// their order has to match the tabs.
enum Tab { kQuick, kRange, kBuilder, kSql };
// Column positions in the grid of the Query Builder, from left to right.
enum GridColumn { kOpening, kField, kOperator, kValue, kClosing, kConnector };

// Each test starts with a connected table Parts and no stored query. A test that needs another
// table assigns a new path to parts, which the helpers read whenever they are called.
class QueryDialogs : public ModuleFixture {
protected:
    QueryDialogs()
    {
        // The data link has to be written before Connect, because the path in parts refers to the
        // database by that link's name.
        source.WriteDataLink(getDbWorkSpaceFilesLocation(), u"shop");
        Connect();
        // The indicator settings are static and outlive a test, so a box that one test unchecked
        // would still be unchecked in the next.
        CJexTabBase::Indicators() = {};
    }

    void Connect() { ASSERT_TRUE(CQelObj::getDb().connectedSession(parts)); }

    // Runs the script on the editor of a new query "q".
    bool NewQuery(UiDriver::Script script) { return NewQuery(std::move(script), parts); }
    bool NewQuery(UiDriver::Script script, const CQelPath& table)
    {
        ui.ExpectDialog(IDD_NEW_QUERY, [](UiWindow& dialog) {
            dialog.SetText(IDC_NEW_QUERY_NAME, u"q");
            dialog.Click(IDOK);
        });
        // Both dialogs are queued before the starter runs, in the order in which they open: first
        // the name, then the editor. The result is that of the starter, which is false when the
        // editor was closed without showing rows.
        ui.ExpectDialog(IDD_QUERY_EDITOR, std::move(script));
        return StartQueryNew(nullptr, table);
    }

    void EditQuery(UiDriver::Script script)
    {
        ui.ExpectDialog(IDD_QUERY_EDITOR, std::move(script));
        // Needs a stored "q", since the pointer is dereferenced without a check.
        EXPECT_TRUE(StartQueryEdit(nullptr, *Stored()));
    }

    void StoreQuery(CStringView sql, const QelQuerySettings& settings)
    {
        CQelQuery query;
        query.InitQelPath(parts);
        query.SetQueryName(u"q");
        query.SetSQLCommand(sql);
        query.SetQuerySettings(settings);
        // Replaces "q" if it exists and adds it otherwise, so a test can call this repeatedly, as
        // the loops over several statements do. A failed assertion leaves only this helper, not
        // the test.
        ASSERT_TRUE(Stored() ? CQelDwgQueries().UpdateQuery(query) : CQelDwgQueries().AddQuery(query));
    }

    static std::shared_ptr<const CQelQuery> Stored() { return CQelDwgQueries().FindQuery(u"q"); }
    // Runs the stored SQL directly on the database, past the data view. Columns are separated by
    // bars and rows by line breaks, as in "3|30\n1|5". A query has to be stored.
    std::string StoredRows() { return source.Run(ToUtf8(Stored()->GetSQLCommand())); }

    // The first column of the data view.
    static std::vector<CString> ShownKeys()
    {
        // Stays empty when no data view is open, so a query that showed nothing fails the
        // comparison instead of crashing the test.
        std::vector<CString> keys;
        if (const CJexDataView* pView = CJexDataViewManager::GetDataView()) {
            const CJexRowsGrid& grid = pView->GetView()->GetGridViewControl();
            for (int row = 0; row < grid.RealRowCount(); ++row)
                keys.push_back(grid.CellText({.row = row, .column = 0}));
        }
        return keys;
    }

    static void FillRow(UiWindow& dialog, int row, CStringView field, CStringView op, CStringView value)
    {
        // A click on a field or operator cell puts the grid's shared combo box there, which is why
        // both choices go through kComboId. The typed value is still being edited when this
        // returns; the next click or command has to take it over.
        dialog.ClickCell(IDC_BUILDER_GRID, row, kField);
        dialog.Select(CJexGrid::kComboId, field);
        dialog.ClickCell(IDC_BUILDER_GRID, row, kOperator);
        dialog.Select(CJexGrid::kComboId, FindOperatorText(op));
        dialog.ClickCell(IDC_BUILDER_GRID, row, kValue);
        dialog.Type(value);
    }

    // Circle n is linked to the part with id n.
    void LinkCirclesToParts()
    {
        CQelCTable table;
        ASSERT_TRUE(table.init(parts));
        ASSERT_TRUE(qelUpiLpnCreate(u"byId", parts, {table.getColList()->front()}));
        // Counted up before use, so the four circles get the keys 1 to 4. A test can therefore
        // read a part's id as the number of its circle.
        std::int64_t id = 0;
        for (const YkDbObjectId circle : AddCircles(4)) {
            CQelLLink link;
            link.init(EQelLinkType::Object);
            link.setDbId(circle);
            link.setKey({CQelObj::getL().getTable(u"byId"), {++id}});
            ASSERT_TRUE(link.make());
        }
    }

    // The rows are chosen for the tests below: one part number with a quote and a semicolon occurs
    // twice, another contains a comma, and name2 stands before name so that a comparison of
    // beginnings would pick the wrong field. The quantities 5, 20, 30 and 40 belong to the ids 1
    // to 4.
    SqliteSource source{R"(
        create table "Parts"(id integer primary key, "Part No" text, name2 text, name text, qty integer, pic blob);
        insert into "Parts" values (1, 'O''Brien;x', '', 'bolt', 5, null), (2, 'a,b', '', 'nut', 20, null),
                                   (3, 'c', '', 'bolt', 30, null), (4, 'O''Brien;x', '', 'pin', 40, null);
        create table other(k integer))"};
    CQelPath parts{u"shop", {}, {}, u"Parts"};
};

TEST_F(QueryDialogs, QuickTabExecutesALookedUpValue)
{
    EXPECT_TRUE(NewQuery([&](UiWindow& dialog) {
        // The blob column pic is not offered, as no condition can be stated on it.
        EXPECT_THAT(dialog.Items(IDC_QUERY_FIELDS), ElementsAre(u"id", u"Part No", u"name2", u"name", u"qty"));
        dialog.Select(IDC_QUERY_FIELDS, u"Part No");
        ui.ExpectDialog(IDD_COLUMN_VALUES,
                        [](UiWindow& values) { values.DoubleClick(IDC_COLUMN_VALUES, u"O'Brien;x"); });
        // The lookup opens its own dialog during this click, so the script for it has to be queued
        // beforehand.
        dialog.Click(IDC_QUERY_LOOK_UP);
        dialog.Click(IDC_QUERY_EXECUTE);
    }));
    EXPECT_THAT(ShownKeys(), ElementsAre(u"1", u"4"));
    // Executing alone stores nothing; the setting that changes this is tested further down.
    EXPECT_FALSE(Stored());

    // The requery has to open with the field and value of the query just run, although none was
    // stored.
    ui.ExpectDialog(IDD_QUERY_EDITOR, [](UiWindow& dialog) {
        EXPECT_THAT(dialog.SelectedItems(IDC_QUERY_FIELDS), ElementsAre(u"Part No"));
        EXPECT_EQ(dialog.Text(IDC_QUERY_VALUE), u"O'Brien;x");
        dialog.Click(IDCANCEL);
    });
    EXPECT_TRUE(StartRequery(nullptr));
}

TEST_F(QueryDialogs, BuilderQuerySurvivesARestart)
{
    NewQuery([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kBuilder);
        FillRow(dialog, 0, u"name", u"=", u"bolt");
        FillRow(dialog, 1, u"qty", u"<", u"10");
        FillRow(dialog, 2, u"qty", u">", u"25");
        // The click turns the connector from And to Or. Together with the group this gives: name
        // is bolt, and qty is below 10 or above 25. Parts 1 and 3 match; without the parentheses
        // part 4 with its 40 would match as well.
        dialog.ClickCell(IDC_BUILDER_GRID, 1, kConnector);
        dialog.ClickCell(IDC_BUILDER_GRID, 1, kOpening);
        dialog.ClickCell(IDC_BUILDER_GRID, 2, kClosing);
        dialog.Drag(IDC_QUERY_FIELDS, u"id", IDC_BUILDER_SHOWN_FIELDS);
        dialog.Drag(IDC_QUERY_FIELDS, u"qty", IDC_BUILDER_SORT_FIELDS);
        // Turns the sort direction of qty to descending, so part 3 with 30 comes before part 1
        // with 5.
        dialog.Click(IDC_BUILDER_DIRECTION);
        dialog.SetChecked(IDC_INDICATE_OBJECTS, false);
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredRows(), "3|30\n1|5");

    const CString file = FromUtf8((folder / "shop.kvd").string());
    Run(u"save " + file);
    // After the restart the criteria can come only from the saved file, and the database has to be
    // connected anew before the editor can open.
    Restart();
    Run(u"open " + file);
    Connect();
    EditQuery([](UiWindow& dialog) {
        // The fourth, empty row is the one that waits for the next condition.
        EXPECT_THAT(dialog.Items(IDC_BUILDER_GRID, kValue), ElementsAre(u"bolt", u"10", u"25", u""));
        EXPECT_THAT(dialog.Items(IDC_BUILDER_GRID, kConnector), ElementsAre(u"And", u"Or", u"", u""));
        EXPECT_THAT(dialog.Items(IDC_BUILDER_SHOWN_FIELDS), ElementsAre(u"id", u"qty"));
        EXPECT_THAT(dialog.Items(IDC_BUILDER_SORT_FIELDS), ElementsAre(u"qty"));
        std::vector<CString> parentheses;
        for (int row = 0; row < 3; ++row)
            parentheses.push_back(GetCellText(dialog.CellText(IDC_BUILDER_GRID, row, kOpening)) +
                                  GetCellText(dialog.CellText(IDC_BUILDER_GRID, row, kClosing)));
        // Reading the statement back gives each condition a pair of its own. The group made by the
        // user is the extra opening one in the second row and the extra closing one in the third.
        EXPECT_THAT(parentheses, ElementsAre(u"()", u"(()", u"())"));
        EXPECT_FALSE(dialog.IsChecked(IDC_INDICATE_OBJECTS));
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"3", u"1"));
}

class QueryDialogsOnAServer : public QueryDialogs, public testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Servers, QueryDialogsOnAServer, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

// MariaDB has no schemas: its table is in the database alone.
TEST_P(QueryDialogsOnAServer, BuilderQueryKeepsSchemaCaseAndTypes)
{
    const bool mariaDb = GetParam() == "MariaDB";
    const std::string table = mariaDb ? "\"Parts\"" : "east.\"Parts\"";
    // The additional tables are decoys. Where there are schemas, another Parts with a different
    // column lies outside the schema east, so a query that lost its schema would hit the wrong
    // table.
    const auto server = MakeServerSource(
        GetParam(), mariaDb ? "create table elsewhere(k int); create table \"Parts\"(id bigint primary key, \"Name\" "
                              "text, ok boolean, price decimal(9,2), at datetime(6))"
                            : "create table \"Parts\"(other int); create table elsewhere(k int); create schema east;"
                              "create table east.\"Parts\"(id bigint primary key, \"Name\" text, ok boolean, price "
                              "numeric(9,2), at timestamp)");
    if (!server)
        GTEST_SKIP() << WhyNoServer(GetParam());
    // The first id is 2^53 + 1, which a double cannot hold: it would become 9007199254740992, the
    // very value that the condition on id excludes. The second row differs in ok, so only that
    // condition removes it.
    server->Run("insert into " + table +
                " values (9007199254740993, 'a,b', true, 1.5, '2024-02-29 10:00'), "
                "(2, 'a,b', false, 1.5, '2024-02-29 10:00')");
    server->WriteDataLink(getDbWorkSpaceFilesLocation(), u"server");
    // The password is made known before Connect, which has no dialog queued to ask for it.
    CQelObj::getDb().rememberLogin(u"server", server->Link().Password());
    parts = CQelPath(u"server", FromUtf8(server->Name()), mariaDb ? u"" : u"east", u"Parts");
    Connect();
    NewQuery([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kBuilder);
        FillRow(dialog, 0, u"ok", u"=", u"1");
        FillRow(dialog, 1, u"price", u"<=", u"1.50");
        // A day without a time means its midnight, so 10:00 on the same day is later and the row
        // matches.
        FillRow(dialog, 2, u"at", u">", u"2024-02-29");
        FillRow(dialog, 3, u"id", u"<>", u"9007199254740992");
        FillRow(dialog, 4, u"Name", u"In", u"'a,b'");
        dialog.Click(IDC_QUERY_STORE);
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        if (mariaDb)
            EXPECT_THAT(dialog.Items(IDC_SQL_TABLES), testing::UnorderedElementsAre(u"Parts", u"elsewhere"));
        else
            EXPECT_THAT(dialog.Items(IDC_SQL_TABLES), ElementsAre(u"Parts"));
        dialog.Click(IDCANCEL);
    });
    EditQuery([](UiWindow& dialog) {
        // Five conditions and the empty row for the next one, which shows that the whole statement
        // could be read back.
        EXPECT_EQ(dialog.RowCount(IDC_BUILDER_GRID), 6);
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"9007199254740993"));
    if (mariaDb)
        return;

    // The SQL tab moves the query to the schema that it names, and the other tabs move it back.
    EditQuery([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        // The names are written in another case than the server keeps them. What is stored has to
        // be the server's spelling, as the next two checks show.
        dialog.SetText(IDC_SQL_TEXT, u"select * from PUBLIC.Elsewhere");
        dialog.Click(IDC_QUERY_STORE);
        EXPECT_EQ(Stored()->getName(kQelSchemaName), u"public");
        EXPECT_EQ(Stored()->getName(kQelTableName), u"elsewhere");
        // The statement has no condition that Quick could take, so the user is asked first, and
        // Yes goes on with an empty tab. The query then belongs to the original table again, where
        // the id 2 exists.
        ui.ExpectMessage(u"empty criteria", IDYES);
        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        dialog.SetText(IDC_QUERY_VALUE, u"2");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"2"));
}

TEST_F(QueryDialogs, BuilderGridIsWorkedByKeyboardAndLookUp)
{
    StoreQuery(u"select * from Parts", {kBuilder});
    EditQuery([&](UiWindow& dialog) {
        FillRow(dialog, 0, u"Part No", u"In", u"c");
        ui.ExpectDialog(IDD_COLUMN_VALUES, [](UiWindow& values) { values.DoubleClick(IDC_COLUMN_VALUES, u"a,b"); });
        // The value looked up is added to the list already typed. It contains a comma, so it gets
        // quotes; otherwise c,a,b would be three items.
        dialog.Click(CJexGrid::kBrowseButtonId);
        dialog.Press(Key::Return); // ends the edit
        dialog.Press(Key::Return); // on to the connector
        // In the connector cell the letter o selects Or, and the x before it changes nothing.
        dialog.Type(u"xo");
        dialog.Press(Key::Return); // on to the next row
        // Chooses qty by its first letter. The row gets no operator, so it is incomplete and does
        // not narrow the result.
        dialog.Type(u"q");
        dialog.Press(Key::Return);
        EXPECT_EQ(dialog.CellText(IDC_BUILDER_GRID, 0, kValue), u"c,'a,b'");
        EXPECT_EQ(dialog.CellText(IDC_BUILDER_GRID, 0, kConnector), u"Or");
        EXPECT_EQ(dialog.CellText(IDC_BUILDER_GRID, 1, kField), u"qty");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"2", u"3"));
}

TEST_F(QueryDialogs, AFailedStoreIsReported)
{
    NewQuery([&](UiWindow& dialog) {
        dialog.SetText(IDC_QUERY_VALUE, u"1");
        // Closing the document while the editor is open leaves the query with no place to be
        // stored in. The retry fails in the same way, hence two messages, and after Cancel the
        // editor is still open and has to be closed.
        ykDocManagerPtr()->closeDocument(Document());
        ui.ExpectMessage(u"could not be stored", IDRETRY);
        ui.ExpectMessage(u"could not be stored", IDCANCEL);
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(QueryDialogs, BuilderListsKeepSortFieldsAmongTheShownOnes)
{
    StoreQuery(u"select id, name, qty from Parts order by name, qty desc, id", {kBuilder});
    EditQuery([&](UiWindow& dialog) {
        // Moves qty to the front of the sort fields; its descending direction moves with it.
        dialog.Drag(IDC_BUILDER_SORT_FIELDS, u"qty", IDC_BUILDER_SORT_FIELDS, 0);
        dialog.Drag(IDC_BUILDER_SHOWN_FIELDS, u"name", IDC_QUERY_FIELDS); // refused
        // Dropping a shown field on the grid removes it. As id is no longer shown, it also leaves
        // the sort fields, which is why ORDER BY names only qty and name below.
        dialog.Drag(IDC_BUILDER_SHOWN_FIELDS, u"id", IDC_BUILDER_GRID);
        dialog.Select(IDC_QUERY_FIELDS, u"id");
        // From id, the letter n moves on to the next field that begins with it, which is name2,
        // and Return adds that to the end of the shown fields.
        dialog.Type(u"n");
        dialog.Press(Key::Return);
        dialog.Click(IDC_QUERY_STORE);
        EXPECT_EQ(Stored()->GetSQLCommand(), u"SELECT name, qty, name2 FROM \"Parts\"\r\n\tORDER BY qty DESC, name");

        dialog.Select(IDC_BUILDER_SHOWN_FIELDS, u"qty");
        // Removing qty from the shown fields takes it out of the sort fields too, so name remains.
        // Removing all of them then empties the sort list as well.
        dialog.Press(Key::Delete);
        EXPECT_THAT(dialog.Items(IDC_BUILDER_SORT_FIELDS), ElementsAre(u"name"));
        ui.ExpectPopup(ID_BUILDER_REMOVE_ALL);
        dialog.RightClickCell(IDC_BUILDER_SHOWN_FIELDS, 0);
        EXPECT_EQ(dialog.RowCount(IDC_BUILDER_SORT_FIELDS), 0);

        // One of the two indicators stays on: switching off the records switches on the objects.
        // Without records there are no columns to show, so that list is disabled.
        dialog.SetChecked(IDC_INDICATE_RECORDS, false);
        EXPECT_TRUE(dialog.IsChecked(IDC_INDICATE_OBJECTS));
        EXPECT_FALSE(dialog.IsEnabled(IDC_BUILDER_SHOWN_FIELDS));
        dialog.SetChecked(IDC_INDICATE_RECORDS, true);
        dialog.Click(IDCANCEL);
    });
}

TEST_F(QueryDialogs, TabsHandTheirCriteriaOn)
{
    NewQuery([&](UiWindow& dialog) {
        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        dialog.Select(IDC_QUERY_OPERATOR, FindOperatorText(u">="));
        // Return moves from the operator on to the value, where the 10 is typed.
        dialog.Press(Key::Return);
        dialog.Type(u"10");
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        dialog.Press(Key::Return); // on to "to", the one that is empty
        dialog.Type(u"30");
        dialog.SelectIndex(IDC_QUERY_TABS, kBuilder);
        // The condition has now gone from Quick through Range and Builder into the SQL text. The
        // pattern leaves the number of blanks open and checks only the group and its two limits.
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_SQL_TEXT)), testing::ContainsRegex("\\( +qty >= 10 +And +qty <= 30 +\\)"));

        dialog.SetText(IDC_SQL_TEXT, u"select 1");
        // With No the SQL tab stays in front, which the visible check button shows. With Yes the
        // Quick tab opens, and it is empty.
        ui.ExpectMessage(u"empty criteria", IDNO);
        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        EXPECT_TRUE(dialog.IsVisible(IDC_QUERY_CHECK_SQL));
        ui.ExpectMessage(u"empty criteria", IDYES);
        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        EXPECT_EQ(dialog.Text(IDC_QUERY_VALUE), u"");
        // Nothing was typed on Quick, so it hands nothing on and the SQL tab still has its own
        // text.
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        EXPECT_EQ(dialog.Text(IDC_SQL_TEXT), u"select 1");
        dialog.Click(IDCANCEL);
    });
}

// Quick and Range take a condition only where they state one that selects the same rows, and otherwise say why they
// start empty: from each other, from a Query Builder or an SQL statement that were handed the condition and not
// changed.
TEST_F(QueryDialogs, ATabTakesOnlyAConditionThatSelectsTheSameRows)
{
    const struct {
        CStringView op;
        CStringView value;
        std::vector<CString> range; // from and to; none when the Range tab cannot state the condition
    } quickCases[] = {
        {u">=", u"20", {u"20", u""}},
        {u"<=", u"20", {u"", u"20"}},
        {u"=", u"20", {u"20", u"20"}},
        {u"<", u"20", {}},
        {u">", u"20", {}},
        {u"<>", u"20", {}},
        {u"In", u"5,20", {}},
        {u"Is Null", u"", {}},
        {u"Like", u"2", {}},
    };
    const struct {
        CStringView from;
        CStringView to;
        CStringView op; // empty when the Quick tab cannot state the range
        CStringView value;
    } rangeCases[] = {
        {u"10", u"", u">=", u"10"},
        {u"", u"30", u"<=", u"30"},
        {u"20", u"20", u"=", u"20"},
        {u"10", u"30", u"", u""},
    };
    NewQuery([&](UiWindow& dialog) {
        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        // Going by way of kRange means straight from Quick to Range. The other two rounds pass
        // through the Query Builder or the SQL tab in between, and the outcome has to be the same.
        for (const Tab via : {kRange, kBuilder, kSql}) {
            for (const auto& [op, value, range] : quickCases) {
                SCOPED_TRACE(ToUtf8(op) + " via " + std::to_string(via));
                dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
                dialog.Select(IDC_QUERY_OPERATOR, FindOperatorText(op));
                // Is Null is the case without a value, and nothing is typed for it.
                if (!value.empty())
                    dialog.SetText(IDC_QUERY_VALUE, value);
                if (via != kRange)
                    dialog.SelectIndex(IDC_QUERY_TABS, via);
                dialog.SelectIndex(IDC_QUERY_TABS, kRange);
                EXPECT_THAT(dialog.SelectedItems(IDC_QUERY_FIELDS), ElementsAre(u"qty"));
                // Where the condition cannot be stated as a range, both limits are empty and the
                // hint is visible. A limit filled in together with the hint, or an empty tab
                // without it, fails here.
                EXPECT_EQ(std::vector({dialog.Text(IDC_RANGE_FROM), dialog.Text(IDC_RANGE_TO)}),
                          range.empty() ? std::vector<CString>(2) : range);
                EXPECT_EQ(dialog.IsVisible(IDC_QUERY_NOT_TAKEN), range.empty());
                if (range.empty()) {
                    // The hint has to name the condition that was left behind, with the operator
                    // as a word of the list, such as "qty <>".
                    EXPECT_THAT(ToUtf8(dialog.Text(IDC_QUERY_NOT_TAKEN)),
                                testing::HasSubstr(" tab, qty " + ToUtf8(OperatorWord(FindOperatorText(op)))));
                }
            }
        }
        for (const auto& [from, to, op, value] : rangeCases) {
            SCOPED_TRACE(ToUtf8(CString(from) + u".." + CString(to)));
            dialog.SetText(IDC_RANGE_FROM, from);
            dialog.SetText(IDC_RANGE_TO, to);
            // Typing a limit makes the hint from the last round disappear.
            EXPECT_FALSE(dialog.IsVisible(IDC_QUERY_NOT_TAKEN));
            dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
            EXPECT_EQ(dialog.Text(IDC_QUERY_VALUE), value);
            if (op.empty())
                EXPECT_EQ(dialog.Text(IDC_QUERY_NOT_TAKEN),
                          u"This tab cannot state the condition of the Range Query tab, qty >= 10 And qty <= 30, so it "
                          u"starts empty.");
            else
                EXPECT_EQ(OperatorWord(dialog.Text(IDC_QUERY_OPERATOR)), op);
            // Each round starts on the Range tab, so the loop goes back to it.
            dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        }
        // Equal limits become the operator "=", and running that on Quick finds the single part
        // with 20.
        dialog.SetText(IDC_RANGE_FROM, u"20");
        dialog.SetText(IDC_RANGE_TO, u"20");
        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"2"));
}

// A limit left empty leaves its end of the range open. A value left empty is none, and a tab on which nothing is
// typed hands nothing on.
TEST_F(QueryDialogs, WhatIsLeftEmptyIsNoCriterion)
{
    NewQuery([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        dialog.SelectIndex(IDC_QUERY_TABS, kBuilder);
        // The Query Builder shows only its empty row: a Range tab that was merely opened hands
        // over no field either.
        EXPECT_THAT(dialog.Items(IDC_BUILDER_GRID, kField), ElementsAre(u""));
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        EXPECT_EQ(dialog.Text(IDC_SQL_TEXT), u"SELECT * FROM \"Parts\"");
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        ui.ExpectMessage(u"Type a lower limit, an upper limit or both for the field id");
        dialog.Click(IDC_QUERY_EXECUTE);
        EXPECT_EQ(ui.MessageTitles().back(), u"dbNexus"); // a hint, no failure of SQL

        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        for (const Tab tab : {kQuick, kBuilder}) {
            if (tab == kBuilder) {
                // The first round is already on the Quick tab. In the second, the row has a field
                // and an operator but no value; it counts as a condition, so the missing value is
                // reported instead of the row being skipped.
                dialog.SelectIndex(IDC_QUERY_TABS, kBuilder);
                FillRow(dialog, 0, u"qty", u">", u"");
            }
            ui.ExpectMessage(u"qty needs a value to compare with. Type one, or choose the operator Is Null");
            dialog.Click(IDC_QUERY_STORE);
        }
        EXPECT_FALSE(Stored());

        // The unfinished condition of the Query Builder cannot be taken over, so the change of
        // tabs asks first.
        ui.ExpectMessage(u"empty criteria", IDYES);
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        dialog.SetText(IDC_RANGE_TO, u"20");
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_SQL_TEXT)), testing::EndsWith("WHERE (qty <= 20)"));
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"1", u"2"));
}

// Storing without a change keeps the text as it was, and "*" keeps meaning every column, also those added later.
TEST_F(QueryDialogs, AQueryThatWasNotChangedIsStoredAsItWas)
{
    // The statements are written in a way that the builders would not write them, in lower case,
    // with a semicolon or without quotes around the table. If an unchanged query were built anew,
    // the text would therefore differ.
    const std::pair<Tab, CString> queries[] = {
        {kQuick, u"select * from Parts where qty >= 20"},
        {kRange, u"select * from Parts where qty <= 20"},
        {kBuilder, u"select * from parts where (name = 'bolt') and qty > 20"},
        {kSql, u"select name from Parts;"},
    };
    for (const auto& [tab, sql] : queries) {
        SCOPED_TRACE(ToUtf8(sql));
        StoreQuery(sql, {tab});
        EditQuery([&](UiWindow& dialog) {
            // One control of each tab, indexed by Tab. Its visibility shows that the query opened
            // on the tab it was stored with.
            const int controlOfTab[] = {IDC_QUERY_VALUE, IDC_RANGE_TO, IDC_BUILDER_GRID, IDC_SQL_TEXT};
            EXPECT_TRUE(dialog.IsVisible(controlOfTab[tab]));
            dialog.Click(IDC_QUERY_STORE);
            dialog.Click(IDCANCEL);
        });
        EXPECT_EQ(Stored()->GetSQLCommand(), sql);
    }

    source.Run("alter table Parts add column colour text");
    StoreQuery(queries[1].second, {kRange});
    EditQuery([](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_RANGE_FROM), u"");
        EXPECT_EQ(dialog.Text(IDC_RANGE_TO), u"20");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    // Six columns from the fixture and the one just added. A stored list of the names would still
    // give six.
    EXPECT_EQ(CJexDataViewManager::GetDataView()->GetView()->GetGridViewControl().GetColCount(), 7);

    StoreQuery(queries[2].second, {kBuilder});
    EditQuery([](UiWindow& dialog) {
        // An empty list means every column. Dragging one field into it is a change, so the
        // statement is built again and names id alone; of the parts called bolt only number 3 has
        // more than 20.
        EXPECT_EQ(dialog.RowCount(IDC_BUILDER_SHOWN_FIELDS), 0);
        dialog.Drag(IDC_QUERY_FIELDS, u"id", IDC_BUILDER_SHOWN_FIELDS);
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(StoredRows(), "3");
}

TEST_F(QueryDialogs, ARefusedValueNeitherRunsNorIsStored)
{
    const CString sql = u"select * from Parts where qty = 5";
    StoreQuery(sql, {kQuick});
    EditQuery([&](UiWindow& dialog) {
        dialog.SetText(IDC_QUERY_VALUE, u"abc");
        // Both buttons have to refuse the value, and both have to put the focus back on it, ready
        // for correction.
        for (const int button : {IDC_QUERY_EXECUTE, IDC_QUERY_STORE}) {
            ui.ExpectMessage(u"qty cannot hold the value \"abc\"");
            dialog.Click(button);
            EXPECT_EQ(dialog.FocusedId(), IDC_QUERY_VALUE);
        }
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(Stored()->GetSQLCommand(), sql);
}

TEST_F(QueryDialogs, CriteriaThatTheDatabaseRefusesAreNotStored)
{
    const CString sql = u"select * from Parts where qty = 5";
    StoreQuery(sql, {kBuilder});
    EditQuery([&](UiWindow& dialog) {
        // The closing parenthesis sits in a row without a condition, which is left out of the
        // statement. The opening one would then have no partner in the SQL, and the database
        // answers that the input is incomplete.
        dialog.ClickCell(IDC_BUILDER_GRID, 0, kOpening);
        dialog.ClickCell(IDC_BUILDER_GRID, 1, kClosing); // in the row without a condition
        ui.ExpectMessage(u"incomplete");
        dialog.Click(IDC_QUERY_STORE);
        dialog.SelectIndex(IDC_QUERY_TABS, kSql);
        dialog.SetText(IDC_SQL_TEXT, u"select * from Parts where");
        ui.ExpectMessage(u"incomplete");
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
    // Neither attempt may have touched the stored query.
    EXPECT_EQ(Stored()->GetSQLCommand(), sql);
}

TEST_F(QueryDialogs, AFieldIsNotTakenForOneWhoseNameItBegins)
{
    for (const Tab tab : {kQuick, kRange}) {
        // The field list has name2 before name, so a search that accepts a matching beginning
        // would end at the wrong field. Only part 4 has a name from 'pin' onwards.
        StoreQuery(u"select * from Parts where name >= 'pin'", {tab});
        EditQuery([](UiWindow& dialog) {
            EXPECT_THAT(dialog.SelectedItems(IDC_QUERY_FIELDS), ElementsAre(u"name"));
            dialog.Click(IDC_QUERY_EXECUTE);
        });
        EXPECT_THAT(ShownKeys(), ElementsAre(u"4"));
    }
}

TEST_F(QueryDialogs, ExecutingCanStoreAQueryThatStartedWithoutATable)
{
    // With this setting on, executing stores the query as well, without a click on the store
    // button.
    dbNexusSettings().setOn(CQelDbNexusSettings::kAutoStoreQuery, true);
    parts = CQelPath(u"shop", {}, {}, {});
    NewQuery([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kQuick);
        // A path without a table gives Quick no fields to offer, so the editor stays on the SQL
        // text.
        EXPECT_TRUE(dialog.IsVisible(IDC_SQL_TEXT));
        dialog.SetText(IDC_SQL_TEXT, u"select 6 * 7");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_THAT(ShownKeys(), ElementsAre(u"42"));
    ASSERT_TRUE(Stored());
    EXPECT_EQ(Stored()->getName(kQelTableName), u"");

    EditQuery([](UiWindow& dialog) {
        // The statement now names a table, in another case. The stored path takes the spelling of
        // the database, and its dots enclose the catalog and the schema, both empty here. The list
        // still has one query, so it was updated and not added again.
        dialog.SetText(IDC_SQL_TEXT, u"select id from main.PARTS where qty = 5");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    EXPECT_EQ(CQelDwgQueries().getList().size(), 1U);
    EXPECT_EQ(Stored()->getPath(kQelTableName), u"shop...Parts");
}

TEST_F(QueryDialogs, WhatItsTabCannotShowOpensOnTheSqlTab)
{
    // The first statement has two conditions where Quick holds one, and the second selects
    // nothing. Both were stored as Quick queries and have to open with their text unchanged on the
    // SQL tab.
    for (const CString sql : {u"select * from Parts where qty = 5 or qty = 6", u"update Parts set name = 'a;b'"}) {
        StoreQuery(sql, {kQuick});
        EditQuery([&](UiWindow& dialog) {
            EXPECT_EQ(dialog.Text(IDC_SQL_TEXT), sql);
            dialog.Click(IDCANCEL);
        });
    }
    EditQuery([&](UiWindow& dialog) {
        // The UPDATE stored last runs here and changes all four rows, which is the number the
        // message has to contain.
        ui.ExpectMessage(u"4");
        dialog.Click(IDC_QUERY_EXECUTE);
        dialog.Click(IDCANCEL); // no rows were shown, so the editor is still open
    });
    EXPECT_EQ(source.Run("select distinct name from Parts"), "a;b");
}

// The first Enter in a value runs the query, as the default button does, also with the upper limit left open.
TEST_F(QueryDialogs, EnterInTheLastValueRunsTheQuery)
{
    struct Case {
        Tab tab;
        std::vector<std::pair<int, CStringView>> values; // the last one has the caret
        std::vector<CString> shown;
    };
    const Case cases[] = {
        {kQuick, {{IDC_QUERY_VALUE, u"20"}}, {u"2"}},
        {kRange, {{IDC_RANGE_FROM, u"20"}, {IDC_RANGE_TO, u"30"}}, {u"2", u"3"}},
        {kRange, {{IDC_RANGE_FROM, u"30"}}, {u"3", u"4"}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.tab);
        CJexDataViewManager::Commit();
        EXPECT_TRUE(NewQuery([&](UiWindow& dialog) {
            dialog.SelectIndex(IDC_QUERY_TABS, each.tab);
            dialog.Select(IDC_QUERY_FIELDS, u"qty");
            for (const auto& [id, value] : each.values)
                dialog.SetText(id, value);
            // Return acts on the control that has the focus, and SetText is not relied on to move
            // it.
            dialog.Focus(each.values.back().first);
            dialog.Press(Key::Return);
        }));
        EXPECT_EQ(ShownKeys(), each.shown);
    }
}

// SQLite keeps dates as texts of several forms; a criterion on a date finds the day in each of them.
TEST_F(QueryDialogs, ADateCriterionFindsItsDaysWhateverFormTheyAreKeptIn)
{
    // The same kind of day is kept with a time, with a T before the time, and alone; 'soon' is no
    // date at all and may not turn up in any result.
    source.Run("create table orders (id integer primary key, made datetime); insert into orders values "
               "(10248, '1996-07-04 00:00:00.000'), (10249, '1996-07-05T08:00'), (10253, '1996-07-10 00:00:00.000'),"
               "(10254, '1996-07-11'), (1, 'soon')");
    // The upper limit has to include its whole day. Compared as texts, '1996-07-10 00:00:00.000'
    // would sort behind '1996-07-10' and number 10253 would be lost.
    const std::pair<std::vector<std::pair<int, CStringView>>, std::vector<CString>> cases[] = {
        {{{IDC_QUERY_VALUE, u"1996-07-04"}}, {u"10248"}},
        {{{IDC_RANGE_FROM, u"1996-07-04"}, {IDC_RANGE_TO, u"1996-07-10"}}, {u"10248", u"10249", u"10253"}},
    };
    for (const auto& [values, shown] : cases) {
        CJexDataViewManager::Commit();
        EXPECT_TRUE(NewQuery(
            [&](UiWindow& dialog) {
                // The number of values decides the tab: one is a Quick criterion, two are the
                // limits of a range.
                dialog.SelectIndex(IDC_QUERY_TABS, values.size() == 1 ? kQuick : kRange);
                dialog.Select(IDC_QUERY_FIELDS, u"made");
                for (const auto& [id, value] : values)
                    dialog.SetText(id, value);
                dialog.Focus(values.back().first);
                dialog.Press(Key::Return);
            },
            CQelPath(u"shop", {}, {}, u"orders")));
        EXPECT_EQ(ShownKeys(), shown);
    }
}

TEST_F(QueryDialogs, SqlTabComposesChecksAndMovesTheQueryToItsTable)
{
    StoreQuery(u"select 1", {kSql});
    EditQuery([&](UiWindow& dialog) {
        // The empty statement between the two semicolons counts, so the faulty one is the third,
        // the number expected in the message.
        dialog.SetText(IDC_SQL_TEXT, u"select 1;; select nothing");
        ui.ExpectMessage(u"3");
        dialog.Click(IDC_QUERY_CHECK_SQL);

        dialog.SetText(IDC_SQL_TEXT, u"");
        // Each step adds one part to the empty text: the table gives SELECT * FROM other, the
        // field adds WHERE k, and Return in the value field adds = 7. The focus is then in the
        // text, where the second Return is an ordinary line break.
        dialog.Drag(IDC_SQL_TABLES, u"other", IDC_SQL_TEXT);
        dialog.DoubleClick(IDC_QUERY_FIELDS, u"k");
        dialog.SetText(IDC_QUERY_VALUE, u"7");
        dialog.Press(Key::Return);
        dialog.Press(Key::Return);
        EXPECT_EQ(dialog.Text(IDC_SQL_TEXT), u"SELECT * FROM other  WHERE k = 7\n");
        ui.ExpectMessage(u"correct");
        dialog.Click(IDC_QUERY_CHECK_SQL);
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
    // The query was stored without a table; the statement that was composed moves it to other.
    EXPECT_EQ(Stored()->getName(kQelTableName), u"other");
}

TEST_F(QueryDialogs, ATakenNameIsNoticedBehindItsEscapes)
{
    StoreQuery(u"select 1", {kSql});
    ui.ExpectDialog(IDD_NEW_QUERY, [&](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_NEW_QUERY_NAME), u"PartsQuery1");
        EXPECT_EQ(dialog.Text(IDC_NEW_QUERY_NAME_HINT), u"");
        // A name with a semicolon is not allowed, so OK is disabled and the hint lists the
        // characters concerned. They are separated by no-break spaces, which a comparison with
        // plain blanks would miss.
        dialog.SetText(IDC_NEW_QUERY_NAME, u"a;b");
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_NEW_QUERY_NAME_HINT)), testing::HasSubstr(";\u00a0?\u00a0*"));
        // The escape stands for the letter q, the name already taken. It is valid as a name, so
        // there is no hint, and the clash is noticed only on OK.
        dialog.SetText(IDC_NEW_QUERY_NAME, u"\\U+0071");
        EXPECT_EQ(dialog.Text(IDC_NEW_QUERY_NAME_HINT), u"");
        // Cancel in the question leads back to the name dialog, so OK can be clicked there once
        // more; the second answer accepts the name.
        for (const int answer : {IDCANCEL, IDOK}) {
            ui.ExpectDialog(IDD_DUPLICATE_QUERY, [answer](UiWindow& question) { question.Click(answer); });
            dialog.Click(IDOK);
        }
    });
    ui.ExpectDialog(IDD_QUERY_EDITOR, [](UiWindow& dialog) {
        dialog.SetText(IDC_QUERY_VALUE, u"1");
        dialog.Click(IDC_QUERY_STORE);
        dialog.Click(IDCANCEL);
    });
    // The editor was left with Cancel after storing and no rows were shown, so the result is
    // false. The old query is replaced: there is still one, and its type has changed from the SQL
    // tab to Quick.
    EXPECT_FALSE(StartQueryNew(nullptr, parts));
    EXPECT_EQ(CQelDwgQueries().getList().size(), 1U);
    EXPECT_EQ(Stored()->GetQueryType(), kQuick);
}

TEST_F(QueryDialogs, StartersSayWhatIsMissing)
{
    // No message is queued for the first two starters, which simply return false, while the other
    // two say what is missing.
    EXPECT_FALSE(StartRequery(nullptr));
    EXPECT_FALSE(StartQueryEdit(nullptr, parts));
    ui.ExpectMessage(u"no link template");
    EXPECT_FALSE(StartLinkSelect(nullptr));
    ui.ExpectMessage(u"not connected");
    EXPECT_FALSE(StartQueryNew(nullptr, CQelPath(u"elsewhere", {}, {}, u"t")));
}

TEST_F(QueryDialogs, LinkSelectCombinesStepsAndResumes)
{
    LinkCirclesToParts();
    ui.ExpectDialog(IDD_LINK_SELECT, [&](UiWindow& dialog) {
        // Nothing is selected yet, so closing reports that and leaves the dialog open for the
        // steps that follow.
        ui.ExpectMessage(u"No rows");
        dialog.Click(IDC_LINK_SELECT_CLOSE);

        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        dialog.Select(IDC_QUERY_OPERATOR, FindOperatorText(u">"));
        dialog.SetText(IDC_QUERY_VALUE, u"10");
        dialog.Click(IDC_LINK_SELECT_EXECUTE);
        // The parts 2, 3 and 4 have more than 10.
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OBJECT_COUNT), u"3");

        dialog.Select(IDC_LINK_SELECT_OPERATION, u"Take the new objects from the selection");
        dialog.Click(IDC_LINK_SELECT_BY_PICKING);
        // Picks circles 1 and 3. Taking them from 2, 3 and 4 leaves 2 and 4; circle 1 was not
        // selected and has no effect.
        Answer({u"1,3"});
        dialog.Click(IDC_LINK_SELECT_EXECUTE);
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_LINK_COUNT), u"2");
        dialog.Click(IDC_LINK_SELECT_CLOSE);
    });
    EXPECT_TRUE(StartLinkSelect(nullptr));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(2), Id(4)));
    EXPECT_THAT(ShownKeys(), ElementsAre(u"2", u"4"));

    // Queued for the requery button of the data view further down, which opens the dialog again
    // with the last result, two objects, and the last query.
    ui.ExpectDialog(IDD_LINK_SELECT, [&](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OBJECT_COUNT), u"2");
        dialog.Click(IDC_LINK_SELECT_BY_QUERY);
        EXPECT_EQ(dialog.Text(IDC_QUERY_VALUE), u"10");
        dialog.Select(IDC_LINK_SELECT_TEMPLATE, u"<All link templates>");
        EXPECT_FALSE(dialog.IsEnabled(IDC_INDICATE_RECORDS));
        dialog.Select(IDC_LINK_SELECT_OPERATION, u"Take the selection from the new objects");
        // The query finds 2, 3 and 4 again. This operation subtracts the other way round, the
        // selected 2 and 4 from the new objects, which leaves 3.
        dialog.Click(IDC_LINK_SELECT_EXECUTE);
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OBJECT_COUNT), u"1");
        // The dialog still closes after the message, but the stored criterion remains qty > 10, as
        // the check behind the requery shows.
        dialog.SetText(IDC_QUERY_VALUE, u"abc"); // is not kept
        ui.ExpectMessage(u"qty cannot hold the value \"abc\"");
        dialog.Click(IDC_LINK_SELECT_CLOSE);
    });
    UiWindow(*CJexDataViewManager::GetDataView()).Click(ID_REQUERY);
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(3)));
    EXPECT_EQ(CJexDataViewManager::GetQueryInfo().m_nCount1, 1);
    EXPECT_THAT(ToUtf8(CJexDataViewManager::GetQueryInfo().m_pQuery->GetSQLCommand()), testing::EndsWith("qty > 10"));

    // Objects that are selected beforehand are the selection to start from.
    ui.ExpectDialog(IDD_LINK_SELECT, [&](UiWindow& dialog) {
        // The circle selected by the last run is found at the start, so the dialog proposes to
        // narrow the selection. After clearing there is nothing to combine with, and it proposes a
        // plain selection.
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OPERATION), u"Keep what is in both");
        dialog.Click(IDC_LINK_SELECT_CLEAR);
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OPERATION), u"Select the new objects");
        dialog.SetChecked(IDC_INDICATE_RECORDS, true);
        dialog.Click(IDCANCEL);
    });
    EXPECT_FALSE(StartLinkSelect(nullptr));
}

// Link select has the same Range tab: one limit is enough, and leaving with nothing typed says nothing.
TEST_F(QueryDialogs, LinkSelectTakesARangeWithOneLimit)
{
    LinkCirclesToParts();
    ui.ExpectDialog(IDD_LINK_SELECT, [&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_QUERY_TABS, kRange);
        // Executing without a limit is reported, in contrast to closing with the limits empty at
        // the end of this script.
        ui.ExpectMessage(u"Type a lower limit, an upper limit or both");
        dialog.Click(IDC_LINK_SELECT_EXECUTE);
        dialog.Select(IDC_QUERY_FIELDS, u"qty");
        dialog.SetText(IDC_RANGE_TO, u"20");
        dialog.Click(IDC_LINK_SELECT_EXECUTE);
        EXPECT_EQ(dialog.Text(IDC_LINK_SELECT_OBJECT_COUNT), u"2");
        // The limit is emptied after the run. Closing then has no new criterion to take, so the
        // executed one stays with the data view and the circles 1 and 2 stay selected.
        dialog.SetText(IDC_RANGE_TO, u"");
        dialog.Click(IDC_LINK_SELECT_CLOSE);
    });
    EXPECT_TRUE(StartLinkSelect(nullptr));
    EXPECT_THAT(ykedSSGetFirst(), ElementsAre(Id(1), Id(2)));
    EXPECT_THAT(ToUtf8(CJexDataViewManager::GetQueryInfo().m_pQuery->GetSQLCommand()),
                testing::EndsWith("(qty <= 20)"));
}

} // namespace
