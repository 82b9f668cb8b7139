#pragma once

#include "platform/ui/controls/combo_box.h"
#include "query/dragdrop/drop_box.h"
#include "query/sqltext/sql_edit_box.h"
#include "query/tabs/tab_base.h"

// Free SQL text, beside the tables, fields, operators and values to compose it from. While another table is chosen
// in its list, the dialog's columns are those of that table.
class CJexTabSql : public CJexTabBase {
public:
    explicit CJexTabSql(CJexDlgBase& mainDialog);

    std::optional<CString> GetSql() override { return m_sqlEdit.GetWindowText(); }
    bool LoadQuery(const CString& sql) override;
    void ShowCriteria() override;
    void ClearCriteria() override { TakeOver({}, {}); }
    void HideCriteriaControls(bool /*hide*/) override {}
    void RefillFields() override;
    bool TransferTo(JexQueryTab target) override;

    // Receives the statement of another page, and the field to select.
    void TakeOver(const CString& sql, const CString& field);

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    bool OnEnterKey() override;

    CString Table() const { return m_tableList.GetSelectedText(); }
    CString Field() const { return m_fieldList.GetSelectedText(); }
    CString Operator() const;
    bool HasTableAndField() const { return !Table().empty() && !Field().empty(); }
    // Every change of the text, the page's own inserts included.
    void OnSqlChanged() { SetModified(); }
    void OnTableChanged();
    void OnInsertTable();
    void OnInsertField();
    void OnDblClkFieldList() { OnInsertField(); }
    void OnInsertOperator();
    void OnInsertValue();
    void OnLookupValues();

    CJexSqlDropBox m_tableList;
    CJexSqlDropBox m_fieldList;
    CJexSqlEditBox m_sqlEdit{m_tableList};
    CYkUiComboBox m_operatorCombo;
    CYkUiEdit m_valueEdit;
};
