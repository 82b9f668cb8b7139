#pragma once

#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/list_box.h"
#include "query/tabs/tab_base.h"

class CJexValueFormatter;

// What the Quick and Range pages share: a criterion on the one field that is chosen from a list.
class CJexTabSingleField : public CJexTabBase {
public:
    void ShowCriteria() override;
    void ClearCriteria() override { TakeOver({}, {}); }
    void RefillFields() override;
    bool TransferTo(JexQueryTab target) override;
    bool HoldsNoCriterion() const override { return BuilderRows().empty(); }

    // Receives the field and the first value of the other of the two pages. An unknown field selects the first.
    void TakeOver(const CString& field, const CString& value);

    // Sets the criterion and the records indicator aside, for a query that indicates objects only.
    void SaveCriteria();
    // Brings the indicator back, and the criterion too unless the page was modified in between.
    void RestoreCriteria();

protected:
    CJexTabSingleField(CJexDlgBase& mainDialog, int templateId, CStringView name, CStringView helpTag);

    void DoDataExchange(CDataExchange& dx) override;

    // The page's edits, in the order in which they are filled in.
    virtual std::vector<CEdit*> ValueEdits() = 0;
    // The criterion as rows of the Query Builder; none while nothing is typed.
    virtual std::vector<JexBuilderRow> BuilderRows() const = 0;
    virtual CString BuildSql(CJexValueFormatter& formatter) const = 0;
    // What the other of the two pages gets as its first value.
    virtual CString HandedValue() const = 0;

    std::optional<CString> GetSql() override;
    bool OnEnterKey() override;

    CString Field() const { return m_fieldList.GetSelectedText(); }
    void SelectField(const CString& field);
    // Lets the user pick among the field's values, for the edit.
    void LookUpInto(CEdit& edit, CStringView op = {});

private:
    struct KeptCriteria {
        CString field;
        std::vector<CString> values;
        bool records = true;
    };

    void ClearValues();

    CZpUiListBox m_fieldList;
    KeptCriteria m_kept;
};
