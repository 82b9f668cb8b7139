// What a user can do to a dock control bar and its toolbar, beyond UiWindow's Click, IsEnabled, IsChecked and Close.
#pragma once

#include "support/ui_driver.h"

// Presses the arrow of a split button; see UiDriver::ExpectPopup.
void ClickDropDownArrow(const UiWindow& window, int command);
// What appears when the mouse rests on a toolbar button, or on its arrow.
CString ToolTipOf(const UiWindow& window, int command, bool overArrow = false);

// As the button in the bar's title does.
void FloatBar(const UiWindow& bar, bool floating);
// See UiDriver::ExpectPopup.
void RightClickBarTitle(const UiWindow& bar);
