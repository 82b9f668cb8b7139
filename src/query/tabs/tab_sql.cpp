#include "query/tabs/tab_sql.h"

#include "query/criteria/operators.h"
#include "query/criteria/sql_generator.h"
#include "query/dialogs/dlg_base.h"
#include "query/tabs/tab_single_field.h"
#include "res/dialogs/query_sql_tab.h"

#include <algorithm>

CJexTabSql::CJexTabSql(CJexDlgBase& mainDialog)
    : CJexTabBase(mainDialog, IDD_QUERY_SQL_TAB, u"SQL_Tab", u"SQLQueryTab_QueryEditor")
{
    m_sqlEdit.onChange = [this] { OnSqlChanged(); };
    m_tableList.onSelChange = [this] { OnTableChanged(); };
    m_tableList.onDblClk = [this] { OnInsertTable(); };
    m_fieldList.onDblClk = [this] { OnDblClkFieldList(); };
    MapCommand(IDC_SQL_INSERT_TABLE, [this] { OnInsertTable(); });
    MapCommand(IDC_SQL_INSERT_FIELD, [this] { OnInsertField(); });
    MapCommand(IDC_SQL_INSERT_OPERATOR, [this] { OnInsertOperator(); });
    MapCommand(IDC_SQL_INSERT_VALUE, [this] { OnInsertValue(); });
    MapCommand(IDC_QUERY_LOOK_UP, [this] { OnLookupValues(); });
}

void CJexTabSql::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_QUERY_OPERATOR, m_operatorCombo);
    DDX_Control(dx, IDC_QUERY_VALUE, m_valueEdit);
}

bool CJexTabSql::OnInitDialog()
{
    m_sqlEdit.Attach(*this, IDC_SQL_TEXT);
    m_tableList.Attach(*this, IDC_SQL_TABLES);
    m_fieldList.Attach(*this, IDC_QUERY_FIELDS);
    FillList(m_tableList, m_mainDialog.LoadTableNames());
    m_tableList.SetCurSel(m_tableList.FindStringExact(m_mainDialog.CurrentTable()));
    FillList(m_operatorCombo, OperatorList());
    m_operatorCombo.SetCurSel(0);
    return CJexTabBase::OnInitDialog();
}

void CJexTabSql::RefillFields()
{
    m_mainDialog.FillFieldList(m_fieldList);
    m_fieldList.SetCurSel(0);
}

void CJexTabSql::OnTableChanged()
{
    m_mainDialog.LoadColumns(Table().empty() ? m_mainDialog.CurrentTable() : Table());
    RefillFields();
}

bool CJexTabSql::LoadQuery(const CString& sql)
{
    m_sqlEdit.SetWindowText(sql);
    SetModified();
    return true;
}

void CJexTabSql::ShowCriteria()
{
    if (m_mainDialog.IsNewQuery() && m_sqlEdit.GetWindowText().empty() && !m_mainDialog.CurrentTable().empty())
        TakeOver(BuildSelectAll(m_mainDialog.CurrentTable()), {});
    m_sqlEdit.SetSel(CEdit::kEnd, CEdit::kEnd);
    m_sqlEdit.SetFocus();
}

void CJexTabSql::TakeOver(const CString& sql, const CString& field)
{
    m_sqlEdit.SetWindowText(sql);
    m_sqlEdit.SetSel(CEdit::kEnd, CEdit::kEnd);
    m_fieldList.SetCurSel(std::max(m_fieldList.FindStringExact(field), 0));
    m_fieldList.SetFocus();
    ClearModified();
}

bool CJexTabSql::TransferTo(JexQueryTab target)
{
    if (Table() != m_mainDialog.CurrentTable()) {
        m_tableList.SetCurSel(m_tableList.FindStringExact(m_mainDialog.CurrentTable()));
        OnTableChanged();
    }
    // A statement that the user has not changed came from another page; the single-field pages take it where they
    // would write it themselves.
    const bool handOn = !IsModified() && target != JexQueryTab::Builder;
    if (!DiscardCriteriaFor(target))
        return false;
    if (handOn)
        static_cast<CJexTabSingleField&>(m_mainDialog.Tab(target)).TakeOverStatement(m_sqlEdit.GetWindowText());
    return true;
}

CString CJexTabSql::Operator() const
{
    return OperatorWord(m_operatorCombo.GetSelectedText());
}

void CJexTabSql::OnInsertTable()
{
    if (!Table().empty())
        m_sqlEdit.InsertTable(Table());
}

void CJexTabSql::OnInsertField()
{
    if (HasTableAndField())
        m_sqlEdit.InsertField(Table(), Field());
}

void CJexTabSql::OnInsertOperator()
{
    if (HasTableAndField())
        m_sqlEdit.InsertOperator(Table(), Field(), Operator());
}

void CJexTabSql::OnInsertValue()
{
    CJexValueFormatter formatter = m_mainDialog.Formatter();
    if (HasTableAndField())
        m_sqlEdit.InsertValue(Table(), Field(), Operator(), m_valueEdit.GetWindowText(), formatter);
}

void CJexTabSql::OnLookupValues()
{
    if (const auto typed = m_mainDialog.LookUpValues(Table(), Field(), Operator(), m_valueEdit.GetWindowText())) {
        m_valueEdit.SetWindowText(*typed);
        SetModified();
    }
}

bool CJexTabSql::OnEnterKey()
{
    const int focus = GetFocusedCtrlID();
    if (focus == IDC_SQL_TEXT)
        return false;
    if (focus == IDC_SQL_TABLES || focus == IDC_SQL_INSERT_TABLE)
        OnInsertTable();
    else if (focus == IDC_QUERY_FIELDS || focus == IDC_SQL_INSERT_FIELD)
        OnInsertField();
    else if (focus == IDC_QUERY_OPERATOR || focus == IDC_SQL_INSERT_OPERATOR)
        OnInsertOperator();
    else if (focus == IDC_QUERY_VALUE || focus == IDC_SQL_INSERT_VALUE)
        OnInsertValue();
    else if (focus == IDC_QUERY_LOOK_UP)
        OnLookupValues();
    else
        m_mainDialog.PressDefaultButton();
    return true;
}
