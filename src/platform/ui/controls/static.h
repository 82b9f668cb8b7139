#pragma once

#include "platform/ui/wnd.h"

// A text or a picture (QLabel in a template). Texts are never taken for markup.
class CStatic : public CWnd {
public:
    // Shows an icon of the resource file in its own size.
    void SetIcon(CStringView iconName);
    void SetWarningIcon();
};
