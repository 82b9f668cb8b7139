#pragma once

#include "platform/ui/wnd.h"

// An edit box of one line or several (QLineEdit or QPlainTextEdit in a template). With several lines,
// Enter starts a new one unless a PreTranslateMessage takes the key, and a line break reads back as
// "\n" however it was written. Positions count the characters of GetWindowText.
class CEdit : public CWnd {
public:
    static constexpr int kEnd = -1; // the position behind the last character

    struct Selection {
        int start = 0;
        int end = 0;
    };

    // Makes a hidden one-line box inside parent.
    bool Create(CWnd& parent, int id);

    Selection GetSel() const;
    // The caret goes to end and is scrolled into view.
    void SetSel(int start, int end);
    // As if the user had typed it: can be undone.
    void ReplaceSel(CStringView text);
    void Cut();
    void Paste();

    void LimitText(int characters); // for a box of one line

    // The text changed, by the user or by the program. Setting the same text again is no change.
    std::function<void()> onChange;

protected:
    // Refuses the paste keys, the context menu, the middle button and dropped text. Call it from OnCreate.
    void DisablePaste();
    void ConnectWidget() override;
};

using CYkUiEdit = CEdit;
