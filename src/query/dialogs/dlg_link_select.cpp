#include "query/dialogs/dlg_link_select.h"

#include "dataview/entries.h"
#include "dataview/query_executor.h"
#include "engine/engine.h"
#include "host/api/application.h"
#include "host/api/documents.h"
#include "host/api/selection.h"
#include "host/api/variables.h"
#include "platform/base/resources.h"
#include "platform/ui/controls/static.h"
#include "res/dialogs/link_select.h"
#include "res/dialogs/query_quick_tab.h"
#include "res/strings/query.h"
#include "shell/host_helpers.h"
#include "shell/names.h"
#include "shell/settings.h"

#include <algorithm>

namespace {

struct OperationFace {
    int textId;
    CStringView icon;
};

// By JexSetOperation.
constexpr OperationFace kOperations[] = {{IDS_OPERATION_SELECT, u"set_select"},
                                         {IDS_OPERATION_UNION, u"set_union"},
                                         {IDS_OPERATION_INTERSECT, u"set_intersect"},
                                         {IDS_OPERATION_SUBTRACT_NEW, u"set_subtract_new"},
                                         {IDS_OPERATION_SUBTRACT_FROM_NEW, u"set_subtract_from_new"}};

std::optional<CQelLLinkSel> LinksMeeting(const CQelLTable& linkTemplate, const CQelQuery& query)
{
    CQelCTable table;
    return table.init(linkTemplate) ? table.getLinkSel(query) : std::nullopt;
}

bool IsMember(const CQelLDG& group, const CQelLTable& linkTemplate)
{
    const std::vector<CString>& names = group.getNamesInGroup();
    return std::any_of(names.begin(), names.end(),
                       [&](const CString& name) { return EqualsNoCase(name, linkTemplate.name()); });
}

} // namespace

CJexDlgLinkSelect::CJexDlgLinkSelect(CWnd* pParent, const CQelQuery& query, const YkApDocument& document,
                                     const CJexQueryInfo* pKept, const CQelLDG* pGroup)
    : CJexDlgBase(IDD_LINK_SELECT, pParent, query, pKept == nullptr), m_document(document), m_pKept(pKept),
      m_pGroup(pGroup), m_pTemplate(CQelObj::getL().getTable(query.linkTemplateName()))
{
    if (const CQelPath* pCurrent = getQelCSys().getCurrent())
        m_pSavedCurrent = QelClone(*pCurrent);
    SetDialogName(u"link_select_dialog");
    m_operationCombo.onSelChange = [this] { OnOperationChanged(); };
    m_templateCombo.onSelChange = [this] { OnTableChanged(); };
    MapCommand(IDC_LINK_SELECT_EXECUTE, [this] { OnExecute(); });
    MapCommand(IDC_LINK_SELECT_CLOSE, [this] { OnClose(); });
    MapCommand(IDC_LINK_SELECT_CLEAR, [this] { OnClearSelection(); });
    MapCommand(IDC_LINK_SELECT_BY_QUERY, [this] { OnQueryMode(); });
    MapCommand(IDC_LINK_SELECT_BY_PICKING, [this] { OnSelectMode(); });
}

CJexDlgLinkSelect::~CJexDlgLinkSelect()
{
    if (m_pSavedCurrent)
        getQelCSys().setCurrent(*m_pSavedCurrent);
}

void CJexDlgLinkSelect::DoDataExchange(CDataExchange& dx)
{
    CJexDlgBase::DoDataExchange(dx);
    DDX_Control(dx, IDC_LINK_SELECT_OPERATION, m_operationCombo);
    DDX_Control(dx, IDC_LINK_SELECT_TEMPLATE, m_templateCombo);
}

bool CJexDlgLinkSelect::OnInitDialog()
{
    CJexDlgBase::OnInitDialog();
    const CString drawing = FromUtf8(std::filesystem::path(ToUtf8(m_document.title())).stem().string());
    SetDlgItemText(IDC_LINK_SELECT_DRAWING, drawing);
    SetWindowText(FormatString(IDS_LINK_SELECT_TITLE, drawing));
    for (const OperationFace& operation : kOperations)
        m_operationCombo.AddString(LoadString(operation.textId));
    FillTableCombo();
    if (m_pKept)
        Resume(*m_pKept);
    else
        StartAfresh();
    OnTableChanged();
    return false;
}

void CJexDlgLinkSelect::StartAfresh()
{
    const YkDbObjectIdArray pickfirst = ykedSSGetFirst();
    m_selection.initByIdArray(pickfirst);
    SetOperation(pickfirst.empty() ? JexSetOperation::Select : JexSetOperation::Intersect);
    SetQueryMode(true);
}

// A resumed selection is there to be added to, not to be replaced.
void CJexDlgLinkSelect::Resume(const CJexQueryInfo& kept)
{
    m_selection = *kept.m_pLinkSel;
    m_selection.check();
    SetOperation(std::max(static_cast<JexSetOperation>(kept.m_nOperation), JexSetOperation::Union));
    if (kept.m_nList2 == m_templateCombo.GetCount() - 1)
        m_templateCombo.SetCurSel(kept.m_nList2);
    SetQueryMode(kept.m_nCheck != 0);
}

void CJexDlgLinkSelect::FillTableCombo()
{
    for (const auto& pTemplate : CQelObj::getL().getFullTabList()) {
        if (pTemplate->access(kQelAccessRead) && (!m_pGroup || IsMember(*m_pGroup, *pTemplate)))
            m_templateCombo.AddString(pTemplate->name());
    }
    m_templateCombo.AddString(LoadString(IDS_ALL_LINK_TEMPLATES));
    m_templateCombo.SetCurSel(std::max(m_templateCombo.FindStringExact(m_pTemplate->name()), 0));
}

// With all templates chosen, the tabs go on offering the fields of the last one.
void CJexDlgLinkSelect::OnTableChanged()
{
    if (auto pChosen = IsAllTemplates() ? nullptr : CQelObj::getL().getTable(m_templateCombo.GetSelectedText())) {
        m_pTemplate = std::move(pChosen);
        m_query.InitSessionByQelPath(*m_pTemplate);
        m_table = m_pTemplate->getTablePath();
        CQelObj::getDb().connectedSession(m_table);
        getQelCSys().setCurrent(*m_pTemplate);
        LoadColumns(CurrentTable());
        for (const auto& pTab : m_tabs)
            pTab->RefillFields();
    }
    UpdateRecordsIndicator();
    UpdateSourceText();
    UpdateCounts();
}

// The data view shows the rows of one table only.
void CJexDlgLinkSelect::UpdateRecordsIndicator()
{
    if (IsAllTemplates())
        SetIndicators({.records = false, .objects = true});
    for (const auto& pTab : m_tabs)
        pTab->EnableDlgItem(IDC_INDICATE_RECORDS, !IsAllTemplates());
}

void CJexDlgLinkSelect::UpdateSourceText()
{
    SetDlgItemText(IDC_LINK_SELECT_SOURCE_LABEL, LoadString(m_pGroup ? IDS_SOURCE_GROUP : IDS_SOURCE_TABLE) + u":");
    CString qualifiedName;
    CString table;
    JexMakeQualifiedName(*m_pTemplate, qualifiedName, table);
    SetDlgItemText(IDC_LINK_SELECT_SOURCE, m_pTemplate->getName(kQelEnvName) + u"." + qualifiedName);
}

void CJexDlgLinkSelect::SetOperation(JexSetOperation operation)
{
    m_operationCombo.SetCurSel(static_cast<int>(operation));
    OnOperationChanged();
}

void CJexDlgLinkSelect::OnOperationChanged()
{
    if (m_operationCombo.GetCurSel() != CComboBox::kNone)
        Item<CStatic>(IDC_LINK_SELECT_ICON).SetIcon(kOperations[m_operationCombo.GetCurSel()].icon);
}

void CJexDlgLinkSelect::SetQueryMode(bool queryMode)
{
    m_bQueryMode = queryMode;
    CheckDlgButton(queryMode ? IDC_LINK_SELECT_BY_QUERY : IDC_LINK_SELECT_BY_PICKING, true);
    CurrentTab().HideCriteriaControls(!queryMode);
    m_tabControl.EnableWindow(queryMode);
    SetDlgItemText(IDC_LINK_SELECT_EXECUTE, LoadString(queryMode ? IDS_STEP_BY_QUERY : IDS_STEP_BY_PICKING));
}

void CJexDlgLinkSelect::UpdateCounts()
{
    m_nObjects = m_selection.countEnts();
    m_nLinks = IsAllTemplates() ? m_selection.length() : CQelLLinkSel(m_selection).filter(*m_pTemplate);
    if (m_nObjects == 0)
        SetOperation(JexSetOperation::Select);
    SetDlgItemText(IDC_LINK_SELECT_OBJECT_COUNT, ToText(m_nObjects));
    SetDlgItemText(IDC_LINK_SELECT_LINK_COUNT, ToText(m_nLinks));
}

void CJexDlgLinkSelect::OnExecute()
{
    if (auto links = m_bQueryMode ? QueryLinks() : PickLinks()) {
        ApplySetOperation(std::move(*links));
        UpdateCounts();
    }
}

// Nothing when the step is to change nothing; likewise the next two.
std::optional<CQelLLinkSel> CJexDlgLinkSelect::QueryLinks()
{
    const auto sql = CurrentTab().GetSql();
    if (!sql || PrepareSql(*sql) == Prepared::Failed)
        return std::nullopt;
    SaveToQuery(*sql);
    if (m_query.GetWhereCondition().value_or(CString()).empty())
        return std::nullopt;

    const JexHourGlass waiting;
    if (IsAllTemplates())
        return QueryAllTables();
    auto links = LinksMeeting(*m_pTemplate, m_query);
    // What counts is the objects, with the links that they have under other templates too.
    if (links && links->length() > 0)
        links->init(links->select());
    return links;
}

std::optional<CQelLLinkSel> CJexDlgLinkSelect::QueryAllTables() const
{
    CQelLLinkSel all;
    for (const auto& pTemplate : CQelObj::getL().getFullTabList()) {
        if (const auto links = LinksMeeting(*pTemplate, m_query))
            all.add(*links);
    }
    return all.length() > 0 ? std::optional(all) : std::nullopt;
}

std::optional<CQelLLinkSel> CJexDlgLinkSelect::PickLinks()
{
    EditorCommandScope picking = BeginEditorCommand();
    ykedSSSetFirst({});
    const auto objects = ykedSSGet();
    picking.CompleteEditorCommand();
    CQelLLinkSel links;
    if (objects)
        links.initByIdArray(*objects);
    return links.length() > 0 ? std::optional(links) : std::nullopt;
}

void CJexDlgLinkSelect::ApplySetOperation(CQelLLinkSel links)
{
    switch (Operation()) {
    case JexSetOperation::Select:
        m_selection = links;
        break;
    case JexSetOperation::Union:
        m_selection.add(links);
        break;
    case JexSetOperation::Intersect:
        m_selection.intersec(links);
        break;
    case JexSetOperation::SubtractNew:
        m_selection.subtract(links);
        break;
    case JexSetOperation::SubtractFromNew:
        links.subtract(m_selection);
        m_selection = links;
        break;
    }
}

void CJexDlgLinkSelect::OnClearSelection()
{
    m_selection.clear();
    UpdateCounts();
}

void CJexDlgLinkSelect::OnClose()
{
    SaveDialogSettings();
    const JexIndicators indicators = CJexTabBase::Indicators();
    const bool indicatesObjects = indicators.objects && m_nObjects > 0;
    if (indicatesObjects)
        IndicateObjects();
    KeepState();
    if (indicators.records && !IndicateRecords())
        return;
    EndDialog(IDOK);
    if (CWnd* pFrame = ykedGetKrvnFrame(); pFrame && indicatesObjects)
        pFrame->SetActiveWindow();
}

void CJexDlgLinkSelect::IndicateObjects()
{
    const EditorCommandScope stepAside = BeginEditorCommand();
    if (Operation() != JexSetOperation::Union)
        ykedSSSetFirst({});
    const CQelDEntSel objects = m_selection.select();
    objects.erasePickfirst();
    objects.redrawPickfirst(kQelHighlight);
}

// Criteria that are refused are not kept, nor is a tab on which nothing is typed; the SQL of the last step is.
void CJexDlgLinkSelect::KeepState()
{
    const auto sql = CurrentTab().HoldsNoCriterion() ? std::nullopt : CurrentTab().GetSql();
    SaveToQuery(sql.value_or(m_query.GetSQLCommand()));
    CJexDataViewManager::SetQueryInfo(
        {eQueryInfoState::LinkSelect, std::make_shared<CQelQuery>(m_query), std::make_shared<CQelLLinkSel>(m_selection),
         GetDlgItemText(IDC_LINK_SELECT_DRAWING), GetDlgItemText(IDC_LINK_SELECT_SOURCE), m_operationCombo.GetCurSel(),
         m_templateCombo.GetCurSel(), m_bQueryMode, static_cast<int>(m_currentTab), m_nObjects, m_nLinks});
}

// False, after a message, when there are none to show.
bool CJexDlgLinkSelect::IndicateRecords()
{
    CJexQueryExecutor executor;
    executor.SetParentWindow(this);
    if (!executor.init(m_pTemplate.get(), !openReadOnlyDbTables(), dbNexusSettings().isSqlPassthru(), &m_selection)) {
        executor.ReportInitFailure();
        return false;
    }
    executor.Execute(eQueryInfoState::LinkSelect);
    return true;
}
