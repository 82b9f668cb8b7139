#include "query/tabs/tab_single_field.h"

#include "platform/base/resources.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "query/tabs/tab_builder.h"
#include "query/tabs/tab_sql.h"
#include "res/dialogs/query_quick_tab.h"
#include "res/strings/query.h"

#include <algorithm>

CJexTabSingleField::CJexTabSingleField(CJexDlgBase& mainDialog, int templateId, CStringView name, CStringView helpTag)
    : CJexTabBase(mainDialog, templateId, name, helpTag)
{
    m_fieldList.onSelChange = [this] {
        ClearValues();
        SetModified();
    };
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

void CJexTabSingleField::TakeOver(const CString& field, const CString& value)
{
    SelectField(field);
    ClearValues();
    if (CEdit& first = *ValueEdits().front(); first.IsWindowEnabled())
        first.SetWindowText(value);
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
        static_cast<CJexTabSingleField&>(page).TakeOver(Field(), HandedValue());
    }
    return true;
}

// Goes on to the next edit that is still empty, and after the last to the button that runs the query.
bool CJexTabSingleField::OnEnterKey()
{
    const std::vector<CEdit*> edits = ValueEdits();
    const auto focused = std::find_if(edits.begin(), edits.end(), [](CEdit* pEdit) { return pEdit->HasFocus(); });
    const auto next = std::find_if(focused == edits.end() ? edits.begin() : focused + 1, edits.end(), [](CEdit* pEdit) {
        return pEdit->IsWindowEnabled() && Trim(pEdit->GetWindowText()).empty();
    });
    if (next == edits.end())
        m_mainDialog.FocusDefaultButton();
    else
        (*next)->SetFocus();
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
