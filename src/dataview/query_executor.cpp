/*
 * Turns a source into SQL text and runs it statement by statement. init builds the text, narrows
 * it by link keys if asked and splits it; Execute prepares each statement and branches on its
 * type. The rows of a query become a record set that is handed to the data view, while another
 * statement is committed here only if it began its own transaction. Failures travel as exceptions
 * up to ExecuteStatement, which reports them and ends the run. The data view can share the
 * session, so its edits and records are checked around the steps that may end its transaction.
 */
#include "dataview/query_executor.h"

#include "dataview/entries.h"
#include "dataview/execution/execution_dialog.h"
#include "dataview/execution/link_condition.h"
#include "dataview/records/db_recordset.h"
#include "dataview/records/query_text.h"
#include "dataview/rows/rows_view.h"
#include "engine/engine.h"
#include "engine/tables/table_reader.h"
#include "host/api/command_line.h"
#include "manager/entries.h"
#include "platform/base/scope_guard.h"
#include "platform/sqlparser/parser.h"
#include "platform/sqlparser/statements.h"
#include "res/strings/common.h"
#include "res/strings/execution.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "shell/settings.h"

namespace {

// Empty when the source has nothing to run. The table stays unqualified: its catalog and schema are made current.
CString SqlOf(const CQelPath& source)
{
    if (const auto* pQuery = dynamic_cast<const CQelQuery*>(&source))
        return pQuery->GetSQLCommand();
    const auto* pAttached = dynamic_cast<const CQelATable*>(&source);
    const CString& table = source.getName(kQelTableName);
    // A plain path needs only a table name; an attached object must also stand for the table
    // itself and not for another level of the path.
    if (table.empty() || (pAttached && pAttached->WhatIsIt() != kQelTableName))
        return {};
    return u"select * from " + CQorIdent(table).ToString();
}

// A table that cannot be read has none here; running the statement will say what is wrong with it.
std::vector<QelRow> OtherSpellings(const CQelLTable& linkTemplate, std::span<const QelKeyValues> keys)
{
    const CQelDbSession* pSession = CQelObj::getDb().getSession(linkTemplate);
    // Each missing step, down to a session that is not connected, ends in an empty list, and the
    // condition is then built from the link keys alone.
    const auto reader = pSession && pSession->isConnected() ? QelTableReader::Open(linkTemplate) : std::nullopt;
    return (reader ? reader->otherSpellings(linkTemplate, keys) : std::nullopt).value_or(std::vector<QelRow>());
}

// Links whose key does not convert are left out.
CString ConditionOf(const CQelLLinkSel& links, const CQelLTable& linkTemplate)
{
    CQelDbRow row(linkTemplate.getColDsc());
    CQorTempTable keys(row.getQorRow());
    std::vector<QelKeyValues> values;
    for (int position = 0; position < links.length(); ++position) {
        const auto key = links.getPosKey(position);
        // The order matters: fromLKey fills the shared row, Insert takes the key from it, and
        // values grows only when both succeeded.
        if (key && CQelCSys::fromLKey(row, *key) && keys.Insert(row.getQorRow()))
            values.push_back(key->values());
    }
    // An empty text makes FilterByLinks answer kNoLinks, so a filter without usable keys never
    // runs the statement unfiltered.
    return values.empty() ? CString() : BuildLinkKeyCondition(keys, OtherSpellings(linkTemplate, values));
}

// Selects the objects that are linked, through any template, to the rows that the query's condition finds.
void IndicateObjects(const CQelQuery& query)
{
    const JexHourGlass hourGlass;
    const QorQuietScope quiet;
    // A query without a condition leaves the user's selection as it was.
    if (!query.GetWhereCondition())
        return;

    CQelDEntSel objects;
    for (const auto& pTemplate : CQelObj::getL().getTabList(query.withName(kQelRecordName, kQelAnyName))) {
        CQelCTable table;
        // A template whose table does not initialise, or that yields no links, adds nothing and
        // does not stop the others.
        if (const auto links = table.init(*pTemplate) ? table.getLinkSel(query) : std::nullopt)
            objects.add(links->select());
    }
    // Leaving here keeps the present selection when no object was found; after this it is
    // replaced.
    if (objects.length() == 0)
        return;
    objects.erasePickfirst();
    objects.redrawPickfirst(kQelHighlight);
}

// When the data view refuses, it has told the user.
bool CommitShownEdits()
{
    const QorQuietScope quiet;
    CJexDataView* pView = CJexDataViewManager::GetDataView();
    // No data view means nothing to commit, which counts as success.
    return !pView || pView->CommitEdits();
}

// Called only once the new records are open, because an earlier release would lose the old ones to
// a cancelled open.
bool ReleaseShownRecords()
{
    const QorQuietScope quiet;
    return !CJexDataViewManager::GetDataView() || CJexDataViewManager::Commit();
}

// A statement can end the transaction that holds the data view's edits. The view then says so and closes.
void CheckShownRecords()
{
    if (const CJexDataView* pView = CJexDataViewManager::GetDataView(); pView && pView->GetView())
        pView->GetView()->Source().GetValidRecordset();
}

// A transaction that was open before the statement is the data view's, and is left to it.
void CommitIfStarted(CQorSession& session, bool txBefore)
{
    if (!txBefore && session.InTransaction())
        QorCommitWork(session);
}

// Calls open directly when no records are shown. ShowRows takes false as a cancel.
bool HoldingTheShownRecords(const std::function<bool()>& open)
{
    CJexDataView* pView = CJexDataViewManager::GetDataView();
    return pView && pView->GetView()->GetRecordset() ? pView->HoldWhile(open) : open();
}

bool RunsInWorker(const CQorSession& session)
{
    return session.GetProperty(kQorPropExecutionMode) == kQorExecuteInWorker;
}

// False when the user cancelled; a failure is raised.
template <class StatementOrCursor>
bool RunInDialog(StatementOrCursor& work)
{
    CDlgExe dialog(work);
    // A false from Run has two causes: a cancel makes the whole answer false, while a failure goes
    // on to Fail, which raises it.
    return dialog.Run() || (!dialog.WasCancelled() && work.Fail());
}

// Only these kinds add to the number of affected rows.
bool ChangesRows(SqlStatementKind kind)
{
    return kind == SqlStatementKind::Delete || kind == SqlStatementKind::Insert || kind == SqlStatementKind::Update;
}

// After one of these the known tables may be out of date, so RunWithoutRows refreshes the data
// sources.
bool ChangesTableList(SqlStatementKind kind)
{
    return kind == SqlStatementKind::CreateSchema || kind == SqlStatementKind::CreateTable ||
           kind == SqlStatementKind::CreateView || kind == SqlStatementKind::DropSchema ||
           kind == SqlStatementKind::DropTable || kind == SqlStatementKind::DropView ||
           kind == SqlStatementKind::AlterTable;
}

} // namespace

// Constructor and destructor stand here because the header only forward-declares CQelPath, and
// unique_ptr needs the complete type to delete it.
CJexQueryExecutor::CJexQueryExecutor() = default;

CJexQueryExecutor::~CJexQueryExecutor() = default;

bool CJexQueryExecutor::init(const CQelPath* pSource, bool bEditable, bool bSqlPassthru,
                             const CQelLLinkSel* pLinkFilter, bool bOption)
{
    // Cleared before anything can fail, so that Execute after a failed init finds no statement.
    m_statements.clear();
    m_bInitOption = bOption;
    m_bEditable = bEditable;
    m_bSqlPassthru = bSqlPassthru;
    m_nErrorState = pSource ? SetStatement(*pSource, pLinkFilter) : kNothingToRun;
    return m_nErrorState == kReady;
}

// The order is fixed: the condition goes into the whole text, so filtering must come before the
// split. The first step that fails gives the error state.
CJexQueryExecutor::ErrorState CJexQueryExecutor::SetStatement(const CQelPath& source, const CQelLLinkSel* pLinkFilter)
{
    // Execute reads the path again for each statement, so the executor keeps its own copy.
    m_pSource = QelClone(source);
    m_strSQL = SqlOf(source);
    if (m_strSQL.empty())
        return kNothingToRun;
    m_pSession = CQelObj::getDb().getSession(source);
    if (!m_pSession)
        return kNoSession;
    if (pLinkFilter) {
        if (const ErrorState state = FilterByLinks(*pLinkFilter); state != kReady)
            return state;
    }
    // Text that is not empty can still hold no statement.
    return SplitStatements() == 0 ? kNothingToRun : kReady;
}

int CJexQueryExecutor::SplitStatements()
{
    m_statements = SplitSqlStatements(m_strSQL);
    return static_cast<int>(m_statements.size());
}

CJexQueryExecutor::ErrorState CJexQueryExecutor::FilterByLinks(const CQelLLinkSel& filter)
{
    if (filter.length() == 0)
        return kNoLinks;
    const auto pTemplate = CQelObj::getL().getTable(m_pSource->linkTemplateName());
    if (!pTemplate)
        return kNothingToRun;

    // The caller's selection must keep its links of other templates, so a copy is filtered.
    CQelLLinkSel links = filter;
    links.filter(*pTemplate);
    const CString condition = ConditionOf(links, *pTemplate);
    if (condition.empty())
        return kNoLinks;
    // With condition C, "select * from Pipes" becomes "select * from Pipes where C".
    auto filtered = AddConditionToStatement(m_strSQL, condition);
    if (!filtered)
        return kNothingToRun;
    m_strSQL = std::move(*filtered);
    return kReady;
}

void CJexQueryExecutor::ReportInitFailure() const
{
    if (m_nErrorState == kReady)
        return;
    const CTemporaryResourceOverride resources;
    // kNothingToRun has no test of its own and takes the last message.
    const int message = m_nErrorState == kNoLinks     ? IDS_NO_ROWS_FOUND
                        : m_nErrorState == kNoSession ? IDS_EXECUTION_NOT_CONNECTED
                                                      : IDS_EXECUTION_NOTHING_TO_RUN;
    if (m_fExecInScript)
        ykutPrintf(u'\n' + LoadString(message) + u'\n');
    else
        JexDlgMessageBox(m_pParentWnd, message);
}

void CJexQueryExecutor::Execute(eQueryInfoState eState)
{
    const CTemporaryResourceOverride resources;
    const QorQuietScope quiet;
    for (const CString& sql : m_statements) {
        // False ends the run after a cancel as well as after a failure; statements already
        // finished are not undone here.
        if (!ExecuteStatement(eState, sql))
            break;
    }
    CheckShownRecords();
    // Only RunWithoutRows sets m_bCountRows, so a run of nothing but queries shows no summary.
    if (m_bCountRows && !m_fExecInScript)
        ShowSummary();
}

bool CJexQueryExecutor::ExecuteStatement(eQueryInfoState eState, const CString& sql)
{
    try {
        // RunStatement ignores what MakeCurrent and Prepare return; their failures reach the catch
        // below as exceptions.
        const CQorExceptionHandler handler;
        // Inside the try, so that a failed connection is reported like a failed statement.
        ConnectIfLost();
        return RunStatement(eState, sql);
    } catch (const CQorException& error) {
        CheckShownRecords(); // where the failure has cost the data view its changes, the user hears of that first
        ReportError(error);
        return false;
    }
}

// The provider connects again by itself to a server that has gone and come back, as after a restart; this is for
// one that could not yet be reached then.
void CJexQueryExecutor::ConnectIfLost()
{
    if (!m_pSession->isLost())
        return;
    // The data view looks at its records before a new connection takes the place of the lost one.
    CheckShownRecords();
    const QorQuietScope quiet;
    m_pSession->connect({}, {}, false);
}

bool CJexQueryExecutor::RunStatement(eQueryInfoState eState, const CString& sql)
{
    CQorSession* pSession = m_pSession->getQorSession();
    if (!pSession) {
        RaiseQorError(kQorNoConnection);
        return false;
    }
    // Set again for each statement, because the generated select names its table without them and
    // an earlier statement may have changed them.
    pSession->MakeCurrent(m_pSource->getName(kQelCatName), m_pSource->getName(kQelSchemaName));
    auto pStatement = std::make_unique<CQorExecStm>();
    pStatement->Prepare(pSession, sql, !m_bSqlPassthru);
    // The type is known only after Prepare.
    if (pStatement->GetStatementType() == SqlStatementKind::Query)
        return ShowRows(eState, *pSession, std::move(pStatement), sql);
    return RunWithoutRows(*pSession, *pStatement);
}

bool CJexQueryExecutor::ShowRows(eQueryInfoState eState, CQorSession& session, std::unique_ptr<CQorExecStm> pStatement,
                                 const CString& sql)
{
    // Counting and sorting work on the parsed text, so a query that the parser cannot read is
    // refused before the data view is touched.
    if (!ParseSqlQuery(sql))
        RaiseQorError(kQorOutOfMemory, LoadString(IDS_EXECUTION_NOT_A_QUERY));
    if (const auto* pQuery = dynamic_cast<const CQelQuery*>(m_pSource.get());
        pQuery && pQuery->GetQuerySettings().indicateObjects) {
        IndicateObjects(*pQuery);
        // With indicateObjects alone the work ends here and the run goes on; with both settings
        // the records are shown as well.
        if (!pQuery->GetQuerySettings().indicateRecords)
            return true;
    }
    // The edits first, because the new record set must find the transaction of the old one ended. The shown records
    // stay until the new ones are open, so that an open the user cancels leaves them shown.
    if (!CommitShownEdits()) {
        // The error is counted, but the answer is true, so the statements that follow still run.
        ++m_nErrors;
        return true;
    }

    auto pRecords =
        std::make_unique<CJexDBRecordset>(session, m_pSource->getName(kQelCatName), m_pSource->getName(kQelSchemaName));
    pRecords->m_nKind = CJexRecordset::kQueryRows;
    // Parsed before Declare, which takes ownership of the prepared statement; pStatement is empty
    // afterwards.
    pRecords->ParseStatement(sql);
    pRecords->Declare(std::move(pStatement), m_bEditable);
    // In worker mode the cursor is opened here, behind the dialog. A cancel ends the run before
    // the old records are released.
    if (RunsInWorker(session) && !HoldingTheShownRecords([&] { return RunInDialog(pRecords->Cursor()); }))
        return false;
    // After an open in the worker this only counts the rows; otherwise it opens the cursor too.
    pRecords->Requery();
    if (!ReleaseShownRecords()) {
        ++m_nErrors;
        return true;
    }

    const QorQuietScope quiet;
    const bool shown =
        CJexDataViewManager::ViewRecords(std::move(pRecords), *m_pSource, eState, nullptr, m_fExecInScript);
    ++(shown ? m_nExecuted : m_nErrors);
    return true;
}

bool CJexQueryExecutor::RunWithoutRows(CQorSession& session, CQorExecStm& statement)
{
    // Must be read before the statement runs: afterwards an open transaction no longer shows who
    // began it.
    const bool txBefore = session.InTransaction();
    {
        // Covers every way out of the block: cancel, failure and exception. After a successful
        // commit no transaction is open, and the guard does nothing.
        const ScopeGuard rollBackUnlessCommitted([&] {
            const QorQuietScope quiet;
            if (!txBefore && session.InTransaction())
                QorRollbackWork(session);
        });
        if (!(RunsInWorker(session) ? RunInDialog(statement) : statement.Execute()))
            return false;
        // Inside the block, so that the guard still rolls back when the commit fails.
        CommitIfStarted(session, txBefore);
    }

    ++m_nExecuted;
    m_bCountRows = true;
    // An update of 3 rows and a delete of 2 add up to 5; a create table adds nothing.
    if (ChangesRows(statement.GetStatementType()))
        m_nRowsAffected += statement.GetRowsAffected();
    if (ChangesTableList(statement.GetStatementType())) {
        const QorQuietScope quiet;
        RefreshDataSources();
    }
    return true;
}

void CJexQueryExecutor::ReportError(const CQorException& error)
{
    ++m_nErrors;
    // A script gets one line with the reason, the message box the full report.
    if (m_fExecInScript)
        ykutPrintf(FormatString(IDS_STATEMENT_FAILED_LINE, error.Reason()));
    else
        JexDlgMessageBox(m_pParentWnd, IDS_STATEMENT_FAILED, IDS_DATABASE_ERROR_CAPTION, MB_OK, error.Report());
}

void CJexQueryExecutor::ShowSummary() const
{
    // The second message takes the number of errors between the two other numbers, so the
    // arguments must keep the order of the placeholders in each string.
    if (m_nErrors == 0) {
        JexDlgMessageBox(m_pParentWnd, IDS_EXECUTION_SUMMARY, IDS_EXECUTION_CAPTION, MB_OK, m_nExecuted,
                         m_nRowsAffected);
    } else {
        JexDlgMessageBox(m_pParentWnd, IDS_EXECUTION_SUMMARY_WITH_ERRORS, IDS_EXECUTION_CAPTION, MB_OK, m_nExecuted,
                         m_nErrors, m_nRowsAffected);
    }
}

void ShowInDataView(const CQelPath& source, bool editable)
{
    getQelCSys().setCurrent(source);
    CJexQueryExecutor executor;
    // No link filter is passed, so kNoLinks cannot occur here.
    if (executor.init(&source, editable, dbNexusSettings().isSqlPassthru()))
        executor.Execute(eQueryInfoState::Table);
    else
        executor.ReportInitFailure();
}
