/*
 * Keeps a small number in an edit box by working out a new value for each key and writing the
 * whole text again through SetValue. SetValue does not check the range: typing checks the maximum,
 * Step wraps, and ClampValue enforces both limits when the focus is lost. The spin button steps
 * its buddy by the same Step as the arrow keys.
 */
#include "shell/options/buddy_edit.h"

#include <algorithm>
#include <cstdlib>

int CJexBuddyEdit::GetValue() const
{
    const CString text = Trim(GetWindowText());
    return text.empty() && m_bAllowEmpty ? kEmpty : LeadingInteger(text);
}

void CJexBuddyEdit::SetValue(int value)
{
    if (m_bAllowAuto && value == 0)
        SetWindowText(u"Auto");
    else
        SetWindowText(m_bAllowEmpty && value < 1 ? u"" : ToText(value));
    SetSel(kEnd, kEnd);
}

void CJexBuddyEdit::Step(int direction, int amount)
{
    if (amount == 0)
        return;
    const int value = GetValue();
    // Wrapping goes to the other end and drops the remainder. With the range 0 to 100 and an
    // amount of 10, going up from 95 gives 0, and going down from 3 gives 100.
    const int stepped = direction < 0 ? value - std::abs(amount) : value + std::abs(amount);
    if (value == kEmpty)
        SetValue(0);
    else if (stepped < m_nMin)
        SetValue(m_nMax);
    else
        SetValue(stepped > m_nMax ? m_nMin : stepped);
}

void CJexBuddyEdit::ClampValue()
{
    // std::clamp needs m_nMin to be no greater than m_nMax.
    SetValue(std::clamp(GetValue(), m_nMin, m_nMax));
}

bool CJexBuddyEdit::OnCreate()
{
    DisablePaste();
    return true;
}

bool CJexBuddyEdit::OnChar(char16_t character)
{
    if (IsDigit(character)) {
        // A digit that would give 0 or exceed the maximum is dropped and the text stays. A value
        // below m_nMin is let through, since with a minimum of 20 the 2 of 25 has to be typed
        // first.
        if (const int value = ValueAfterTyping(character); value >= 1 && value <= m_nMax)
            SetValue(value);
    } else if (character == u' ' && m_bAllowEmpty) {
        SetValue(kEmpty);
    } else if (m_bAllowAuto && (character == u' ' || character == u'a' || character == u'A')) {
        SetValue(0);
    }
    return true;
}

int CJexBuddyEdit::ValueAfterTyping(char16_t digit) const
{
    const auto [start, end] = GetSel();
    CString text = GetWindowText();
    // Two selected characters are taken as the whole number, which the digit replaces.
    if (end - start == 2)
        return digit - u'0';
    if (end - start == 1) {
        text.erase(start, 1);
        // In "47", typing 8 over the 4 gives 87, and over the 7 gives 48.
        return LeadingInteger(start == 0 ? digit + text : text + digit);
    }
    if (start == 0 && text.size() == 1)
        return LeadingInteger(digit + text);
    // Elsewhere the digit is appended, wherever the caret is: 4 and then 7 gives 47. An empty box
    // counts as 0, so that -1 does not get into the text.
    return LeadingInteger(ToText(std::max(GetValue(), 0)) + digit);
}

bool CJexBuddyEdit::OnKeyDown(const KeyEvent& key)
{
    switch (key.key) {
    case Key::Back:
        if (GetValue() != kEmpty)
            SetValue(GetValue() / 10);
        return true;
    case Key::PageUp:
    case Key::PageDown:
        Step(key.key == Key::PageUp ? 1 : -1, m_nPage);
        return true;
    case Key::Up:
    case Key::Down:
        Step(key.key == Key::Up ? 1 : -1, m_nStep);
        return true;
    default:
        return false;
    }
}

void CJexBuddyEdit::OnSetFocus()
{
    CYkUiEdit::OnSetFocus();
    SetSel(kEnd, kEnd);
}

void CJexBuddyEdit::OnKillFocus()
{
    // Done first, so the text is in range by the time the base class handles the loss of focus.
    ClampValue();
    CYkUiEdit::OnKillFocus();
}

void CJexSpinButtonCtrl::OnDeltaPos(int delta)
{
    // The sign is turned round, so a negative delta steps up. A buddy of another class is ignored.
    if (auto* buddy = dynamic_cast<CJexBuddyEdit*>(GetBuddy()))
        buddy->Step(-delta, buddy->m_nStep);
}
