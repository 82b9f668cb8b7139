#pragma once

#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/list_box.h"
#include "query/tabs/tab_base.h"

class CJexValueFormatter;

// What the Quick and Range pages share: a criterion on the one field that is chosen from a list.
class CJexTabSingleField : public CJexTabBase {
public:
    void ShowCriteria() override;
    void ClearCriteria() override { TakeOver({}, {}, JexQueryTab::Quick); }
    void RefillFields() override;
    bool TransferTo(JexQueryTab target) override;
    bool HoldsNoCriterion() const override { return BuilderRows().empty(); }

    // Takes the condition that another page hands over as rows of the Query Builder, where this page states one that
    // selects the same rows. Otherwise it starts empty, and says so in a line. The field of the rows, or else `field`,
    // is selected; an unknown one selects the first.
    void TakeOver(const CString& field, std::span<const JexBuilderRow> rows, JexQueryTab from);
    // The same for a statement of the SQL page, which the page takes where it would write that statement itself.
    void TakeOverStatement(const CString& sql);

    // Sets the criterion and the records indicator aside, for a query that indicates objects only.
    void SaveCriteria();
    // Brings the indicator back, and the criterion too unless the page was modified in between.
    void RestoreCriteria();

protected:
    CJexTabSingleField(CJexDlgBase& mainDialog, JexQueryTab index, int templateId, CStringView name,
                       CStringView helpTag);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    // Shows or hides, with the criteria controls, the line that says why the page started empty; it shows only while
    // there is a why.
    void ShowNotTakenLine(bool show);

    // The page's edits, in the order in which they are filled in.
    virtual std::vector<CEdit*> ValueEdits() = 0;
    // The criterion as rows of the Query Builder; none while nothing is typed.
    virtual std::vector<JexBuilderRow> BuilderRows() const = 0;
    virtual CString BuildSql(CJexValueFormatter& formatter) const = 0;
    // Shows the condition of the rows, which have a field and an operator each. False, and no change, when the page
    // cannot state it.
    virtual bool ShowRows(std::span<const JexBuilderRow> rows) = 0;

    std::optional<CString> GetSql() override;
    bool OnEnterKey() override;

    // Every change of the criterion by the user ends here.
    void OnCriterionEdited();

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
    void ShowNotTaken(const CString& why);

    JexQueryTab m_index;
    bool m_bCriteriaHidden = false; // see HideCriteriaControls
    CZpUiListBox m_fieldList;
    KeptCriteria m_kept;
};
