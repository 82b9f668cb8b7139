#pragma once

#include "platform/ui/controls/combo_box.h"
#include "query/tabs/tab_single_field.h"

// One condition: a field, an operator and a value.
class CJexTabQuick : public CJexTabSingleField {
public:
    explicit CJexTabQuick(CJexDlgBase& mainDialog);

    bool LoadQuery(const CString& sql) override;
    void HideCriteriaControls(bool hide) override;

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    std::vector<CEdit*> ValueEdits() override { return {&m_valueEdit}; }
    std::vector<JexBuilderRow> BuilderRows() const override;
    CString BuildSql(CJexValueFormatter& formatter) const override;
    bool ShowRows(std::span<const JexBuilderRow> rows) override;

    CString Operator() const { return m_operatorCombo.GetSelectedText(); }
    void OnOperatorChanged();

    CYkUiComboBox m_operatorCombo;
    CYkUiEdit m_valueEdit;
};
