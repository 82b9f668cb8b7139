#pragma once

#include "platform/ui/controls/item_list.h"

#include <vector>

// A list box (QListWidget in a template). The template's selectionMode makes it a multiple-selection
// list: with ExtendedSelection a plain click replaces the selection, with MultiSelection it toggles.
class CListBox : public CItemList {
public:
    // With several entries selected: the one at the caret when it is among them, else the first.
    int GetCurSel() const override;
    void SetCurSel(int index) override;

    bool GetSel(int index) const;
    void SetSel(int index, bool select = true);
    std::vector<int> GetSelItems() const;
    int GetCaretIndex() const;

    // kNone when the point is on no entry.
    int ItemFromPoint(CPoint point) const;
    // Lets an owner-drawn list scroll sideways up to that width.
    void SetHorizontalExtent(int pixels);

    // A double click on an entry.
    std::function<void()> onDblClk;
    // The mouse left the entry on which the left button went down; the handler may call DoDragDrop.
    // While it is set, moving the pressed mouse does not change the selection.
    std::function<void(int index)> onBeginDrag;

protected:
    void ConnectWidget() override;
};

// A list box whose entries have check boxes. Ticking one by hand also raises onSelChange.
class CCheckListBox : public CListBox {
public:
    bool GetCheck(int index) const;
    void SetCheck(int index, bool check);

protected:
    void ConnectWidget() override;
};

using CZpUiListBox = CListBox;
