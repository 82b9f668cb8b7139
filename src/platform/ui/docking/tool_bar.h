#pragma once

#include "platform/ui/wnd.h"

class CComboBox;

// A row of icon buttons made from a toolbar resource (see resources/README.md).
//
// A button's control id is its command. A click posts that command along the toolbar's route, and whenever the program
// falls idle each button takes its state from the command's update handler; a click never checks a button by itself.
// The tooltip is the string that has the command's number.
class CToolBar : public CWnd {
public:
    // Makes the toolbar at the end of the panel `parent`. False when there is no such resource.
    bool Create(CWnd& parent, int toolbarId);

    // Creates a drop-down list behind the buttons. It is as wide as its longest entry where there is room, and never
    // narrower than a name of ordinary length; when the chosen entry does not fit, its tooltip shows it whole.
    bool AddComboBox(CComboBox& combo, int id);

    // Buttons are counted from 0, without separators.
    int GetItemID(int index) const;
    void SetButtonInfo(int index, int command, CStringView iconName);
    // On the screen: where a menu that drops down from the button belongs.
    CPoint GetDropDownPoint(int index) const;

    // The arrow of a split button was pressed.
    std::function<void(int index)> onDropDown;
    // Chooses another string for a tooltip; overArrow tells whether the mouse rests on the arrow of a split button.
    std::function<int(int command, bool overArrow)> onToolTipNotify;

protected:
    void OnIdleUpdateCmdUI() override;
};
