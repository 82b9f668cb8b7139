#pragma once

#include "platform/ui/wnd.h"

// A pair of arrow buttons beside an edit box (an empty QWidget in a template). It holds no value.
class CSpinButtonCtrl : public CWnd {
public:
    void SetBuddy(CWnd* buddy) { m_pBuddy = buddy; }
    CWnd* GetBuddy() const { return m_pBuddy; }

protected:
    // The proposed change of a position that counts downwards: -1 for the up arrow, +1 for the down arrow.
    virtual void OnDeltaPos(int delta) = 0;
    void ConnectWidget() override;

private:
    CWnd* m_pBuddy = nullptr; // not owned
};
