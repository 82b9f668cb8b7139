#include "query/tabs/tab_quick.h"

#include "query/criteria/hand_over.h"
#include "query/criteria/operators.h"
#include "query/criteria/parse_back.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "res/dialogs/query_quick_tab.h"

CJexTabQuick::CJexTabQuick(CJexDlgBase& mainDialog)
    : CJexTabSingleField(mainDialog, JexQueryTab::Quick, IDD_QUERY_QUICK_TAB, u"Quick_Tab",
                         u"QuickQueryTab_QueryEditor")
{
    m_operatorCombo.onSelChange = [this] { OnOperatorChanged(); };
    m_valueEdit.onChange = [this] { OnCriterionEdited(); };
    MapCommand(IDC_QUERY_LOOK_UP, [this] { LookUpInto(m_valueEdit, Operator()); });
}

void CJexTabQuick::DoDataExchange(CDataExchange& dx)
{
    CJexTabSingleField::DoDataExchange(dx);
    DDX_Control(dx, IDC_QUERY_OPERATOR, m_operatorCombo);
    DDX_Control(dx, IDC_QUERY_VALUE, m_valueEdit);
}

bool CJexTabQuick::OnInitDialog()
{
    FillList(m_operatorCombo, OperatorList());
    m_operatorCombo.SetCurSel(0);
    return CJexTabSingleField::OnInitDialog();
}

void CJexTabQuick::OnOperatorChanged()
{
    const bool takesValue = OperatorTakesValue(Operator());
    if (!takesValue)
        m_valueEdit.SetWindowText({});
    m_valueEdit.EnableWindow(takesValue);
    EnableDlgItem(IDC_QUERY_LOOK_UP, takesValue);
    OnCriterionEdited();
}

bool CJexTabQuick::LoadQuery(const CString& sql)
{
    const auto criterion = ParseBackQuick(sql, m_mainDialog.CurrentTable(), m_mainDialog.Columns());
    if (!criterion)
        return false;
    SelectField(criterion->field);
    m_operatorCombo.SelectString(criterion->op);
    m_valueEdit.SetWindowText(criterion->value);
    OnOperatorChanged();
    return true;
}

void CJexTabQuick::HideCriteriaControls(bool hide)
{
    ShowControls({IDC_QUERY_FIELDS_LABEL, IDC_QUERY_OPERATOR_LABEL, IDC_QUERY_VALUE_LABEL, IDC_QUERY_FIELDS,
                  IDC_QUERY_OPERATOR, IDC_QUERY_VALUE, IDC_QUERY_LOOK_UP},
                 !hide);
    ShowNotTakenLine(!hide);
}

std::vector<JexBuilderRow> CJexTabQuick::BuilderRows() const
{
    const CString value = m_valueEdit.GetWindowText();
    if (OperatorTakesValue(Operator()) && Trim(value).empty())
        return {};
    return {{.field = Field(), .op = Operator(), .value = value}};
}

CString CJexTabQuick::BuildSql(CJexValueFormatter& formatter) const
{
    const JexQuickCriterion criterion{Field(), Operator(), m_valueEdit.GetWindowText()};
    return BuildSimpleQuery(m_mainDialog.CurrentTable(), criterion, formatter);
}

bool CJexTabQuick::ShowRows(std::span<const JexBuilderRow> rows)
{
    const auto criterion = QuickCriterionOf(rows);
    const int entry = criterion ? m_operatorCombo.FindStringExact(criterion->op) : CComboBox::kNone;
    if (entry == CComboBox::kNone)
        return false;
    m_operatorCombo.SetCurSel(entry);
    OnOperatorChanged();
    m_valueEdit.SetWindowText(criterion->value);
    return true;
}
