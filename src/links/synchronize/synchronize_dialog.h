#pragma once

#include "engine/tables/synch.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/dialog.h"

// Lines of a value, with a label in front of it or without.
class CErrDscListBox : public CZpUiListBox {
public:
    CErrDscListBox() { SetOwnerDraw(); }

    // `labelId` is a string's; 0 for none.
    void AddDetail(int labelId, CStringView value);

private:
    void DrawItem(CPainter& painter, const DrawItemInfo& item) override;

    int m_nLongestLine = 0;
};

// Lists what a check of a link template's links found, and lets the user see the objects concerned and fix the
// problems.
class CSynchronizeDlg : public CYkUiDialog {
public:
    CSynchronizeDlg(CWnd* parent, const CQelPath& linkTemplate, CQelCSynch problems);

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;

    void FillProblems();
    void OnSelChange();
    void ShowDetails(const CQelCSynchEntry& problem);
    void FixSelected();
    void DoFix() { FixSelected(); }
    void SelectObjects();

    CQelPath m_linkTemplate;
    CQelCSynch m_problems;
    CZpUiListBox m_listProblems; // line i is problem i
    CErrDscListBox m_listDetails;
};
