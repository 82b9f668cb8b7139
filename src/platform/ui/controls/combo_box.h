#pragma once

#include "platform/ui/controls/item_list.h"

// A drop-down list (QComboBox in a template), with an edit field when the template makes it editable.
// Adding entries selects none. The window text is that of the field, or else of the selected entry.
class CComboBox : public CItemList {
public:
    // Makes a hidden drop-down list inside parent.
    bool Create(CWnd& parent, int id);

    int GetCurSel() const override;
    void SetCurSel(int index) override;

    // Follows onSelChange; both are also raised when the user chooses the selected entry again.
    std::function<void()> onSelEndOk;
    // The list is about to drop down; the handler may refill it.
    std::function<void()> onDropDown;
    std::function<void()> onKillFocus;

protected:
    void OnKillFocus() override;
    void ConnectWidget() override;
};

using CYkUiComboBox = CComboBox;
