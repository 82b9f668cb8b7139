#pragma once

#include "platform/ui/dialogs/tab_dialog.h"
#include "query/criteria/criteria.h"

#include <optional>
#include <span>

class CItemList;
class CJexDlgBase;

inline constexpr CStringView kQueryHelpPrefix = u"QLOC";

// What running a query points out. At least one of the two is set.
struct JexIndicators {
    bool records = true;
    bool objects = true;
};

// A page of the query editor or of link select. Its criteria live in its controls.
class CJexTabBase : public CYkUiTabChildDialog {
public:
    // The statement for the page's criteria. Nothing when a value is refused; the user has been told then, and the
    // focus is on the value.
    virtual std::optional<CString> GetSql() = 0;
    // Takes its criteria from stored SQL. False, and no change, when it cannot show that statement.
    virtual bool LoadQuery(const CString& sql) = 0;
    // Called on the page that a dialog opens with, and after link select changed its table.
    virtual void ShowCriteria() = 0;
    virtual void ClearCriteria() = 0;
    virtual void HideCriteriaControls(bool hide) = 0;
    // The dialog's table has changed.
    virtual void RefillFields() = 0;

    // The user is leaving this page for another, which is given the criteria where it can take them. False when the
    // user would rather stay.
    virtual bool TransferTo(JexQueryTab target) = 0;
    // Nothing has been typed that would make a criterion.
    virtual bool HoldsNoCriterion() const { return false; }

    // Whether the user changed the criteria since the page last received them.
    bool IsModified() const { return m_bModified; }
    void SetModified();
    void ClearModified() { m_bModified = false; }

    // All pages of all dialogs share these, for as long as the module is loaded.
    static JexIndicators& Indicators();
    virtual void ShowIndicators();
    // They are kept in the dialog data for the next new query.
    void LoadIndicatorSettings();
    virtual void SaveIndicatorSettings();

    // Selects nothing.
    static void FillList(CItemList& list, std::span<const CString> entries);

protected:
    CJexTabBase(CJexDlgBase& mainDialog, int templateId, CStringView name, CStringView helpTag);

    bool OnInitDialog() override;
    bool PreTranslateMessage(const KeyEvent& key) override;
    // Enter never presses the default button. False leaves the key to the control that has the focus.
    virtual bool OnEnterKey() = 0;

    // For a page whose criteria the target cannot show: asks, if they were modified, and then empties the target.
    bool DiscardCriteriaFor(JexQueryTab target);
    void ShowControls(std::initializer_list<int> ids, bool show);

    CJexDlgBase& m_mainDialog;

private:
    void OnClickIndicatorRecords();
    void OnClickIndicatorObjects();

    bool m_bModified = false;
};
