/*
 * Runs tables, SQL statements and link filters through a query executor and checks the rows shown,
 * the counters, the messages and what the database holds. The fixture connects a small tree table,
 * and its Execute makes a fresh executor for each run, starts it and pumps the messages that
 * follow. Rows are then read from the recordset of the data view, which outlives the executor that
 * filled it and is shared by successive runs. Because of that, pending edits in the shown rows are
 * committed before the next statement runs. Cancelling has a different effect before the new rows
 * are open than after.
 */
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/query_executor.h"
#include "dataview/records/recordset.h"
#include "dataview/rows/rows_doc.h"
#include "dataview/rows/rows_view.h"
#include "engine/engine.h"
#include "host/api/selection.h"
#include "res/dialogs/execution.h"
#include "sqlsupport/sql_fixture.h"
#include "support/data_source.h"
#include "support/engine_park.h"
#include "support/grid_driver.h"
#include "support/module_fixture.h"

using testing::UnorderedElementsAre;

class Executor : public ModuleFixture {
protected:
    Executor()
    {
        source.WriteDataLink(QelDataLinkPath(u"park")->parent_path(), u"park");
        // Runs need a session that is already connected, since the executor reports kNoSession for
        // one that is not there.
        EXPECT_NE(CQelObj::getDb().connectedSession(trees), nullptr);
    }

    // The path of trees serves to pick the session. What is run is the text alone.
    CQelQuery Query(CStringView sql) const
    {
        CQelQuery query;
        query.InitQelPath(trees);
        query.SetSQLCommand(sql);
        return query;
    }
    bool Execute(const CQelPath& path, const CQelLLinkSel* pLinks = nullptr)
    {
        // A new executor starts with its counters at zero, so after the call they describe the
        // last run only. It stays in the fixture so that tests can read them.
        executor.emplace();
        executor->m_fExecInScript = inScript;
        executor->init(&path, true, false, pLinks);
        executor->Execute(eQueryInfoState::Table);
        ui.Pump();
        return executor->Succeeded();
    }
    // Needs an open data view, as nothing here checks for null.
    static CJexRecordset& Shown()
    {
        return *CJexDataViewManager::GetDataView()->GetView()->GetDocument().GetRecordset();
    }
    static CString ShownColumn(int field)
    {
        std::vector<CString> texts;
        // The recordset counts rows from 1 and MoveTo returns false behind the last one, which
        // ends the loop. A NULL gives an empty text, so a column can read "12.5,,7".
        for (int row = 1; Shown().MoveTo(row); ++row)
            texts.push_back(Shown().GetFieldText(field));
        return Join(texts, u",");
    }
    // Links the object through the template "by_<column>", which is made on first use.
    void Link(YkDbObjectId object, const CString& column, const QorValue& value)
    {
        const CString name = u"by_" + column;
        // Every column but id gets a text key, so a height is passed as u"12.5" and not as a
        // number.
        const DBCOLUMNINFO info{.name = column, .wType = column == u"id" ? DBTYPE_I8 : DBTYPE_WSTR};
        ASSERT_TRUE(qelUpiLpnDsc(name) || qelUpiLpnCreate(name, trees, {CQelColDsc(info)}));
        CQelLLink link;
        link.setDbId(object);
        link.setKey(CQelLKey(qelUpiLpnDsc(name), {value}));
        ASSERT_TRUE(link.make());
    }

    SqliteSource source{kTreeTable};
    const CQelPath trees{u"park", {}, {}, u"tree"};
    bool inScript = false;
    std::optional<CJexQueryExecutor> executor;
};

TEST_F(Executor, ATableNameIsOnlyEverAName)
{
    // A doubled quote inside a quoted SQL name stands for one, so the table is called Order
    // "Details". The executor has to double the quotes again when it builds its statement.
    source.Run(R"(create table "Order ""Details""" (item); insert into "Order ""Details""" values ('rake'))");
    ASSERT_TRUE(Execute(trees.withName(kQelTableName, u"Order \"Details\"")));
    EXPECT_EQ(ShownColumn(0), u"rake");

    ui.ExpectMessage(u"no such table");
    // The whole text is looked up as one name. If it were put into the SQL unquoted, the part
    // behind the semicolon would drop the table.
    EXPECT_FALSE(Execute(trees.withName(kQelTableName, u"tree; drop table tree")));
    EXPECT_EQ(source.Run("select count(*) from tree"), "3");
}

TEST_F(Executor, StatementsAreCommittedAndCountedUpToTheFirstFailure)
{
    // The update changes 3 rows and the delete 1, which makes 4. The semicolon inside 'a;b' does
    // not split the statement, and the empty one between the two is not counted.
    ui.ExpectMessage(u"executed: 2\nRows affected: 4");
    EXPECT_TRUE(Execute(Query(u"update tree set name = 'a;b'; ;delete from tree where id = 2;")));
    EXPECT_EQ(source.Run("select id, name from tree"), "1|a;b\n3|a;b");

    ui.ExpectMessage(u"UNIQUE constraint failed");
    ui.ExpectMessage(u"executed: 1\nStatements failed: 1\nRows affected: 2");
    // Two rows cannot both get key 5, so the second statement fails and the delete is not reached.
    // The first one stays committed with its 2 rows.
    EXPECT_FALSE(Execute(Query(u"update tree set name = 'c'; update tree set id = 5; delete from tree")));
    EXPECT_EQ(source.Run("select id, name from tree"), "1|c\n3|c");
}

TEST_F(Executor, AScriptGetsFailuresAsResultsAndNoMessage)
{
    inScript = true;
    // With the deferred key, deleting from tree is accepted at first and refused when it is
    // committed, which is a later point of failure than the syntax error in the same loop.
    source.Run("create table nest (tree references tree deferrable initially deferred); insert into nest values (1)");
    for (const auto* sql : {u"selec 1", u"delete from tree", u"pragma table_info(tree)"}) {
        EXPECT_FALSE(Execute(Query(sql))) << ToUtf8(sql);
        EXPECT_EQ(std::tuple(executor->m_nExecuted, executor->m_nErrors, executor->m_nRowsAffected),
                  std::tuple(0, 1, 0));
    }
    CQelDbSession& session = *CQelObj::getDb().getSession(trees);
    // The refused commit must be rolled back, or the session would remain in a transaction that
    // later runs inherit.
    EXPECT_FALSE(session.getQorSession()->InTransaction());

    // An empty statement and a comment leave nothing to execute, which has its own state and is
    // not counted as success.
    EXPECT_FALSE(Execute(Query(u" ; -- nothing")));
    EXPECT_EQ(executor->m_nErrorState, CJexQueryExecutor::kNothingToRun);
    EXPECT_FALSE(Execute(trees.withName(kQelEnvName, u"garden")));
    EXPECT_EQ(executor->m_nErrorState, CJexQueryExecutor::kNoSession);
    session.disconnect();
    EXPECT_FALSE(Execute(trees));
}

TEST_F(Executor, ADialogFormSaysWhyThereIsNothingToShow)
{
    ui.ExpectMessage(u"not connected");
    ShowInDataView(trees.withName(kQelEnvName, u"garden"), true);
    ui.ExpectMessage(u"nothing to run");
    ShowInDataView(Query(u" ; "), true);
    // Neither attempt may leave an empty data view behind.
    EXPECT_EQ(CJexDataViewManager::GetDataView(), nullptr);
}

TEST_F(Executor, TheShownEditsAreCommittedBeforeTheNextRowsAreRead)
{
    ASSERT_TRUE(Execute(trees));
    // DeleteRow counts from 1, so this removes ash. The deletion is still pending when the next
    // query starts, and without the commit in between that query could count 3 rows again.
    ASSERT_TRUE(Shown().DeleteRow(3));
    ASSERT_TRUE(Execute(Query(u"select name from tree")));
    EXPECT_EQ(Shown().GetKnownRowCount(), 2);
    EXPECT_EQ(source.Run("select count(*) from tree"), "2");
}

TEST_F(Executor, ASlowStatementIsCancelledWithoutAMessage)
{
    // The handler is set before the run because the dialog appears while the statement is running.
    // The cancel also stops the delete behind it, and a cancelled statement counts neither as
    // executed nor as failed.
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Click(IDC_EXECUTION_CANCEL); });
    Execute(Query(CString(kEndlessQuery) + u"; delete from tree"));
    EXPECT_EQ(executor->m_nExecuted + executor->m_nErrors, 0);

    // Closing the dialog means the same as its cancel button.
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Close(); });
    Execute(Query(u"update tree set height = (" + CString(kEndlessQuery) + u")"));
    EXPECT_EQ(executor->m_nExecuted + executor->m_nErrors, 0);

    ASSERT_TRUE(Execute(trees));
    // All heights are as they were, so the cancelled update left nothing and the delete did not
    // run.
    EXPECT_EQ(ShownColumn(2), u"12.5,,7");
}

// The rows shown stay until the next ones are open. Their edits are committed first all the same, and then there is
// nothing left to commit or restore.
TEST_F(Executor, AnOpenThatIsCancelledLeavesTheShownRowsShown)
{
    ASSERT_TRUE(Execute(trees));
    CJexDataView& view = *CJexDataViewManager::GetDataView();
    CJexRowsGrid& grid = view.GetView()->GetGridViewControl();
    // The grid counts rows from 0 and the recordset from 1: this edits elm, and DeleteRow(3) below
    // removes ash.
    UiGrid(grid).TypeInto(1, 1, u"fir");
    UiGrid(grid).Press(Key::Down);
    ASSERT_THAT(grid.ModifiedRows().Rows(), testing::ElementsAre(1));
    ASSERT_TRUE(Shown().DeleteRow(3));

    // Painting now gives the cells the text that the callback then compares, at a time when the
    // rows themselves must not be read.
    UiGrid(grid).Paint();
    ui.ExpectDialog(IDD_EXECUTION, [&grid](UiWindow& dialog) {
        EXPECT_EQ(grid.CellText({0, 1}), u"oak"); // as painted last, since nothing reads the rows meanwhile
        dialog.Click(IDC_EXECUTION_CANCEL);
    });
    Execute(Query(kEndlessQuery));
    ui.Pump();
    ASSERT_TRUE(view.IsWindowVisible());
    ASSERT_TRUE(view.CanExecuteCommand());
    EXPECT_EQ(ShownColumn(1), u"oak,fir");
    EXPECT_EQ(grid.CellText({1, 1}), u"fir");
    EXPECT_EQ(source.Run("select name from tree"), "oak\nfir");
    // The commit also has to clear the signs of editing, or the view would offer to commit or
    // restore what is already stored.
    EXPECT_TRUE(grid.ModifiedRows().IsEmpty());
    EXPECT_FALSE(grid.GridHeaderModified());
    EXPECT_FALSE(view.GetView()->Editor().IsModified());

    // The rows are still good for use: another deletion is taken and committed by the next run, as
    // before the cancel.
    ASSERT_TRUE(Shown().DeleteRow(2));
    ASSERT_TRUE(Execute(trees));
    EXPECT_EQ(source.Run("select name from tree"), "oak");
}

// The keys come at once, and then each row's value takes its while.
TEST_F(Executor, ReadingTheRowsCanBeCancelledToo)
{
    // The value is a subquery that counts to 3000000 for each row, while the keys alone need none
    // of it. The cancel therefore falls after the open, in reading the values.
    const CString slow =
        u"select id, (with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000000) "
        u"select max(i) + id from n) as slow from tree";
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Click(IDC_EXECUTION_CANCEL); });
    Execute(Query(slow));
    ui.Pump();
    // The new rows had replaced the old ones before the cancel, so there is nothing to go back to,
    // and the view is hidden instead of shown half filled.
    EXPECT_FALSE(CJexDataViewManager::GetDataView()->IsWindowVisible());

    ASSERT_TRUE(Execute(trees));
    EXPECT_EQ(ShownColumn(2), u"12.5,,7");
}

// There the database waits a while on each row of the first page, and on PostgreSQL in reading the keys too.
TEST_F(Executor, ReadingTheRowsOfASlowQueryOnAServerCanBeCancelled)
{
    OnEachServer("create table tree (id integer primary key, name varchar(20));"
                 "insert into tree values (1, 'oak'), (2, 'elm'), (3, 'ash')",
                 u"tree", [&](const std::string& server, ServerSource&, const CQelPath& table) {
                     const bool postgres = server == "PostgreSQL";
                     ASSERT_NE(CQelObj::getDb().connectedSession(table), nullptr) << server;
                     CQelQuery query;
                     query.InitQelPath(table);
                     query.SetSQLCommand(postgres ? u"select t.*, pg_sleep(0.2) as pause from tree t"
                                                  : u"select t.*, sleep(0.2) as pause from tree t");
                     // The empty handler lets the first dialog, for the keys, run to its end. The
                     // Escape below is then meant for the second one, for the values.
                     if (postgres) // where reading the keys takes its while too
                         ui.ExpectDialog(IDD_EXECUTION, [](UiWindow&) {});
                     ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Press(Key::Escape); });
                     const auto start = std::chrono::steady_clock::now();
                     Execute(query);
                     ui.Pump();
                     // Three rows at 0.2 seconds make 0.6 for one pass. On PostgreSQL the keys and
                     // the values together would take 1.2, so staying under that shows that the
                     // second pass was cut short.
                     EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1200)) << server;
                     const CJexDataView* view = CJexDataViewManager::GetDataView();
                     EXPECT_TRUE(view && !view->IsWindowVisible()) << server;
                     EXPECT_THAT(ui.Messages(), testing::IsEmpty()) << server;
                 });
}

// Reading the keys takes its while here, as the condition waits on each row.
TEST_F(Executor, AnOpenOnAServerThatIsCancelledLeavesTheShownRowsShown)
{
    OnEachServer("create table tree (id integer primary key, name varchar(20));"
                 "insert into tree values (1, 'oak'), (2, 'elm'), (3, 'ash')",
                 u"tree", [&](const std::string& server, ServerSource&, const CQelPath& table) {
                     ASSERT_NE(CQelObj::getDb().connectedSession(table), nullptr) << server;
                     ASSERT_TRUE(Execute(table)) << server;
                     CQelQuery query;
                     query.InitQelPath(table);
                     // The conditions hold for each row, as both functions give an empty or zero
                     // result after waiting. They serve to make the search for keys slow.
                     query.SetSQLCommand(server == "PostgreSQL" ? u"select * from tree where pg_sleep(0.2)::text = ''"
                                                                : u"select * from tree where sleep(0.2) = 0");
                     ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Press(Key::Escape); });
                     Execute(query);
                     ui.Pump();
                     const CJexDataView* view = CJexDataViewManager::GetDataView();
                     ASSERT_TRUE(view && view->IsWindowVisible() && view->CanExecuteCommand()) << server;
                     EXPECT_EQ(ShownColumn(1), u"oak,elm,ash") << server;
                     EXPECT_THAT(ui.Messages(), testing::IsEmpty()) << server;
                 });
}

TEST_F(Executor, ALinkFilterShowsTheRowsOfOneTemplate)
{
    // Two circles share key 3 and one has key 1, so the filter has to show ash once. The fourth is
    // linked through by_name and must not add elm.
    const auto circles = AddCircles(4);
    Link(circles[0], u"id", 3);
    Link(circles[1], u"id", 3);
    Link(circles[2], u"id", 1);
    Link(circles[3], u"name", u"elm");
    CQelLLinkSel links;
    links.initByIdArray(circles);
    ASSERT_TRUE(Execute(trees.withName(kQelRecordName, u"by_id"), &links));
    EXPECT_EQ(ShownColumn(1), u"oak,ash");

    links.init(circles[3]);
    // A selection without a link of this template is an error with its own state. Showing the
    // unfiltered table would be misleading here.
    EXPECT_FALSE(Execute(trees.withName(kQelRecordName, u"by_id"), &links));
    EXPECT_EQ(executor->m_nErrorState, CJexQueryExecutor::kNoLinks);
}

TEST_F(Executor, ALinkFilterFindsKeysHoweverTheyAreSpelled)
{
    // Rows a and b hold the same values in different spellings, such as a T or a blank before the
    // time, a midnight added to the date, or blanks behind the site. Row c comes close and must
    // not match: it is half a second later, and its code is 07 and not 7.
    source.Run(R"(create table visit (name text, at timestamp, day date, code, done boolean, site char(4));
                  insert into visit values ('a', '2024-05-01T10:30:00', '2024-05-01 00:00', '7', 'true', 'N1  '),
                                           ('b', '2024-05-01 10:30:00.000', '2024-05-01', 7, 1, 'N1'),
                                           ('c', '2024-05-01T10:30:00.5', '2024-05-02', '07', 'false', 'N2'))");
    const CQelPath visits = trees.withName(kQelTableName, u"visit");
    const std::pair<std::vector<CString>, QelKeyValues> cases[] = {
        {{u"at"}, {DBTIMESTAMP{{2024, 5, 1}, {10, 30}}}},
        {{u"day"}, {DBDATE{2024, 5, 1}}},
        {{u"code"}, {7}},
        {{u"done"}, {1}},
        {{u"site"}, {u"N1"}},
        {{u"day", u"code"}, {DBDATE{2024, 5, 1}, 7}},
    };
    for (const auto& [columns, key] : cases) {
        const CString name = u"by_" + Join(columns, u"_");
        // Each case gets a circle of its own, so its selection contains just the link made in that
        // case.
        const YkDbObjectId circle = AddCircles(1)[0];
        TestPark::AddLinkTemplate(name, visits, columns);
        TestPark::Link(circle, TestPark::Key(key, name));
        CQelLLinkSel links;
        links.init(circle);
        ASSERT_TRUE(Execute(visits.withName(kQelRecordName, name), &links));
        // The expected rows are the same in each case, also for the key of two columns, where both
        // parts have to match.
        EXPECT_EQ(ToUtf8(ShownColumn(0)), "a,b") << ToUtf8(name);
    }
}

TEST_F(Executor, AQueryIndicatesTheObjectsOfEveryTemplate)
{
    const auto circles = AddCircles(4);
    Link(circles[0], u"height", u"12.5");
    Link(circles[1], u"id", 2);
    Link(circles[2], u"id", 1);
    Link(circles[3], u"name", u"ash");
    // The condition leaves elm and ash. The circle with id 2 belongs to elm and the one with the
    // name ash to ash, while height 12.5 and id 1 both mean oak. So the objects are found through
    // two different templates.
    CQelQuery query = Query(u"select * from tree where id > 1");
    query.SetQuerySettings({.indicateObjects = true, .indicateRecords = false});

    EXPECT_TRUE(Execute(query));
    EXPECT_THAT(ykedSSGetFirst(), UnorderedElementsAre(circles[1], circles[3]));
    // With indicateRecords off, the query selects objects in the drawing and opens no data view.
    EXPECT_EQ(CJexDataViewManager::GetDataView(), nullptr);
}
