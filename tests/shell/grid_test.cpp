#include "platform/base/format.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/dialogs/message_box.h"
#include "res/dialogs/column_values.h"
#include "res/menus/grid.h"
#include "res/strings/common.h"
#include "shell/controls/grid.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

namespace {

constexpr int kGrid = IDC_COLUMN_VALUES;
enum { kMark, kField, kOperator, kValue, kClose, kConnector };

class SharedGrid : public testing::Test, public CJexGridEventSink {
protected:
    SharedGrid()
    {
        const CJexGrid::Column columns[] = {
            {IDS_PRODUCT_NAME, CJexGrid::kAskFirst, 10, false, true},
            {IDS_PRODUCT_NAME, CJexGrid::kEditCombo | CJexGrid::kEditText, 100, true},
            {IDS_PRODUCT_NAME, CJexGrid::kEditCombo, 75, true},
            {IDS_PRODUCT_NAME, CJexGrid::kEditText, 140, true},
            {IDS_PRODUCT_NAME, 0, 10},
            {IDS_PRODUCT_NAME, CJexGrid::kEditText, 50, true},
        };
        m_dialog.Create();
        m_grid.AttachToDlgItem(m_dialog, kGrid);
        m_grid.SetColumns(columns);
        m_grid.m_aChoices[kField] = &m_fields;
        m_grid.m_pSink = this;
        for (int row = 0; row < 3; ++row) {
            m_grid.InsertItem(row);
            m_grid.SetItemText(row, kValue, u" v" + ToText(row));
            m_grid.SetItemText(row, kConnector, u"And");
        }
        m_dialog.ShowWindow();
        m_window = UiWindow(m_dialog);
        m_window.Resize(520, 240);
    }

    bool OnLeaveCell(int, int, CJexGrid&) override { return m_mayLeave; }
    bool OnBeforeEdit(int row, int column, CJexGrid&, CString& text) override
    {
        return Note(u"ask" + text, row, column);
    }
    bool OnCellsCleared(int row, int column, CJexGrid&) override { return Note(u"cleared", row, column); }
    bool OnGridEmptied(int row, int column, CJexGrid&) override { return Note(u"emptied", row, column); }
    bool OnCellButton(int, int, CJexGrid&, CString& text) override
    {
        MessageBox(&m_dialog, u"look up", u"");
        text += u"!";
        return true;
    }

    bool Note(CStringView what, int row, int column)
    {
        m_log += Format(u"%s(%d,%d)", what, row, column);
        return true;
    }
    CString TakeLog() { return std::exchange(m_log, {}); }
    std::pair<int, int> Current() const { return {m_grid.GetCurrentRow(), m_grid.GetCurrentColumn()}; }
    void Menu(int row, int column, int command)
    {
        m_ui.ExpectPopup(command);
        m_window.RightClickCell(kGrid, row, column);
    }

    UiDriver m_ui;
    CDialog m_dialog{IDD_COLUMN_VALUES};
    CJexGrid m_grid;
    UiWindow m_window{nullptr};
    std::vector<CString> m_fields{u"height", u"NAME2", u"NAME"};
    bool m_mayLeave = true;
    CString m_log;
};

TEST_F(SharedGrid, TheTextBoxWritesUnlessEscapeEndsIt)
{
    m_window.ClickCell(kGrid, 1, kValue);
    m_window.Type(u"x");
    m_window.Press(Key::Escape);
    EXPECT_TRUE(m_window.IsOpen());
    m_window.Press(Key::Space);
    m_window.Press(Key::Return);
    EXPECT_EQ(m_grid.GetItemText(1, kValue), u" v1");

    m_window.Type(u"new");
    m_window.Press(Key::Tab);
    EXPECT_EQ(m_grid.GetItemText(1, kValue), u"new");
    EXPECT_EQ(Current(), std::pair(1, +kClose));
    EXPECT_EQ(m_window.FocusedId(), kGrid);

    m_window.ClickCell(kGrid, 0, kValue);
    m_window.Type(u"a");
    m_window.ClickCell(kGrid, 2, kValue);
    m_window.Type(u"b");
    m_window.Focus(IDCANCEL);
    EXPECT_THAT(m_window.Items(kGrid, kValue), testing::ElementsAre(u"v0a", u"new", u"v2b"));
    EXPECT_FALSE(m_window.IsVisible(CJexGrid::kEditId));
    EXPECT_EQ(m_window.FocusedId(), IDCANCEL);
}

TEST_F(SharedGrid, ArrowsLeaveTheTextBoxOnlyAtItsEdges)
{
    m_window.ClickCell(kGrid, 0, kConnector);
    for (const Key key : {Key::Left, Key::Left, Key::Right})
        m_window.Press(key);
    EXPECT_TRUE(m_window.IsVisible(CJexGrid::kEditId));
    m_window.Press(Key::Right);
    EXPECT_FALSE(m_window.IsVisible(CJexGrid::kEditId));
}

TEST_F(SharedGrid, TheBrowseButtonFillsTheTextBoxWithoutEndingTheEdit)
{
    m_window.ClickCell(kGrid, 0, kValue);
    m_ui.ExpectMessage(u"look up");
    m_window.Click(CJexGrid::kBrowseButtonId);
    EXPECT_EQ(m_window.FocusedId(), CJexGrid::kEditId);
    EXPECT_EQ(m_grid.GetItemText(0, kValue), u" v0");
    m_grid.EndEdit();
    EXPECT_EQ(m_grid.GetItemText(0, kValue), u"v0!");
}

TEST_F(SharedGrid, TheDropDownStartsOnTheCellsChoiceOrTheTypedLetter)
{
    m_grid.SetItemText(0, kField, u"NAME");
    m_window.ClickCell(kGrid, 0, kField);
    m_window.Press(Key::Right);
    EXPECT_EQ(m_grid.GetItemText(0, kField), u"NAME");
    EXPECT_EQ(Current(), std::pair(0, +kOperator));
    m_window.Press(Key::Space);
    EXPECT_FALSE(m_window.IsVisible(CJexGrid::kComboId)) << "a column without choices opens no editor";

    m_window.Press(Key::Left);
    m_window.Type(u"n");
    m_window.Press(Key::Left);
    EXPECT_EQ(m_grid.GetItemText(0, kField), u"NAME2");
    m_window.Type(u"(");
    EXPECT_EQ(TakeLog(), u"ask((0,0)");
}

TEST_F(SharedGrid, ArrowsWrapSidewaysAndObeyTheSink)
{
    m_window.Focus(kGrid);
    for (const Key key : {Key::Up, Key::Left, Key::Left, Key::Down, Key::Down, Key::Down})
        m_window.Press(key);
    EXPECT_EQ(Current(), std::pair(2, +kConnector));
    m_mayLeave = false;
    m_window.Press(Key::Up);
    m_window.Press(Key::Right);
    EXPECT_EQ(Current(), std::pair(2, +kConnector));
    EXPECT_FALSE(m_grid.SetCurrentCell(3, 0));
}

TEST_F(SharedGrid, ScrollingKeepsWhatWasTyped)
{
    while (m_grid.GetItemCount() < 50)
        m_grid.InsertItem(m_grid.GetItemCount());
    m_window.ClickCell(kGrid, 0, kValue);
    m_window.Type(u"s");
    m_grid.EnsureVisible(49);
    EXPECT_EQ(m_grid.GetItemText(0, kValue), u"v0s");
    EXPECT_FALSE(m_window.IsVisible(CJexGrid::kEditId));
}

TEST_F(SharedGrid, TheEditorFollowsItsCellWhenTheDialogIsResized)
{
    const auto editorWidth = [&] {
        return m_dialog.GetDlgItem(CJexGrid::kEditId)->GetClientRect().Width() +
               m_dialog.GetDlgItem(CJexGrid::kBrowseButtonId)->GetClientRect().Width();
    };
    m_window.ClickCell(kGrid, 0, kConnector);
    for (const int width : {900, 400}) {
        m_window.Resize(width, 240);
        EXPECT_EQ(editorWidth(), m_grid.GetSubItemRect(0, kConnector).Width()) << width;
    }
    EXPECT_TRUE(m_window.IsVisible(CJexGrid::kEditId));
}

TEST_F(SharedGrid, TheClipboardStaysWithinItsColumn)
{
    Menu(0, kValue, ID_GRID_CUT);
    Menu(1, kConnector, 0);
    EXPECT_FALSE(m_ui.PopupItem(ID_GRID_PASTE).enabled);
    m_window.PressCtrl(u'V');
    EXPECT_EQ(m_grid.GetItemText(1, kConnector), u"And");
    m_grid.SetCurrentCell(1, kValue);
    m_window.PressCtrl(u'V');
    m_grid.SetCurrentCell(2, kValue);
    m_window.Press(Key::Delete);
    EXPECT_THAT(m_window.Items(kGrid, kValue), testing::ElementsAre(u"", u" v0", u""));
    EXPECT_EQ(TakeLog(), u"");
    Menu(1, kValue, ID_GRID_CLEAR);
    EXPECT_EQ(TakeLog(), u"cleared(1,3)");

    m_grid.m_bAllowDeleteRows = false;
    Menu(0, kClose, 0);
    for (const UiMenuItem& item : m_ui.PopupItems())
        EXPECT_EQ(item.enabled, item.command == ID_GRID_COPY) << item.command;
}

TEST_F(SharedGrid, DeletingRowsAlwaysLeavesOne)
{
    Menu(2, kValue, ID_GRID_DELETE_ROW);
    EXPECT_THAT(m_window.Items(kGrid, kConnector), testing::ElementsAre(u"And", u""));
    Menu(0, kValue, ID_GRID_DELETE_ROW);
    EXPECT_THAT(m_window.Items(kGrid, kValue), testing::ElementsAre(u" v1"));
    EXPECT_EQ(TakeLog(), u"cleared(1,-1)cleared(0,-1)");

    m_ui.ExpectMessage(u"all rows", IDNO);
    Menu(0, kValue, ID_GRID_CLEAR_ALL);
    EXPECT_EQ(TakeLog(), u"");
    m_ui.ExpectMessage(u"all rows", IDYES);
    Menu(0, kValue, ID_GRID_CLEAR_ALL);
    Menu(0, kValue, ID_GRID_DELETE_ROW);
    EXPECT_EQ(TakeLog(), u"cleared(-1,-1)emptied(0,0)cleared(0,-1)emptied(0,0)");
    EXPECT_THAT(m_window.Items(kGrid, kValue), testing::ElementsAre(u""));
    EXPECT_EQ(Current(), std::pair(0, +kField));
}

} // namespace
