/*
 * Takes the SQL text from the current tab, has it prepared, copies it into the dialog's query and
 * then executes or stores that query. Execute and Store share these steps and stop before they
 * touch the query when the tab gives no text or the preparation fails. On the SQL tab the copying
 * also reads the table back out of the text, so the query follows what was typed. The data view
 * learns of the query through the info that CJexDataViewManager keeps.
 */
#include "query/dialogs/dlg_query.h"

#include "dataview/entries.h"
#include "dataview/query_executor.h"
#include "host/api/variables.h"
#include "platform/base/resources.h"
#include "platform/sqlparser/parser.h"
#include "platform/sqlparser/statements.h"
#include "res/dialogs/query_editor.h"
#include "res/strings/query.h"
#include "shell/messages.h"
#include "shell/names.h"
#include "shell/options/settings_dialog.h"
#include "shell/settings.h"
#include "sqlsupport/session.h"

#include <algorithm>

namespace {

// An undelimited name stands for the table that is spelled so in any letter case.
CString ListedSpelling(const SqlName& table, const std::vector<CString>& listed)
{
    if (table.delimited)
        return table.text;
    // An entry in lower case wins over other spellings. With Trees and trees listed, TREES gives
    // trees; with Trees alone it gives Trees. A name that is not listed comes back as it was
    // typed.
    auto found = std::find(listed.begin(), listed.end(), ToLower(table.text));
    if (found == listed.end())
        found = std::find_if(listed.begin(), listed.end(),
                             [&](const CString& name) { return EqualsNoCase(name, table.text); });
    return found == listed.end() ? table.text : *found;
}

} // namespace

CString QueryTableLabel(const CQelQuery& query)
{
    CString qualifiedName;
    CString table;
    const bool hasTable = JexMakeQualifiedName(query, qualifiedName, table);
    return FormatString(hasTable ? IDS_QUERY_TABLE : IDS_QUERY_NO_TABLE, qualifiedName);
}

CJexDlgQuery::CJexDlgQuery(CWnd* pParent, const CQelQuery& query, CQelDwgQueries& queries, bool newQuery)
    : CJexDlgBase(IDD_QUERY_EDITOR, pParent, query, newQuery), m_queries(queries)
{
    SetDialogName(u"Query");
    SetDialogHelpTag(u"QueryEditor_Dbnexus");
    MapCommand(IDC_QUERY_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_QUERY_STORE, [this] { OnStore(); });
    MapCommand(IDC_QUERY_CHECK_SQL, [this] { OnCheckSql(); });
    MapCommand(IDC_QUERY_OPTIONS, [this] { OnOptions(); });
}

bool CJexDlgQuery::OnInitDialog()
{
    SetWindowText(FormatString(IDS_QUERY_EDITOR_TITLE, m_query.GetQueryName()));
    SetDlgItemText(IDC_QUERY_TABLE_LABEL, QueryTableLabel(m_query));
    CJexDlgBase::OnInitDialog();
    ShowControlsOfTab();
    return false;
}

void CJexDlgQuery::OnTabSelChange()
{
    // The base class goes first, as the test below and ShowControlsOfTab read m_currentTab after
    // it.
    CJexDlgBase::OnTabSelChange();
    // The SQL tab may have moved the query to another table, or schema.
    if (m_currentTab != JexQueryTab::Sql)
        m_query.InitQelPath(m_table);
    ShowControlsOfTab();
}

void CJexDlgQuery::ShowControlsOfTab()
{
    // The label names the table that the query has now, which the text on the SQL tab may change,
    // so it is hidden there.
    ShowDlgItem(IDC_QUERY_TABLE_LABEL, m_currentTab != JexQueryTab::Sql);
    ShowDlgItem(IDC_QUERY_CHECK_SQL, m_currentTab == JexQueryTab::Sql);
}

void CJexDlgQuery::OnOptions()
{
    ShowOptionsDialog(this);
}

void CJexDlgQuery::OnCheckSql()
{
    // Checking leaves m_query as it is, and a refusal ends here without a message from this
    // method.
    const auto sql = CurrentTab().GetSql();
    if (sql && PrepareSql(*sql) != Prepared::Failed)
        JexDlgMessageBox(this, IDS_SQL_ACCEPTED, IDS_CHECK_SQL_CAPTION);
}

void CJexDlgQuery::OnExecute()
{
    const auto sql = CurrentTab().GetSql();
    // A tab without SQL counts as a failed preparation, so one return covers both cases and sql
    // has a value after it.
    const Prepared prepared = sql ? PrepareSql(*sql) : Prepared::Failed;
    if (prepared == Prepared::Failed)
        return;
    UpdateQuery(*sql);
    // Store also hands the query to the data view. Without automatic storing only that part is
    // done, with a copy, so later edits in the dialog do not reach it.
    if (dbNexusSettings().isAutoStoreQuery())
        Store();
    else
        CJexDataViewManager::SetQueryInfo({eQueryInfoState::Query, std::make_shared<CQelQuery>(m_query)});

    CJexQueryExecutor executor;
    executor.SetParentWindow(this);
    if (!executor.init(&m_query, !openReadOnlyDbTables(), dbNexusSettings().isSqlPassthru())) {
        executor.ReportInitFailure();
        return;
    }
    executor.Execute(eQueryInfoState::Query);
    // A statement that yields no rows leaves the editor open even when it succeeded, and so does a
    // failed execution.
    if (prepared == Prepared::Queries && executor.Succeeded())
        EndDialog(IDOK);
}

// What the tab or the database refuses is not stored: it would take the place of a query that works.
void CJexDlgQuery::OnStore()
{
    const auto sql = CurrentTab().GetSql();
    if (!sql || PrepareSql(*sql) == Prepared::Failed)
        return;
    UpdateQuery(*sql);
    Store();
}

void CJexDlgQuery::UpdateQuery(const CString& sql)
{
    // The order matters: UpdateTableFromSql reads the command back from m_query, so SaveToQuery
    // must have put it there.
    SaveDialogSettings();
    SaveToQuery(sql);
    UpdateTableFromSql();
}

// On the SQL tab the text decides which table the query belongs to.
void CJexDlgQuery::UpdateTableFromSql()
{
    if (m_currentTab != JexQueryTab::Sql)
        return;
    // Statements are taken in order and each one that names a table overwrites the table before
    // it. After one on trees and one on roads, the query belongs to roads.
    for (const CString& statement : SplitSqlStatements(m_query.GetSQLCommand()))
        SetTableFromStatement(statement);
}

void CJexDlgQuery::SetTableFromStatement(const CString& statement)
{
    CQorParser parser;
    parser.Init(statement);
    const CQorSession* pSession = m_query.GetSession();
    // Without a session, or for a statement that does not compile or names no table, the query
    // keeps the table it has.
    if (!pSession || !parser.CompileStatement() || !parser.HasSUTableName())
        return;
    const SqlTableName name = parser.GetSUTableName();
    const DbCapabilities source = pSession->Provider()->GetCapabilities();
    // Servers, the only sources with these levels, fold undelimited names to lower case.
    const auto spelling = [](const SqlName& level) { return level.delimited ? level.text : ToLower(level.text); };
    // A level that the statement leaves out, or that the source does not have, keeps its value in
    // m_query. An undelimited Park.Trees sets the schema to park, a delimited "Park" stays Park.
    if (source.catalogs && !name.catalog.text.empty())
        m_query.SetCatalog(spelling(name.catalog));
    if (source.schemas && !name.schema.text.empty())
        m_query.SetSchema(spelling(name.schema));
    m_query.SetTable(ListedSpelling(name.table, LoadTableNames()));
}

void CJexDlgQuery::Store()
{
    // This is a reference to the manager's own state. It is set before the write, so the data view
    // has the query even when storing fails and the user gives up.
    CJexQueryInfo& info = CJexDataViewManager::GetQueryInfo();
    info.m_eState = eQueryInfoState::Query;
    info.m_pQuery = std::make_shared<CQelQuery>(m_query);

    // The name is looked up on each attempt, so a retry chooses between update and add afresh.
    const auto write = [this] {
        return m_queries.FindQuery(m_query.GetQueryName()) ? m_queries.UpdateQuery(m_query)
                                                           : m_queries.AddQuery(m_query);
    };
    // The body is empty because the condition does the work: the loop ends with a successful write
    // or with an answer other than Retry.
    while (!write() &&
           JexDlgMessageBox(this, IDS_QUERY_NOT_STORED, IDS_QUERY_ERROR_CAPTION, MB_RETRYCANCEL) == IDRETRY) {
    }
}
