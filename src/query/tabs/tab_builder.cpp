/*
 * Runs the builder page, whose criteria are the rows of the grid plus the lists of shown and
 * sorted fields. GetCriteria and SetCriteria convert between these controls and
 * JexBuilderCriteria, and loading, SQL generation and page changes go through them. Changes in the
 * lists arrive in OnListsChanged, which updates the buttons and marks the page as modified. That
 * flag also has a meaning in TransferTo: unmodified criteria are taken to have come from another
 * page, so code that fills the page on behalf of another has to clear it afterwards.
 */
#include "query/tabs/tab_builder.h"

#include "query/criteria/parentheses.h"
#include "query/criteria/parse_back.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "query/tabs/tab_single_field.h"
#include "query/tabs/tab_sql.h"
#include "res/dialogs/query_builder_tab.h"

namespace {

// Refusing a field that the target already holds keeps the target free of duplicates. The check
// for a selection comes before its text is read.
bool CanCopySelected(const CJexBuilderDropBox& from, const CJexBuilderDropBox& to)
{
    return from.IsWindowEnabled() && from.GetCurSel() != CListBox::kNone && !to.Holds(from.GetSelectedText());
}

} // namespace

CJexTabBuilder::CJexTabBuilder(CJexDlgBase& mainDialog)
    : CJexTabBase(mainDialog, IDD_QUERY_BUILDER_TAB, u"Builder_Tab", u"QueryBuilderTab_QueryEditor"), m_grid(mainDialog)
{
    m_grid.onModified = [this] { SetModified(); };
    for (CJexBuilderDropBox* pList : {&m_fieldList, &m_shownList, &m_sortList})
        pList->onSelChange = pList->onEntriesChanged = [this] { OnListsChanged(); };
    m_fieldList.onDblClk = [this] { AddShownField(); };
    m_shownList.onDblClk = [this] { AddSortField(); };
    m_sortList.onDblClk = [this] { ToggleSortDirection(); };
    // The buttons share the handlers of the double clicks, which therefore have to be assigned
    // first.
    MapCommand(IDC_BUILDER_ADD_SHOWN, m_fieldList.onDblClk);
    MapCommand(IDC_BUILDER_ADD_SORT, m_shownList.onDblClk);
    MapCommand(IDC_BUILDER_DIRECTION, m_sortList.onDblClk);
}

bool CJexTabBuilder::OnInitDialog()
{
    // The grid and the lists are attached before the base class runs, because it calls
    // RefillFields and ShowIndicators, which use them.
    m_grid.Attach(*this, IDC_BUILDER_GRID);
    m_fieldList.Attach(*this, IDC_QUERY_FIELDS);
    m_shownList.Attach(*this, IDC_BUILDER_SHOWN_FIELDS);
    m_sortList.Attach(*this, IDC_BUILDER_SORT_FIELDS);
    m_dropTarget.Register(*this);
    Item<CYkUiBitmapButton>(IDC_BUILDER_DIRECTION).SetIcon(u"sort_direction");
    return CJexTabBase::OnInitDialog();
}

void CJexTabBuilder::RefillFields()
{
    m_mainDialog.FillFieldList(m_fieldList);
    // Loops over a copy of the shown fields, so removing entries from the list does not disturb
    // the loop.
    for (const CString& field : GetCriteria().shownFields) {
        if (m_mainDialog.Columns().findCol(CQorIdent(field)) < 0)
            m_shownList.Remove(field);
    }
    UpdateButtons();
}

JexBuilderCriteria CJexTabBuilder::GetCriteria()
{
    JexBuilderCriteria criteria{m_grid.GetRows()};
    for (int i = 0; i < m_shownList.GetCount(); ++i)
        criteria.shownFields.push_back(m_shownList.GetText(i));
    // The direction of a sort field is kept as the item data of its entry.
    for (int i = 0; i < m_sortList.GetCount(); ++i)
        criteria.sortFields.push_back(
            {m_sortList.GetText(i), m_sortList.GetItemData(i) == CJexBuilderDropBox::kDescending});
    return criteria;
}

void CJexTabBuilder::SetCriteria(const JexBuilderCriteria& criteria)
{
    m_grid.SetRows(criteria.rows);
    FillList(m_shownList, criteria.shownFields);
    m_sortList.ResetContent();
    for (const JexSortField& sort : criteria.sortFields)
        m_sortList.AddString(sort.field,
                             sort.descending ? CJexBuilderDropBox::kDescending : CJexBuilderDropBox::kAscending);
    // This marks the page as modified, even when the criteria do not come from the user.
    OnListsChanged();
}

std::optional<CString> CJexTabBuilder::GetSql()
{
    CJexValueFormatter formatter = m_mainDialog.Formatter();
    CString sql = BuildBuilderQuery(m_mainDialog.CurrentTable(), GetCriteria(), formatter);
    // The formatter notes refused values while the query is being built, so it can be asked only
    // afterwards.
    if (formatter.AllAccepted())
        return sql;
    m_grid.SetFocus();
    return std::nullopt;
}

bool CJexTabBuilder::LoadQuery(const CString& sql)
{
    const auto criteria = ParseBackBuilder(sql, m_mainDialog.CurrentTable(), m_mainDialog.Columns());
    if (criteria)
        SetCriteria(*criteria);
    return criteria.has_value();
}

void CJexTabBuilder::SetSimpleCriterion(std::vector<JexBuilderRow> rows)
{
    if (!rows.empty())
        m_fieldList.SetCurSel(m_fieldList.FindStringExact(rows.front().field));
    // Pairs the parentheses before the rows reach the grid, which draws unmatched ones in grey.
    MatchHandedParentheses(rows);
    SetCriteria({rows});
    m_grid.SetFocus();
    // Has to come after SetCriteria, which sets the flag. TransferTo can then tell that these
    // criteria were handed over.
    ClearModified();
}

bool CJexTabBuilder::TransferTo(JexQueryTab target)
{
    const JexBuilderCriteria criteria = GetCriteria();
    if (target != JexQueryTab::Sql) {
        // Criteria that the user has not changed came from another page, and go on where that page can state them.
        const bool handOn = !IsModified();
        if (!DiscardCriteriaFor(target))
            return false;
        if (handOn)
            static_cast<CJexTabSingleField&>(m_mainDialog.Tab(target))
                .TakeOver({}, criteria.rows, JexQueryTab::Builder);
        return true;
    }
    m_mainDialog.m_handOver.kept = false;
    CJexValueFormatter formatter = m_mainDialog.Formatter();
    // SQL can state whatever the builder holds, so nothing is asked or discarded. rows.back() is
    // valid because the grid has its empty row at the end.
    static_cast<CJexTabSql&>(m_mainDialog.Tab(target))
        .TakeOver(BuildBuilderQuery(m_mainDialog.CurrentTable(), criteria, formatter), criteria.rows.back().field);
    return true;
}

void CJexTabBuilder::HideCriteriaControls(bool hide)
{
    ShowControls({IDC_BUILDER_GRID, IDC_QUERY_FIELDS_LABEL, IDC_BUILDER_SHOWN_LABEL, IDC_BUILDER_SORT_LABEL,
                  IDC_QUERY_FIELDS, IDC_BUILDER_SHOWN_FIELDS, IDC_BUILDER_SORT_FIELDS, IDC_BUILDER_ADD_SHOWN,
                  IDC_BUILDER_ADD_SORT, IDC_BUILDER_DIRECTION},
                 !hide);
}

// The shown fields and their order matter only for records.
void CJexTabBuilder::ShowIndicators()
{
    CJexTabBase::ShowIndicators();
    for (CJexBuilderDropBox* pList : {&m_fieldList, &m_shownList, &m_sortList})
        pList->EnableWindow(Indicators().records);
    // Follows the enabling above, since the state of the buttons depends on whether the lists are
    // enabled.
    UpdateButtons();
}

void CJexTabBuilder::SaveIndicatorSettings()
{
    CJexTabBase::SaveIndicatorSettings();
    // Column widths are saved for existing queries too; the early return in the base class covers
    // only the indicators.
    m_grid.SaveColumnSizes(m_mainDialog);
}

void CJexTabBuilder::UpdateButtons()
{
    EnableDlgItem(IDC_BUILDER_ADD_SHOWN, CanCopySelected(m_fieldList, m_shownList));
    EnableDlgItem(IDC_BUILDER_ADD_SORT, CanCopySelected(m_shownList, m_sortList));
    EnableDlgItem(IDC_BUILDER_DIRECTION, m_sortList.IsWindowEnabled() && m_sortList.GetCurSel() != CListBox::kNone);
}

void CJexTabBuilder::OnListsChanged()
{
    UpdateButtons();
    SetModified();
}

// The selection moves on, so that one field after another can be added.
void CJexTabBuilder::CopySelected(CJexBuilderDropBox& from, CJexBuilderDropBox& to)
{
    if (!CanCopySelected(from, to))
        return;
    // Selects the new entry, so a field just added to the shown fields can go straight on to the
    // sort fields.
    to.SetCurSel(to.AddString(from.GetSelectedText(), CJexBuilderDropBox::kAscending));
    // At the last entry the selection stays: with three fields and index 2, next is 3 and out of
    // range. The button is then disabled, as the target holds that field.
    if (const int next = from.GetCurSel() + 1; next < from.GetCount())
        from.SetCurSel(next);
    OnListsChanged();
}

void CJexTabBuilder::ToggleSortDirection()
{
    const int index = m_sortList.GetCurSel();
    const bool wasAscending = m_sortList.GetItemData(index) == CJexBuilderDropBox::kAscending;
    m_sortList.SetItemData(index, wasAscending ? CJexBuilderDropBox::kDescending : CJexBuilderDropBox::kAscending);
    m_sortList.Invalidate();
    // The direction has no influence on the buttons, so OnListsChanged is not needed.
    SetModified();
}

bool CJexTabBuilder::OnEnterKey()
{
    const int focus = GetFocusedCtrlID();
    if (focus == IDC_QUERY_FIELDS || focus == IDC_BUILDER_ADD_SHOWN)
        AddShownField();
    else if (focus == IDC_BUILDER_SHOWN_FIELDS || focus == IDC_BUILDER_ADD_SORT)
        AddSortField();
    else if (focus == IDC_BUILDER_SORT_FIELDS || focus == IDC_BUILDER_DIRECTION)
        ToggleSortDirection();
    else if (!m_grid.HasFocus() || !m_grid.GoToNextEmptyCell())
        m_mainDialog.PressDefaultButton();
    return true;
}

DROPEFFECT CJexTabBuilder::CanDrop(const CJexTargetObject& payload) const
{
    // Dropping on the page takes an entry out of its list. The field list is the source of the
    // names and loses none.
    return payload.sourceId == IDC_QUERY_FIELDS ? DROPEFFECT_NONE : DROPEFFECT_MOVE;
}

DROPEFFECT CJexTabBuilder::OnDrop(const CJexTargetObject& payload, CPoint /*point*/)
{
    CJexBuilderDropBox& source = payload.sourceId == IDC_BUILDER_SHOWN_FIELDS ? m_shownList : m_sortList;
    // Has to be read before Remove changes which entry is first.
    const bool wasFirst = source.GetText(0) == payload.text;
    source.Remove(payload.text);
    if (!wasFirst)
        source.SetCurSel(0);
    OnListsChanged();
    return DROPEFFECT_MOVE;
}
