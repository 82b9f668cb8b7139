// The in-place editors of CJexGrid. Each tells its owner when editing is over: because it lost the focus, or because
// a key was pressed that leads out of the cell.
#pragma once

#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/edit.h"

// Reports Tab, Enter, Escape, Up and Down, and Left and Right at the edges of the text.
class JexOwnedEdit : public CYkUiEdit {
public:
    std::function<void()> onEndEdit;
    Key m_nLastKey = Key::None; // the key that was reported last; the owner resets it
    CString m_strRestore;       // put back by Escape

protected:
    bool PreTranslateMessage(const KeyEvent& key) override;
    void OnKillFocus() override;

private:
    bool LeavesCell(Key key) const;
};

// Reports Tab, Enter, Escape, Left and Right.
class JexOwnedCombo : public CYkUiComboBox {
public:
    std::function<void()> onEndEdit;
    Key m_nLastKey = Key::None; // the key that was reported last; the owner resets it

protected:
    bool PreTranslateMessage(const KeyEvent& key) override;
    void OnKillFocus() override;
};
