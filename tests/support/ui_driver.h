// Works the program's real windows as a user would, off screen.
//
//     UiDriver ui;
//     ui.ExpectDialog(IDD_NAME, [&](UiWindow& dialog) {
//         dialog.SetText(IDC_NAME, u"ROOM");
//         ui.ExpectMessage(u"already exists");
//         dialog.Click(IDOK);
//         dialog.Click(IDCANCEL);
//     });
//     AskForName();
#pragma once

#include "platform/base/text.h"
#include "platform/ui/dialogs/dialog_ids.h"
#include "platform/ui/input.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CWnd;
class QWidget;

// A dialog or any other window, whose controls are named by id. In a tab dialog the active page is
// searched too. Working a control that is missing, hidden or disabled fails the test. Every action
// is followed by the posted work and the command update.
class UiWindow {
public:
    static constexpr int kItself = 0; // as a control id: the window itself

    explicit UiWindow(const CWnd& window);
    explicit UiWindow(QWidget* widget);

    // False once the window has been closed or hidden.
    bool IsOpen() const;
    CString Title() const;
    // For what the operations below do not cover. Fails the test and answers null when it is missing.
    QWidget* Widget(int id = kItself) const;

    bool IsEnabled(int id) const;
    bool IsVisible(int id) const;
    bool IsChecked(int id) const;
    CString Text(int id) const;
    int FocusedId() const;

    // The entries of a list box or combo box, the tab titles, or one column of a list with columns.
    std::vector<CString> Items(int id, int column = 0) const;
    std::vector<CString> SelectedItems(int id) const;
    std::vector<CString> CheckedItems(int id) const;
    int RowCount(int id) const;
    CString CellText(int id, int row, int column) const;

    void Click(int id);
    // Clicks a check box unless it is in that state already.
    void SetChecked(int id, bool check);
    // Replaces the text of an edit box or an editable combo box.
    void SetText(int id, CStringView text);
    void Focus(int id);
    // Keys go to the control that has the focus.
    void Type(CStringView text);
    void Press(Key key, bool shift = false);
    void PressCtrl(char16_t capital);
    void PressCtrl(Key key, bool shift = false);
    // The close box of the title bar.
    void Close();

    // Chooses an entry of a list box, combo box or list with columns, or a tab.
    void Select(int id, CStringView text);
    void SelectIndex(int id, int index);
    // A click with Ctrl held.
    void ToggleSelection(int id, CStringView text);
    // A click on the entry's check box.
    void ToggleCheck(int id, CStringView text);
    void DoubleClick(int id, CStringView text);
    void ClickCell(int id, int row, int column = 0);
    void RightClickCell(int id, int row, int column = 0);
    // Clicks the upper or lower arrow of a spin control.
    void Spin(int id, bool up);
    // Drags an entry with the mouse onto the middle of another control, or onto one of its rows.
    void Drag(int fromId, CStringView text, int toId, int toRow = -1);

    // In a file dialog: picks the file type (counted from 1), types the path and confirms.
    void ChooseFile(CStringView path, int filterIndex = 1);

    void Resize(int width, int height);
    void SavePicture(const std::string& path) const;

private:
    struct State;
    std::shared_ptr<State> m_pState;
};

// One item of an open popup menu; those of submenus are included.
struct UiMenuItem {
    int command = 0;
    CString text;
    bool enabled = false;
    bool checked = false;
};

// Answers the modal windows that appear while it lives. Each takes the first matching expectation,
// those made inside a dialog's script before the others. The test fails, and never hangs, when a
// window is not expected, when a script leaves its dialog open, or when an expectation is left over.
// A dialog that finishes by itself needs no expectation.
class UiDriver {
public:
    using Script = std::function<void(UiWindow&)>;

    // Starts the window system, off screen, when the test program has none yet.
    UiDriver();
    ~UiDriver();
    UiDriver(const UiDriver&) = delete;
    UiDriver& operator=(const UiDriver&) = delete;

    void ExpectDialog(int templateId, Script script);
    // A message box whose text contains fragment.
    void ExpectMessage(CStringView fragment = {}, int answer = IDOK);
    // The same, after the script has looked at what is on the screen while the message shows.
    void ExpectMessage(CStringView fragment, const Script& whileShown, int answer = IDOK);
    // A popup menu, in which command is chosen; 0 closes it.
    void ExpectPopup(int command);
    void ExpectFileDialog(CStringView path, int filterIndex = 1);
    void ExpectFileDialog(Script script);
    // The palette colour dialog, in which that number is chosen; 0 cancels it.
    void ExpectColorDialog(int number);
    // Any other modal window, such as the font dialog.
    void ExpectOtherDialog(Script script);

    // The texts of all message boxes so far, and their titles.
    const std::vector<CString>& Messages() const;
    const std::vector<CString>& MessageTitles() const;
    // The last popup menu, and its item for a command.
    const std::vector<UiMenuItem>& PopupItems() const;
    UiMenuItem PopupItem(int command) const;

    // The modeless dialog on the screen that was made from that template; not open when there is none.
    UiWindow FindDialog(int templateId) const;
    // Lets waiting events, posted work and the command update run.
    void Pump();
    // Whether some operation still shows the wait cursor.
    static bool ShowsWaitCursor();

private:
    class Impl;
    std::unique_ptr<Impl> m_pImpl;
};
