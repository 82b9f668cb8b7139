#include "query/dialogs/dlg_base.h"

#include "platform/base/resources.h"
#include "platform/sqlparser/statements.h"
#include "query/criteria/operators.h"
#include "query/criteria/parse_back.h"
#include "query/tabs/tab_builder.h"
#include "query/tabs/tab_quick.h"
#include "query/tabs/tab_range.h"
#include "query/tabs/tab_sql.h"
#include "res/dialogs/link_select.h"
#include "res/dialogs/query_editor.h"
#include "res/strings/common.h"
#include "res/strings/query.h"
#include "shell/controls/column_browser.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/settings.h"
#include "sqlsupport/catalog_cursors.h"

namespace {

constexpr CStringView kLastTab = u"LastTab";
constexpr int kTabTitles[] = {IDS_TAB_QUICK, IDS_TAB_RANGE, IDS_TAB_BUILDER, IDS_TAB_SQL};

CString TextOfColumn(CQorCsr& cursor, int column)
{
    CQorChar value;
    cursor.GetValue(column, value);
    return value.Text();
}

// A level that either side leaves open matches.
bool IsInLevel(const CString& name, const CQelPath& path, EQelDoNameCode level)
{
    return name.empty() || path.getName(level).empty() || name == path.getName(level);
}

} // namespace

CJexDlgBase::CJexDlgBase(int templateId, CWnd* pParent, const CQelQuery& query, bool newQuery)
    : CYkUiTabMainDialog(templateId, pParent), m_query(query), m_table(query.getTablePath()), m_bNewQuery(newQuery)
{
    m_tabs.push_back(std::make_unique<CJexTabQuick>(*this));
    m_tabs.push_back(std::make_unique<CJexTabRange>(*this));
    m_tabs.push_back(std::make_unique<CJexTabBuilder>(*this));
    if (!IsLinkSelect())
        m_tabs.push_back(std::make_unique<CJexTabSql>(*this));
    SetContextHelpPrefix(kQueryHelpPrefix);
    m_tabControl.onSelChange = [this] { OnTabSelChange(); };
    MapCommand(IDC_QUERY_HELP, [this] { OnDialogHelp(); });
}

CString QueryTabTitle(JexQueryTab tab)
{
    return LoadString(kTabTitles[static_cast<size_t>(tab)]);
}

CJexDlgBase::~CJexDlgBase() = default;

bool CJexDlgBase::IsLinkSelect() const
{
    return GetTemplateId() == IDD_LINK_SELECT;
}

void CJexDlgBase::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_QUERY_TABS, m_tabControl);
}

bool CJexDlgBase::OnInitDialog()
{
    CYkUiTabMainDialog::OnInitDialog();
    m_bHasTable = !CurrentTable().empty() || IsLinkSelect();
    if (const auto tables = m_bHasTable ? std::vector<CString>() : LoadTableNames(); !tables.empty())
        m_table.setName(kQelTableName, tables.front());
    LoadColumns(CurrentTable());
    for (size_t tab = 0; tab < m_tabs.size(); ++tab)
        m_tabControl.AddTab(QueryTabTitle(static_cast<JexQueryTab>(tab)), *m_tabs[tab]);
    SetDefID(DefaultButton());

    ActivateTab(m_bNewQuery ? FirstTabOfNewQuery() : LoadStoredQuery());
    CurrentTab().ShowCriteria();
    m_handOver.origin = m_currentTab;
    return false;
}

JexQueryTab CJexDlgBase::TabOrQuick(int index) const
{
    return static_cast<size_t>(index) < m_tabs.size() ? static_cast<JexQueryTab>(index) : JexQueryTab::Quick;
}

JexQueryTab CJexDlgBase::FirstTabOfNewQuery()
{
    const JexQueryTab tab = m_bHasTable ? TabOrQuick(GetDialogData(kLastTab).value_or(0)) : JexQueryTab::Sql;
    Tab(tab).LoadIndicatorSettings();
    return tab;
}

// Answers the tab that shows the query: the one it was made on, or else the SQL tab, with the text unchanged.
JexQueryTab CJexDlgBase::LoadStoredQuery()
{
    const QelQuerySettings& settings = m_query.GetQuerySettings();
    SetIndicators({settings.indicateRecords, settings.indicateObjects});
    const CString& sql = m_query.GetSQLCommand();
    const JexQueryTab stored = m_bHasTable ? TabOrQuick(settings.tab) : JexQueryTab::Sql;
    const Prepared prepared = PrepareSql(sql);
    if (stored != JexQueryTab::Sql && SplitSqlStatements(sql).size() == 1) {
        if (prepared == Prepared::Failed)
            return stored;
        if (Tab(stored).LoadQuery(sql))
            return Opened(stored, sql);
    }

    const JexQueryTab last = IsLinkSelect() ? JexQueryTab::Builder : JexQueryTab::Sql;
    return Tab(last).LoadQuery(sql) ? Opened(last, sql) : last;
}

JexQueryTab CJexDlgBase::Opened(JexQueryTab tab, const CString& sql)
{
    if (const auto generated = Tab(tab).GetSql())
        m_opened = {tab, *generated, sql};
    return tab;
}

void CJexDlgBase::ActivateTab(JexQueryTab tab)
{
    m_currentTab = tab;
    m_tabControl.SetActiveTab(static_cast<int>(tab));
}

void CJexDlgBase::OnTabSelChange()
{
    const JexQueryTab left = m_currentTab;
    const auto entered = static_cast<JexQueryTab>(m_tabControl.GetActiveTab());
    if (entered == left)
        return;
    ActivateTab(m_bHasTable && Tab(left).TransferTo(entered) ? entered : left);
    m_handOver.origin = left;
}

CJexDlgBase::Prepared CJexDlgBase::PrepareSql(const CString& sql)
{
    const std::vector<CString> pieces = SplitSqlPieces(sql);
    Prepared result = Prepared::Failed;
    for (size_t index = 0; index < pieces.size(); ++index) {
        if (pieces[index].empty())
            continue;
        CQorExecStm statement;
        if (!statement.Prepare(m_query.GetSession(), pieces[index], !dbNexusSettings().isSqlPassthru())) {
            JexShowSqlDiagnostics(this, statement, pieces.size() > 1 ? static_cast<int>(index) + 1 : 0);
            return Prepared::Failed;
        }
        if (result != Prepared::Queries)
            result = statement.GetStatementType() == SqlStatementKind::Query ? Prepared::Queries : Prepared::NoQuery;
    }
    return result;
}

void CJexDlgBase::SaveToQuery(const CString& sql)
{
    const JexIndicators& indicators = CJexTabBase::Indicators();
    const bool unchanged = m_opened && m_opened->tab == m_currentTab && m_opened->generated == sql;
    m_query.SetSQLCommand(unchanged ? m_opened->stored : sql);
    m_query.SetQuerySettings({static_cast<int>(m_currentTab), indicators.objects, indicators.records});
}

void CJexDlgBase::SaveDialogSettings()
{
    CurrentTab().SaveIndicatorSettings();
    if (m_bNewQuery)
        SetDialogData(kLastTab, static_cast<int>(m_currentTab));
    StorePixelData();
}

std::vector<CString> CJexDlgBase::LoadTableNames() const
{
    const JexHourGlass waiting;
    std::vector<CString> names;
    CQorCsrInfSchema tables;
    if (tables.Open(m_query.GetSession()) && tables.Open()) {
        while (tables.Fetch()) {
            CString name = TextOfColumn(tables, CQorCsrInfSchema::kTableName);
            if (!name.empty() && !EqualsNoCase(TextOfColumn(tables, CQorCsrInfSchema::kTableType), u"SYSTEM TABLE") &&
                IsInLevel(TextOfColumn(tables, CQorCsrInfSchema::kTableCatalog), m_query, kQelCatName) &&
                IsInLevel(TextOfColumn(tables, CQorCsrInfSchema::kTableSchema), m_query, kQelSchemaName))
                names.push_back(std::move(name));
        }
    }
    if (names.empty() && !CurrentTable().empty())
        names.push_back(CurrentTable());
    return names;
}

void CJexDlgBase::LoadColumns(const CString& table)
{
    const JexHourGlass waiting;
    CQorCsrRegTable cursor;
    const bool opened = !table.empty() && cursor.Open(m_query.GetSession(), m_table.getName(kQelCatName),
                                                      m_table.getName(kQelSchemaName), table);
    m_columns = opened ? cursor.Description() : CQorRow();
    m_columnNames.clear();
    for (int index = 0; index < m_columns.ColNum(); ++index) {
        if (IsUsableColumn(m_columns, index))
            m_columnNames.push_back(m_columns[index].Name().Body());
    }
}

CJexValueFormatter CJexDlgBase::Formatter()
{
    return CJexValueFormatter(m_columns, [this](const CString& column, const CString& typed, JexRefusal why) {
        if (why == JexRefusal::WrongType)
            JexDlgMessageBox(this, IDS_VALUE_REFUSED, IDS_SQL_ERROR_CAPTION, MB_OK, column, typed);
        else // what is still to be typed: a hint, no error
            JexDlgMessageBox(this, why == JexRefusal::Missing ? IDS_VALUE_MISSING : IDS_RANGE_WITHOUT_BOUNDS,
                             kDefaultCaption, MB_OK, column);
    });
}

std::optional<CString> CJexDlgBase::LookUpValues(const CString& table, const CString& column, CStringView op,
                                                 const CString& typed)
{
    if (table.empty() || column.empty())
        return std::nullopt;
    const bool isList = OperatorTakesList(op);
    CJexColumnBrowser browser(m_query.GetSession(), isList, this);
    browser.m_strCatalog = m_table.getName(kQelCatName);
    browser.m_strSchema = m_table.getName(kQelSchemaName);
    browser.m_strTable = table;
    browser.m_strColumn = column;
    if (browser.DoModal() != IDOK)
        return std::nullopt;
    return isList ? AppendToTypedList(typed, browser.m_strResult) : AsTypedValue(browser.m_strResult);
}

void CJexDlgBase::SetIndicators(JexIndicators indicators)
{
    CJexTabBase::Indicators() = indicators;
    for (const auto& pTab : m_tabs)
        pTab->ShowIndicators();
}

int CJexDlgBase::DefaultButton() const
{
    return IsLinkSelect() ? IDC_LINK_SELECT_EXECUTE : IDC_QUERY_EXECUTE;
}

void CJexDlgBase::PressDefaultButton()
{
    GotoDlgCtrl(DefaultButton());
    if (Item(DefaultButton()).IsWindowEnabled())
        PostCommand(DefaultButton());
}
