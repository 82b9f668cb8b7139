#pragma once

#include "platform/ui/wnd.h"

// A progress bar (QProgressBar in a template).
class CProgressCtrl : public CWnd {
public:
    void SetRange(int lowest, int highest);
    void SetPos(int position);
};
