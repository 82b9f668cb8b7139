#include "query/tabs/tab_single_field.h"

#include "platform/base/resources.h"
#include "query/criteria/hand_over.h"
#include "query/criteria/parse_back.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "query/tabs/tab_builder.h"
#include "query/tabs/tab_sql.h"
#include "res/dialogs/query_quick_tab.h"
#include "res/strings/query.h"

#include <algorithm>

CJexTabSingleField::CJexTabSingleField(CJexDlgBase& mainDialog, JexQueryTab index, int templateId, CStringView name,
                                       CStringView helpTag)
    : CJexTabBase(mainDialog, templateId, name, helpTag), m_index(index)
{
    m_fieldList.onSelChange = [this] {
        ClearValues();
        OnCriterionEdited();
    };
}

// Once the user works on the criterion, the line that said why the page started empty is out of date.
void CJexTabSingleField::OnCriterionEdited()
{
    ShowNotTaken({});
    SetModified();
}

void CJexTabSingleField::ShowNotTaken(const CString& why)
{
    SetDlgItemText(IDC_QUERY_NOT_TAKEN, why);
    ShowNotTakenLine(!m_bCriteriaHidden);
}

void CJexTabSingleField::ShowNotTakenLine(bool show)
{
    m_bCriteriaHidden = !show;
    ShowDlgItem(IDC_QUERY_NOT_TAKEN, !m_bCriteriaHidden && !GetDlgItemText(IDC_QUERY_NOT_TAKEN).empty());
}

bool CJexTabSingleField::OnInitDialog()
{
    const bool result = CJexTabBase::OnInitDialog();
    ShowNotTaken({});
    return result;
}

void CJexTabSingleField::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_QUERY_FIELDS, m_fieldList);
}

void CJexTabSingleField::RefillFields()
{
    const CString field = Field();
    m_mainDialog.FillFieldList(m_fieldList);
    SelectField(field);
}

void CJexTabSingleField::SelectField(const CString& field)
{
    m_fieldList.SetCurSel(std::max(m_fieldList.FindStringExact(field), 0));
}

void CJexTabSingleField::ClearValues()
{
    for (CEdit* pEdit : ValueEdits())
        pEdit->SetWindowText({});
}

void CJexTabSingleField::ShowCriteria()
{
    m_fieldList.SetFocus();
}

std::optional<CString> CJexTabSingleField::GetSql()
{
    CJexValueFormatter formatter = m_mainDialog.Formatter();
    CString sql = BuildSql(formatter);
    if (formatter.AllAccepted())
        return sql;
    GotoDlgCtrl(ValueEdits().front()->GetDlgCtrlID());
    return std::nullopt;
}

void CJexTabSingleField::TakeOver(const CString& field, std::span<const JexBuilderRow> rows, JexQueryTab from)
{
    const std::vector<JexBuilderRow> counting = CountingRows(rows);
    SelectField(counting.empty() ? field : counting.front().field);
    ClearValues();
    const bool taken = counting.empty() || ShowRows(counting);
    if (!taken)
        ClearValues();
    ShowNotTaken(taken ? CString()
                       : FormatString(IDS_CONDITION_NOT_TAKEN, QueryTabTitle(from), ConditionText(counting)));
    m_fieldList.SetFocus();
    ClearModified();
}

void CJexTabSingleField::TakeOverStatement(const CString& sql)
{
    const CString& table = m_mainDialog.CurrentTable();
    if (const auto quick = ParseBackQuick(sql, table, m_mainDialog.Columns())) {
        const JexBuilderRow row{.field = quick->field, .op = quick->op, .value = quick->value};
        TakeOver(quick->field, {&row, 1}, JexQueryTab::Sql);
        return;
    }
    // A statement that shows only some columns, or sorts, is more than a condition.
    const auto criteria = ParseBackBuilder(sql, table, m_mainDialog.Columns());
    if (criteria && criteria->shownFields.empty() && criteria->sortFields.empty()) {
        TakeOver(Field(), criteria->rows, JexQueryTab::Sql);
        return;
    }
    ClearValues();
    ShowNotTaken(LoadString(IDS_STATEMENT_NOT_TAKEN));
    m_fieldList.SetFocus();
    ClearModified();
}

bool CJexTabSingleField::TransferTo(JexQueryTab target)
{
    JexHandOver& handOver = m_mainDialog.m_handOver;
    if (handOver.kept && handOver.origin == target)
        return true;
    handOver.kept = false;
    CJexTabBase& page = m_mainDialog.Tab(target);
    if (target == JexQueryTab::Builder) {
        static_cast<CJexTabBuilder&>(page).SetSimpleCriterion(BuilderRows());
    } else if (target == JexQueryTab::Sql) {
        CJexValueFormatter formatter = m_mainDialog.Formatter();
        const CString& table = m_mainDialog.CurrentTable();
        static_cast<CJexTabSql&>(page).TakeOver(HoldsNoCriterion() ? BuildSelectAll(table) : BuildSql(formatter),
                                                Field());
    } else {
        static_cast<CJexTabSingleField&>(page).TakeOver(Field(), BuilderRows(), m_index);
    }
    return true;
}

// In a value, runs the query. Elsewhere, goes to the first value that is still empty, or runs the query when none is.
bool CJexTabSingleField::OnEnterKey()
{
    const std::vector<CEdit*> edits = ValueEdits();
    const bool inValue = std::ranges::any_of(edits, [](CEdit* pEdit) { return pEdit->HasFocus(); });
    const auto empty = std::ranges::find_if(
        edits, [](CEdit* pEdit) { return pEdit->IsWindowEnabled() && Trim(pEdit->GetWindowText()).empty(); });
    if (inValue || empty == edits.end())
        m_mainDialog.PressDefaultButton();
    else
        (*empty)->SetFocus();
    return true;
}

void CJexTabSingleField::LookUpInto(CEdit& edit, CStringView op)
{
    if (const auto typed = m_mainDialog.LookUpValues(m_mainDialog.CurrentTable(), Field(), op, edit.GetWindowText())) {
        edit.SetWindowText(*typed);
        SetModified();
    }
}

void CJexTabSingleField::SaveCriteria()
{
    m_kept = {Field(), {}, Indicators().records};
    for (CEdit* pEdit : ValueEdits())
        m_kept.values.push_back(pEdit->GetWindowText());
    m_mainDialog.SetIndicators({false, true});
    SetDlgItemText(IDC_QUERY_FIELDS_LABEL, LoadString(IDS_FIELD_OF_ALL_TABLES));
    ClearModified();
}

void CJexTabSingleField::RestoreCriteria()
{
    SetDlgItemText(IDC_QUERY_FIELDS_LABEL, LoadString(IDS_FIELD_LABEL));
    EnableDlgItem(IDC_INDICATE_RECORDS);
    m_mainDialog.SetIndicators({m_kept.records, Indicators().objects});
    if (IsModified())
        return;
    SelectField(m_kept.field);
    for (size_t i = 0; i < m_kept.values.size(); ++i)
        ValueEdits()[i]->SetWindowText(m_kept.values[i]);
}
