#pragma once

#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/spin_button_ctrl.h"

// A box for a number of one or two digits. The arrow and page keys step it, wrapping round at either end; typing cannot
// exceed the maximum, and leaving the box brings it into range. Nothing can be pasted.
class CJexBuddyEdit : public CYkUiEdit {
public:
    static constexpr int kEmpty = -1;

    int GetValue() const;
    void SetValue(int value);
    // Goes down when `direction` is negative, else up.
    void Step(int direction, int amount);
    void ClampValue();

    int m_nMax = 100;
    int m_nMin = 0;
    int m_nPage = 10;
    int m_nStep = 1;
    bool m_bAllowAuto = false;  // the text "Auto" stands for 0
    bool m_bAllowEmpty = false; // no text stands for kEmpty

private:
    bool OnCreate() override;
    bool OnChar(char16_t character) override;
    bool OnKeyDown(const KeyEvent& key) override;
    void OnSetFocus() override;
    void OnKillFocus() override;

    int ValueAfterTyping(char16_t digit) const;
};

// Steps its buddy, which is a CJexBuddyEdit.
class CJexSpinButtonCtrl : public CSpinButtonCtrl {
    void OnDeltaPos(int delta) override;
};
