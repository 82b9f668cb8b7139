#pragma once

#include "query/dragdrop/builder_drop_box.h"
#include "query/tabs/criteria_grid.h"
#include "query/tabs/tab_base.h"

// Any And and Or combination of conditions, with the fields to show and those to sort by. An entry that is dragged out
// of the shown or the sort list onto the page is removed.
class CJexTabBuilder : public CJexTabBase, private CJexDropTargetOwner {
public:
    explicit CJexTabBuilder(CJexDlgBase& mainDialog);

    std::optional<CString> GetSql() override;
    bool LoadQuery(const CString& sql) override;
    void ShowCriteria() override { m_grid.SetFocus(); }
    void ClearCriteria() override { SetSimpleCriterion({}); }
    void HideCriteriaControls(bool hide) override;
    void RefillFields() override;
    bool TransferTo(JexQueryTab target) override;
    void ShowIndicators() override;
    void SaveIndicatorSettings() override;

    // Receives the criterion of the Quick or the Range page, in place of all it holds.
    void SetSimpleCriterion(std::vector<JexBuilderRow> rows);

private:
    bool OnInitDialog() override;
    bool OnEnterKey() override;
    DROPEFFECT OnDrop(const CJexTargetObject& payload, CPoint point) override;
    DROPEFFECT CanDrop(const CJexTargetObject& payload) const override;

    JexBuilderCriteria GetCriteria();
    void SetCriteria(const JexBuilderCriteria& criteria);
    void AddShownField() { CopySelected(m_fieldList, m_shownList); }
    void AddSortField() { CopySelected(m_shownList, m_sortList); }
    void CopySelected(CJexBuilderDropBox& from, CJexBuilderDropBox& to);
    void ToggleSortDirection();
    void OnListsChanged();
    void UpdateButtons();

    CJexCriteriaGrid m_grid;
    CJexBuilderDropBox m_sortList{m_shownList, m_sortList};
    CJexBuilderDropBox m_shownList{m_shownList, m_sortList};
    CJexBuilderDropBox m_fieldList{m_shownList, m_sortList};
    CJexDropTarget m_dropTarget{*this};
};
