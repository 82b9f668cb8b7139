// The data view as a whole: opening and closing, its toolbar and its doors.
#include "dataview/command_ids.h"
#include "dataview/frame/progress_dialog.h"
#include "dataview/records/db_recordset.h"
#include "host/api/application.h"
#include "host/api/menus.h"
#include "host/api/selection.h"
#include "platform/provider/rows/memory_budget.h"
#include "res/dialogs/execution.h"
#include "res/dialogs/new_query.h"
#include "res/dialogs/progress.h"
#include "res/dialogs/query_editor.h"
#include "res/dialogs/query_sql_tab.h"
#include "shell/globals.h"
#include "shell/krvn_menu.h"
#include "support/module_data_view.h"
#include "support/ui_docking.h"

namespace {

constexpr int kLinkList = CJexRowsFrame::kLinkTemplateComboId;

// No database can be made to fail at just these two points.
class FailingRecordset : public CJexDBRecordset {
public:
    // Prepares and declares a real statement on rooms. With opens true the rows load as usual and
    // the failure waits for RollbackWork; with opens false Requery fails before it reads anything.
    FailingRecordset(CQorSession& session, bool opens) : CJexDBRecordset(session, {}, {}), m_opens(opens)
    {
        constexpr CStringView kSql = u"select * from rooms";
        auto statement = std::make_unique<CQorExecStm>();
        // The operands of && run from left to right, so the statement is prepared before Declare
        // takes ownership of it.
        EXPECT_TRUE(statement->Prepare(&session, kSql) && ParseStatement(kSql) && Declare(std::move(statement), true));
        // The two overrides return false without giving a reason, so the text that the messages
        // are to show is set beforehand.
        m_strLastError = u"The disk is on fire.";
    }

    bool Requery() override { return m_opens && CJexDBRecordset::Requery(); }
    bool RollbackWork() override { return false; }

private:
    bool m_opens;
};

// Starts each test with three rooms whose code and built are null. Several tests count on the ids
// 1 to 3 standing in grid rows 0 to 2.
class DataViewWindow : public DataViewFixture {
protected:
    DataViewWindow()
        : DataViewFixture("create table rooms (id integer primary key, name varchar(100), code char(3), built date);"
                          "insert into rooms (id, name) values (1, 'hall'), (2, 'attic'), (3, 'shed');")
    {
        dbnKrvnMenu.GetMenuGroup(false);
    }

    static void AddLinkTemplate(CStringView name)
    {
        const CQelColDsc key(DBCOLUMNINFO{.name = u"id", .wType = DBTYPE_I8});
        // An ASSERT in a helper returns from the helper alone, so a failure here is recorded while
        // the calling test goes on.
        ASSERT_TRUE(qelUpiLpnCreate(name, TablePath(u"rooms"), {key}));
    }

    static bool HasMenu() { return dbnKrvnMenu.FindPopupInMenuBar(CQelKrvnMenu::kDataViewPopup); }
};

TEST_F(DataViewWindow, OpensWithItsTitleAndMenuAndClosesWithoutThem)
{
    // With no view open there is nothing to commit, and the call says so by returning false.
    EXPECT_FALSE(CJexDataViewManager::Commit());
    Open(TablePath(u"rooms"));
    EXPECT_EQ(Bar().Title(), u"Data View - rooms ( Drawing1 )");
    EXPECT_EQ(User().Texts(), "1|hall||\n2|attic||\n3|shed||");
    // The width is capped: a varchar(100) gets the room of 22 average characters, not 100. The
    // date column gets 14.
    EXPECT_EQ(Grid().Columns()[1].width, 22 * Grid().AverageCharWidth());
    EXPECT_EQ(Grid().Columns()[3].width, 14 * Grid().AverageCharWidth());
    EXPECT_TRUE(HasMenu());

    // A count belongs to no single row of a table, so the result cannot be edited and the title
    // says read-only.
    OpenQuery(u"select count(*) from rooms, rooms as other");
    EXPECT_EQ(Bar().Title(), u"Data View - Query result ( Drawing1 ) - read-only");
    EXPECT_EQ(Grid().GetRowCount(), 1);
    EXPECT_EQ(ToolTipOf(Bar(), ID_REQUERY), u"Return to the query");

    Bar().Close();
    EXPECT_FALSE(HasMenu());
    EXPECT_EQ(DataView().GetPath(), nullptr);
    EXPECT_FALSE(DataView().Find());
    Frame().SendCommand(ID_REQUERY); // there is nothing to return to
}

TEST_F(DataViewWindow, AnEmptyReadOnlyResultClosesItUnlessOtherRowsFollow)
{
    // Distinct makes the result read-only, and no room has the id 0. The closing semicolon lets
    // the second half of the test append another statement.
    const CString kNoRows = u"select distinct name from rooms where id = 0;";
    ui.ExpectMessage(u"No rows");
    OpenQuery(kNoRows);
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_FALSE(HasMenu());

    // The empty first result is still reported, but the statement after it has rows, so the view
    // stays open and shows those.
    ui.ExpectMessage(u"No rows");
    OpenQuery(kNoRows + u"select name from rooms");
    EXPECT_TRUE(Bar().IsOpen());
    EXPECT_EQ(User().ColumnTexts(0), "hall,attic,shed");
}

TEST_F(DataViewWindow, RowsThatOutgrowTheFreeMemoryAreRefusedWithTheirNumberAndSize)
{
    {
        // Free memory is set to the reserve alone, 64 MB in the message, so even three small rows
        // come to 65 MB and are refused.
        const MemoryBudget::Override scarce(MemoryBudget::kReserve);
        ui.ExpectMessage(u"The result has 3 rows, which need 65 MB of memory to be shown, and 64 MB are free.");
        Open(TablePath(u"rooms"));
        // Either outcome will do: no view was made at all, or its bar is closed.
        EXPECT_TRUE(!CJexDataViewManager::GetDataView() || !Bar().IsOpen());
    }
    // With the override gone the same table opens, so the refusal has left nothing behind that
    // blocks it.
    Open(TablePath(u"rooms"));
    EXPECT_EQ(User().ColumnTexts(1), "hall,attic,shed");
}

// Sorting by `slow` takes some seconds, since each of its values is worked out afresh.
class SlowSort : public DataViewFixture {
protected:
    // Fills parts with ids from 1 to rows. The name counts down from 20000, so id 1 is 'part
    // 19999' and id 20000 is 'part 0'. The value of slow is minus the id, so sorting by it in
    // ascending order puts the highest id first. The long text exists just to cost time: its
    // length is multiplied by 0, and id % 2 ties it to the row.
    explicit SlowSort(int rows = 20000)
        : DataViewFixture("create table parts (id integer primary key, name text);"
                          "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
                          std::to_string(rows) +
                          ") "
                          "insert into parts (id, name) select i, 'part ' || (20000 - i) from n;"
                          "alter table parts add column slow integer"
                          "  as (length(replace(hex(zeroblob(10000 + id % 2)), '0', '1')) * 0 - id);")
    {
    }
};

// Here a sort by `slow` takes about a second.
class SlowSortOfFewRows : public SlowSort {
protected:
    SlowSortOfFewRows() : SlowSort(3000) {}
};

// Stopped, putting the rows back would leave no order at all to show.
TEST_F(SlowSortOfFewRows, PuttingTheRowsBackInTheirOrderCannotBeStopped)
{
    constexpr int kSlow = 2;
    Open(TablePath(u"parts"));
    // The rows are first put in the order of slow, so that the order to go back to is itself slow
    // to produce.
    ASSERT_TRUE(DataView().GetView()->SortRows({{kSlow}}));
    // The first dialog belongs to the descending sort and cancels it; the second appears while the
    // earlier order is being restored.
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) { dialog.Click(IDC_EXECUTION_CANCEL); });
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_EXECUTION_STATUS), u"Putting the rows back in their earlier order...");
        EXPECT_FALSE(dialog.IsEnabled(IDC_EXECUTION_CANCEL));
        // Escape and closing the window are tried as well, since a disabled button alone would not
        // keep the work from being stopped.
        dialog.Press(Key::Escape);
        dialog.Close();
    });
    EXPECT_FALSE(DataView().GetView()->SortRows({{kSlow, true}}));
    ui.Pump();
    ASSERT_TRUE(Bar().IsOpen());
    EXPECT_THAT(ui.Messages(), testing::IsEmpty());
    // Ascending by slow, the smallest value is -3000, so id 3000 is back on top.
    EXPECT_EQ(Grid().GetValueRowCol(0, 0), u"3000");
    EXPECT_EQ(Grid().Columns()[kSlow].sortOrder, SortOrder::Ascending);
}

TEST_F(SlowSort, SortingShowsThatItRunsAndACancelLeavesTheRowsInTheirOrder)
{
    constexpr int kSlow = 2;
    Open(TablePath(u"parts"));
    Grid().SetCurrentCell({2, 1});
    // Painted on purpose before the sort: while the sort runs, the grid answers with the text it
    // painted last.
    User().Paint();
    ui.ExpectDialog(IDD_EXECUTION, [](UiWindow& dialog) {
        EXPECT_EQ(Grid().CellText({0, 1}), u"part 19999"); // as painted last
        dialog.Click(IDC_EXECUTION_CANCEL);
    });
    EXPECT_FALSE(DataView().GetView()->SortRows({{kSlow}}));
    ASSERT_TRUE(Bar().IsOpen());
    // Row 2 still holds id 3. Had the sort gone through, it would hold id 19998.
    EXPECT_EQ(Grid().GetValueRowCol(2, 0), u"3");
    EXPECT_EQ(Grid().Columns()[kSlow].sortOrder, SortOrder::None);
    EXPECT_EQ(Grid().RealRowCount(), 20'000);

    // Another column sorts normally after the cancel. As text 'part 0' comes before all the other
    // names, so the last id moves to the top.
    EXPECT_TRUE(DataView().GetView()->SortRows({{1}}));
    EXPECT_EQ(Grid().GetValueRowCol(0, 1), u"part 0");
    EXPECT_EQ(Grid().Columns()[1].sortOrder, SortOrder::Ascending);
}

TEST_F(DataViewWindow, AFailedLoadOrRestoreGivesTheReasonAndCommitsNothing)
{
    const CQelPath rooms = TablePath(u"rooms");
    // Shows a FailingRecordset on the session that is already connected to rooms. Opens decides
    // whether the load fails or just the later rollback.
    const auto view = [&](bool opens) {
        CQorSession& session = *CQelObj::getDb().connectedSession(rooms)->getQorSession();
        CJexDataViewManager::ViewRecords(std::make_unique<FailingRecordset>(session, opens), rooms,
                                         eQueryInfoState::Table, nullptr, false);
        ui.Pump();
    };
    ui.ExpectMessage(u"on fire");
    view(false);
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_FALSE(HasMenu());

    view(true);
    // Gives the restore a changed row to take back. The rollback fails, the view closes, and the
    // table opened afterwards has to show hall, which proves that lobby was not committed on the
    // way.
    User().TypeInto(0, 1, u"lobby");
    User().Press(Key::Return);
    ui.ExpectMessage(u"could not be taken back");
    ChooseFromMenu(UiGrid::Corner(), ID_ROWS_RESTORE);
    EXPECT_FALSE(Bar().IsOpen());
    Open(rooms);
    EXPECT_EQ(User().ColumnTexts(1), "hall,attic,shed");
}

TEST_F(DataViewWindow, TheQueryButtonStartsAQueryThenReturnsToItAlsoFromAFloatingBar)
{
    Open(TablePath(u"rooms"));
    FloatBar(Bar(), true);
    // The edit is left without Return. The query has to show lobby all the same, so starting a
    // query must first store what is being typed.
    User().TypeInto(0, 1, u"lobby");
    const int width = Grid().GetClientRect().Width();
    // The two scripts are queued in the order in which the dialogs appear: first the choice of a
    // new query, then its editor.
    ui.ExpectDialog(IDD_NEW_QUERY, [](UiWindow& dialog) { dialog.Click(IDOK); });
    ui.ExpectDialog(IDD_QUERY_EDITOR, [](UiWindow& dialog) {
        // The SQL tab is the last one, so its index is worked out from the number of tabs.
        dialog.SelectIndex(IDC_QUERY_TABS, static_cast<int>(dialog.Items(IDC_QUERY_TABS).size()) - 1);
        dialog.SetText(IDC_SQL_TEXT, u"select * from rooms where id < 3");
        dialog.Click(IDC_QUERY_EXECUTE);
    });
    Bar().Click(ID_REQUERY);
    EXPECT_EQ(DataView().GetQueryState(), eQueryInfoState::Query);
    EXPECT_EQ(User().ColumnTexts(1), "lobby,attic");

    // On a query result the same button goes back to the editor. Cancelling there has to bring
    // back the view, with the grid as wide as it was before the first click.
    ui.ExpectDialog(IDD_QUERY_EDITOR, [](UiWindow& dialog) { dialog.Click(IDCANCEL); });
    Bar().Click(ID_REQUERY);
    EXPECT_TRUE(User().IsOpen());
    EXPECT_EQ(Grid().GetClientRect().Width(), width);
}

TEST_F(DataViewWindow, LookupsHandTheKeysToTheDrawingUnlessTheyFollowTheRowSelection)
{
    AddLinkTemplate(u"ROOM");
    Open(TablePath(u"rooms"));
    const YkDbObjectId circle = AddCircles(1).front();
    User().ClickAt(UiGrid::RowHeader(2));
    // This links the circle to row 2, the shed, which the rest of the test looks up.
    Answer({u"1"});
    Bar().Click(ID_CREATE_LINK);
    for (const int command : {ID_VIEW_LINKED_OBJECTS, ID_VIEW_LINKED_RECORDS}) {
        // The command before has taken the focus from the grid, so each round clicks the row
        // again.
        User().ClickAt(UiGrid::RowHeader(2));
        ASSERT_TRUE(Grid().HasFocus());
        Bar().Click(command);
        EXPECT_FALSE(Grid().HasFocus()) << command;
    }

    Open(TablePath(u"rooms"));
    Bar().Click(ID_AUTO_VIEW_OBJECTS);
    User().ClickAt(UiGrid::RowHeader(0));
    EXPECT_TRUE(ykedSSGetFirst().empty());
    // Row 0 has no linked object, so nothing is selected yet. Two presses lead to row 2 and its
    // circle; the second one arrives only if the automatic lookup has left the focus in the grid.
    User().Press(Key::Down);
    User().Press(Key::Down);
    EXPECT_THAT(ykedSSGetFirst(), testing::ElementsAre(circle));
}

TEST_F(DataViewWindow, SortedRowsOfALimitedQueryAreNoLongerEditable)
{
    // The limit leaves hall and attic. Clicking the name header puts attic first, and from then on
    // the grid takes no edits.
    OpenQuery(u"select * from rooms order by id limit 2");
    User().ClickAt(UiGrid::ColumnHeader(1));
    EXPECT_EQ(User().ColumnTexts(1), "attic,hall");
    EXPECT_TRUE(Grid().IsGridReadOnly());
}

TEST_F(DataViewWindow, RefusesOtherRowsAndItsDoorsWhileInUse)
{
    AddLinkTemplate(u"ROOM");
    Open(TablePath(u"rooms"));
    // Set by hand to stand for an operation that is still running; it is reset at the end so that
    // the fixture does not close a busy view.
    DataView().m_bInUse = true;
    ui.ExpectMessage(u"busy");
    OpenQuery(u"select 1");
    EXPECT_EQ(User().ColumnTexts(0), "1,2,3");
    EXPECT_FALSE(DataView().ClearMarks());
    // Choosing a template changes no rows, so it is allowed even while the view is in use.
    EXPECT_TRUE(DataView().SelectLinkTemplate(u"ROOM"));
    Grid().SelectAll();
    User().Press(Key::Delete);
    DataView().m_bInUse = false;
}

TEST_F(DataViewWindow, AScriptGetsANewViewAndUnloadingCommits)
{
    Open(TablePath(u"rooms"));
    DataView().SetLinkMode(CJexDataView::eLinkMode::Label);
    // Left without Return, so that the switch to the script's view has to store it.
    User().TypeInto(0, 1, u"lobby");

    const CQelPath table = TablePath(u"rooms");
    CJexQueryExecutor executor;
    executor.m_fExecInScript = true;
    executor.init(&table, true, false);
    executor.Execute(eQueryInfoState::Table);
    ui.Pump();
    // The view before was in label mode. The button is back at creating links, which shows that
    // the script got a new view and not the old one with its mode.
    EXPECT_EQ(Frame().GetCurrentLinkButton(), ID_CREATE_LINK);

    // This edit is open when the module unloads. The names are then read from the database itself,
    // where both lobby and loft must have arrived.
    User().TypeInto(1, 1, u"loft");
    Restart();
    EXPECT_EQ(CJexDataViewManager::GetDataView(), nullptr);
    EXPECT_EQ(database.Run("select name from rooms"), "lobby\nloft\nshed");
}

TEST_F(DataViewWindow, ChoosesATemplateByItsWholeNameFirst)
{
    // ROOM2 comes first and begins with ROOM, so a search by the beginning of the name could stop
    // at it.
    AddLinkTemplate(u"ROOM2");
    AddLinkTemplate(u"ROOM");
    Open(*qelUpiLpnDsc(u"ROOM"));
    // Two templates and the entry for a new one, which is the one chosen at the end when the
    // current template is deleted.
    EXPECT_EQ(Bar().Items(kLinkList).size(), 3U);
    EXPECT_EQ(Bar().Text(kLinkList), u"ROOM");
    EXPECT_TRUE(DataView().SelectLinkTemplate(u"room2"));
    EXPECT_TRUE(DataView().SelectLinkTemplate(u"room"));
    EXPECT_FALSE(DataView().SelectLinkTemplate(u"attic"));
    EXPECT_EQ(Bar().Text(kLinkList), u"ROOM");

    EXPECT_TRUE(Frame().ModifyLinkOrLabelTemplate(true, u"ROOM", u"HALL"));
    EXPECT_TRUE(Frame().AddLinkOrLabelTemplate(true, u"SHED", false));
    // The name differs from SHED in case alone and counts as taken, so the choice stays at HALL.
    EXPECT_FALSE(Frame().AddLinkOrLabelTemplate(true, u"shed", true));
    EXPECT_EQ(Bar().Text(kLinkList), u"HALL");
    EXPECT_TRUE(Frame().DeleteLinkOrLabelTemplate(true, u"HALL"));
    EXPECT_TRUE(Frame().GetCurrentLinkTemplate()->isNew);
}

TEST_F(DataViewWindow, TheAutoViewsNeedATemplateAndExcludeEachOther)
{
    Open(TablePath(u"rooms"));
    EXPECT_TRUE(Bar().IsEnabled(ID_CREATE_LINK));
    for (const int command : {ID_VIEW_LINKED_OBJECTS, ID_VIEW_LINKED_RECORDS, ID_AUTO_VIEW_OBJECTS})
        EXPECT_FALSE(Bar().IsEnabled(command)) << command;
    bool on = false;
    // The wish is accepted and remembered without a template, though the button stays off. Once a
    // template exists, the next view opens with it turned on.
    EXPECT_TRUE(DataView().SetAutoViewObjects() && DataView().GetAutoViewObjects(on) && on);
    EXPECT_FALSE(Frame().IsAutoObjectsOn());

    AddLinkTemplate(u"ROOM");
    Open(TablePath(u"rooms"));
    EXPECT_TRUE(Frame().IsAutoObjectsOn());
    // Both follow the selected row, so turning one on turns the other off.
    Bar().Click(ID_AUTO_VIEW_RECORDS);
    EXPECT_TRUE(Bar().IsChecked(ID_AUTO_VIEW_RECORDS));
    EXPECT_FALSE(Bar().IsChecked(ID_AUTO_VIEW_OBJECTS));
}

TEST_F(DataViewWindow, TheHostsMenuFollowsTheLinkModeAndTheBusyState)
{
    // Asks for the item anew on each call, so each check sees the state of that moment.
    const auto item = [](eDataViewMenuItem which) { return *dbnKrvnMenu.GetDataViewMenuItem(which); };
    Open(TablePath(u"rooms"));
    EXPECT_TRUE(item(eDataViewMenuItem::LinkToObject).checked);
    ui.ExpectPopup(ID_LINK_MODE_LINK_AND_LABEL);
    ClickDropDownArrow(Bar(), ID_CREATE_LINK);
    // The popup's items were taken when it opened, so the mode before the choice is still the
    // checked one there.
    EXPECT_TRUE(ui.PopupItem(ID_LINK_MODE_LINK).checked);
    EXPECT_EQ(Frame().GetCurrentLinkButton(), ID_CREATE_ATTACHED_LABEL);
    EXPECT_TRUE(item(eDataViewMenuItem::LinkAndLabel).checked);
    EXPECT_FALSE(item(eDataViewMenuItem::LinkToObject).checked);

    // PrintView toggles the preview: the first call enters it and the second leaves it. In between
    // Replace is disabled, while the preview's own item stays enabled as the way out.
    DataView().PrintView();
    EXPECT_FALSE(item(eDataViewMenuItem::Replace).enabled);
    EXPECT_TRUE(item(eDataViewMenuItem::PrintPreview).enabled);
    DataView().PrintView();
    EXPECT_TRUE(item(eDataViewMenuItem::Replace).enabled);
}

TEST_F(DataViewWindow, TheKeptQueryInfoIsACopy)
{
    CJexQueryInfo info;
    info.m_pQuery = std::make_shared<CQelQuery>();
    info.m_pQuery->SetSQLCommand(u"select 1");
    info.m_pLinkSel = std::make_shared<CQelLLinkSel>();
    CJexDataViewManager::SetQueryInfo(info);
    // Changes the caller's query after it was handed over; the kept one must still say select 1.
    info.m_pQuery->SetSQLCommand(u"select 2");
    CJexQueryInfo& kept = CJexDataViewManager::GetQueryInfo();
    EXPECT_EQ(kept.GetQuery()->GetSQLCommand(), u"select 1");

    const CQelQuery* query = kept.GetQuery();
    // The query handed over is now the kept one itself, so the manager must go on using that
    // object and not replace it by a copy. The empty link selection, on the other hand, has to
    // clear the kept one.
    info.m_pQuery = kept.m_pQuery;
    info.m_pLinkSel.reset();
    CJexDataViewManager::SetQueryInfo(info);
    EXPECT_EQ(kept.GetQuery(), query);
    EXPECT_EQ(kept.m_pLinkSel, nullptr);
}

TEST_F(DataViewWindow, ProgressAppearsLateAndItsCancelOnlyRaisesAFlag)
{
    CWnd& host = *ykedGetKrvnFrame();
    {
        CProgressDlg progress;
        progress.m_pWndDisable = &host;
        // A delay this long cannot run out by itself during the test, so the first check sees a
        // dialog that is not due.
        progress.m_dwDelay = std::chrono::minutes(1);
        ASSERT_TRUE(progress.Create(&host));
        EXPECT_FALSE(progress.NeedMessages());
        EXPECT_TRUE(host.IsWindowEnabled());

        // Moving the start back by two minutes takes it past the delay of one minute without
        // waiting. From then on the dialog is due and the host window is disabled.
        progress.m_dwStartTicks -= std::chrono::minutes(2);
        EXPECT_TRUE(progress.NeedMessages());
        EXPECT_FALSE(host.IsWindowEnabled());
        // Starts as true, so that the check proves DoMessages writes false while nothing has been
        // cancelled.
        bool abort = true;
        progress.DoMessages(abort);
        EXPECT_FALSE(abort);
        // The click is remembered and passed on by the next DoMessages. The dialog stays visible,
        // since it is for the caller to stop the work.
        ui.FindDialog(IDD_PROGRESS).Click(IDCANCEL);
        progress.DoMessages(abort);
        EXPECT_TRUE(abort);
        EXPECT_TRUE(progress.IsWindowVisible());
    }
    // The end of the block destroyed the dialog, and that has to enable the host window again.
    EXPECT_TRUE(host.IsWindowEnabled());
}

} // namespace
