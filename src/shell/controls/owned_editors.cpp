/*
 * Turns the keys that lead out of a cell into the same callback that a loss of focus gives. The
 * key is stored in m_nLastKey before onEndEdit runs, so the owner can tell there which key ended
 * the editing; a plain loss of focus leaves that field alone.
 */
#include "shell/controls/owned_editors.h"

bool JexOwnedEdit::LeavesCell(Key key) const
{
    if (key == Key::Left)
        return GetSel().start == 0;
    if (key == Key::Right)
        return GetSel().start >= static_cast<int>(GetWindowText().size()) - 1;
    return key == Key::Tab || key == Key::Return || key == Key::Escape || key == Key::Up || key == Key::Down;
}

bool JexOwnedEdit::PreTranslateMessage(const KeyEvent& key)
{
    if (!LeavesCell(key.key))
        return false;
    // Comes before the callback, so an owner that reads the text in onEndEdit finds the restored
    // one.
    if (key.key == Key::Escape)
        SetWindowText(m_strRestore);
    m_nLastKey = key.key;
    OnKillFocus();
    return true;
}

void JexOwnedEdit::OnKillFocus()
{
    if (onEndEdit)
        onEndEdit();
}

bool JexOwnedCombo::PreTranslateMessage(const KeyEvent& key)
{
    if (key.key != Key::Tab && key.key != Key::Return && key.key != Key::Escape && key.key != Key::Left &&
        key.key != Key::Right)
        return false;
    m_nLastKey = key.key;
    OnKillFocus();
    return true;
}

void JexOwnedCombo::OnKillFocus()
{
    if (onEndEdit)
        onEndEdit();
}
