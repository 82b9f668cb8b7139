#pragma once

#include "query/tabs/tab_single_field.h"

// A field with a lower bound and, optionally, an upper one.
class CJexTabRange : public CJexTabSingleField {
public:
    explicit CJexTabRange(CJexDlgBase& mainDialog);

    bool LoadQuery(const CString& sql) override;
    void HideCriteriaControls(bool hide) override;

private:
    void DoDataExchange(CDataExchange& dx) override;
    std::vector<CEdit*> ValueEdits() override { return {&m_fromEdit, &m_toEdit}; }
    std::vector<JexBuilderRow> BuilderRows() const override;
    CString BuildSql(CJexValueFormatter& formatter) const override;
    bool ShowRows(std::span<const JexBuilderRow> rows) override;

    void OnLookupFrom() { LookUpInto(m_fromEdit); }
    void OnLookupTo() { LookUpInto(m_toEdit); }
    JexRangeCriterion Criterion() const { return {Field(), m_fromEdit.GetWindowText(), m_toEdit.GetWindowText()}; }

    CYkUiEdit m_fromEdit;
    CYkUiEdit m_toEdit;
};
