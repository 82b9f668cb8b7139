#pragma once

#include "platform/ui/wnd.h"

// A push button, check box or radio button (any QAbstractButton in a template). Radio buttons with the
// same parent in the template exclude one another.
class CButton : public CWnd {
public:
    // Makes a hidden push button inside parent.
    bool Create(CStringView caption, CWnd& parent, int id);

    bool GetCheck() const;
    void SetCheck(bool check); // raises no event
    void SetIcon(CStringView iconName);
    // A patch of that colour as the icon.
    void SetSwatch(COLORREF color);

    // Without this handler, a click sends the button's id to its parent as a command.
    std::function<void()> onClicked;
};

using CYkUiBitmapButton = CButton;
