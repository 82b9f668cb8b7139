/*
 * Turns a list control into a grid with one current cell, edited in place by an edit box or a
 * combo box laid over the cell. Keys and clicks move the current cell or lead to BeginEdit, which
 * picks the editor from the action bits of the column; closing the editor writes its text back.
 * The edited cell is remembered apart from the current one, so the text reaches its own cell even
 * if the current one has changed. The owner's sink, if set, is asked before a cell is left.
 * AttachToDlgItem creates the editors and must come before any editing.
 */
#include "shell/controls/grid.h"

#include "platform/base/resources.h"
#include "platform/ui/menu.h"
#include "res/menus/grid.h"
#include "res/strings/common.h"
#include "res/strings/shared_controls.h"
#include "shell/messages.h"

#include <algorithm>
#include <utility>

namespace {

constexpr int kTextInset = 4;
constexpr int kBrowseButtonPercent = 10;
constexpr int kFirstEditedColumn = 1;
// In a grid of conditions, the column that joins a row to the next. The last row has nothing to be joined to.
constexpr int kConnectorColumn = 5;

} // namespace

CJexGrid::CJexGrid()
{
    SetOwnerDraw();
    MapCommand(ID_GRID_CUT, [this] { OnCutCell(); });
    MapCommand(ID_GRID_COPY, [this] { OnCopyCell(); });
    MapCommand(ID_GRID_PASTE, [this] { OnPasteCell(); });
    MapCommand(ID_GRID_CLEAR, [this] { OnClearCell(); });
    MapCommand(ID_GRID_DELETE_ROW, [this] { OnDeleteRow(); });
    MapCommand(ID_GRID_CLEAR_ALL, [this] { OnClearAll(); });
    m_wndBrowse.onClicked = [this] { OnCellButton(); };
    m_wndEdit.onEndEdit = [this] {
        // Pressing the browse button takes the focus, but belongs to the editing.
        if (m_openEditor == Editor::Text && !m_wndBrowse.HasFocus())
            EndEditText();
    };
    m_wndCombo.onEndEdit = [this] { EndEditCombo(); };
}

void CJexGrid::AttachToDlgItem(CWnd& parent, int id)
{
    // If the control cannot be taken over, the editors are not created either.
    if (!SubclassDlgItem(id, parent))
        return;
    SetSelectionMode(SelectionMode::None);
    ShowGridLines(true);
    m_wndEdit.Create(*this, kEditId);
    m_wndBrowse.Create(u"...", *this, kBrowseButtonId);
    m_wndCombo.Create(*this, kComboId);
}

void CJexGrid::SetColumns(std::span<const Column> columns)
{
    m_nColumns = static_cast<int>(columns.size());
    m_aActions.clear();
    m_aClipboardOk.clear();
    m_aSinkDraws.clear();
    for (const Column& column : columns) {
        m_aActions.push_back(column.actions);
        m_aClipboardOk.push_back(column.clipboard);
        m_aSinkDraws.push_back(column.sinkDraws);
        AddColumn(LoadString(column.titleId), column.width);
    }
    // Sets the entry of each column to null, so the owner has to fill in m_aChoices after this
    // call.
    m_aChoices.assign(columns.size(), nullptr);
}

// A column that does not exist allows nothing.
unsigned CJexGrid::Actions(int column) const
{
    return column >= 0 && column < m_nColumns ? m_aActions[column] : 0;
}

bool CJexGrid::ClipboardOk(int column) const
{
    return column >= 0 && column < m_nColumns && m_aClipboardOk[column];
}

bool CJexGrid::SinkDraws(int column) const
{
    return column >= 0 && column < m_nColumns && m_aSinkDraws[column];
}

int CJexGrid::ColumnBeside(int step) const
{
    const int count = std::max(GetColumnCount(), 1);
    // Wraps around within the row: with 6 columns, a step of -1 from column 0 gives (0 - 1 + 6) %
    // 6 = 5. Adding count keeps the sum from going negative, and the minimum of 1 avoids a
    // division by zero.
    return (m_nCurCol + step + count) % count;
}

bool CJexGrid::MayLeave(int row, int column)
{
    return !m_pSink || m_pSink->OnLeaveCell(row, column, *this);
}

void CJexGrid::ShowCurrentCell()
{
    EnsureVisible(m_nCurRow, m_nCurCol);
    Invalidate();
    if (m_pSink)
        m_pSink->OnCurrentCellChanged(m_nCurRow, m_nCurCol, *this);
}

bool CJexGrid::SetCurrentCell(int row, int column)
{
    // Arrow keys that would pass the first or the last row end here.
    if (row < 0 || row >= GetItemCount())
        return false;
    // The sink already sees the new cell as the current one.
    const int oldRow = std::exchange(m_nCurRow, row);
    const int oldColumn = std::exchange(m_nCurCol, column);
    if (!MayLeave(oldRow, oldColumn))
        return false;
    ShowCurrentCell();
    return true;
}

void CJexGrid::MoveSideways(int step)
{
    if (!MayLeave(m_nCurRow, m_nCurCol))
        return;
    m_nCurCol = ColumnBeside(step);
    ShowCurrentCell();
}

// The sink is asked first, so that it can add the row to move to.
void CJexGrid::MoveVertically(int step)
{
    // SetCurrentCell looks at the row count after this answer, so a row that the sink has just
    // added is within reach. It then asks the sink again.
    if (MayLeave(m_nCurRow, m_nCurCol))
        SetCurrentCell(m_nCurRow + step, m_nCurCol);
}

void CJexGrid::DrawItem(CPainter& painter, const DrawItemInfo& cell)
{
    const bool current = cell.item == m_nCurRow && cell.column == m_nCurCol;
    const CString text = GetItemText(cell.item, cell.column);
    // The background goes first, since the text or the sink's drawing lies on it; the focus frame
    // comes last, on top of both.
    if (current)
        painter.FillRect(cell.rect, m_crHiBack);
    if (!SinkDraws(cell.column)) {
        CRect textRect = cell.rect;
        textRect.left += kTextInset;
        painter.DrawText(textRect, text, current ? m_crHiText : cell.textColor);
    } else if (m_pSink) {
        m_pSink->OnDrawCell(cell.item, cell.column, *this, painter, text, cell.rect, current);
    }
    if (current)
        painter.DrawFocusRect(cell.rect);
}

bool CJexGrid::OnKeyDown(const KeyEvent& key)
{
    switch (key.key) {
    case Key::Back:
    case Key::Delete:
        SetItemText(m_nCurRow, m_nCurCol, {});
        return true;
    case Key::Space:
    case Key::Insert:
        // With an empty text the editor starts from what the cell holds.
        BeginEdit({});
        return true;
    case Key::Left:
    case Key::Right:
        MoveSideways(key.key == Key::Left ? -1 : 1);
        return true;
    case Key::Up:
    case Key::Down:
        MoveVertically(key.key == Key::Up ? -1 : 1);
        return true;
    default:
        return OnClipboardKey(key);
    }
}

bool CJexGrid::OnClipboardKey(const KeyEvent& key)
{
    if (!key.IsCtrl(u'C') && !key.IsCtrl(u'X') && !key.IsCtrl(u'V'))
        return false;
    // The key still counts as handled, though nothing is done.
    if (!ClipboardOk(m_nCurCol))
        return true;
    // Pasting needs the text to come from the same column, the rule that the cell menu follows
    // too.
    if (key.IsCtrl(u'C'))
        OnCopyCell();
    else if (key.IsCtrl(u'X'))
        OnCutCell();
    else if (m_nClipboardCol == m_nCurCol)
        OnPasteCell();
    return true;
}

bool CJexGrid::OnChar(char16_t character)
{
    // Printable ASCII without the blank starts an edit with that character. The blank opens the
    // editor through OnKeyDown instead.
    if (character >= u'!' && character <= u'~')
        BeginEdit(CString(1, character));
    return true;
}

bool CJexGrid::OnLButtonDown(const MouseEvent& mouse)
{
    const Cell hit = SubItemHitTest(mouse.point);
    // The open editor is closed before the click selects a cell, so its text is stored before the
    // sink hears of the move.
    EndEdit();
    SetFocus();
    if (SetCurrentCell(hit.row, hit.column))
        BeginEdit({});
    return true;
}

bool CJexGrid::OnLButtonDblClk(const MouseEvent& mouse)
{
    return OnLButtonDown(mouse);
}

bool CJexGrid::OnRButtonDown(const MouseEvent& mouse)
{
    const Cell hit = SubItemHitTest(mouse.point);
    EndEdit();
    SetFocus();
    SetCurrentCell(hit.row, hit.column);
    Invalidate();
    // A click beside the rows gets no menu.
    auto menu = hit.row != kNone ? CMenu::LoadMenu(IDR_GRID_CELL_MENU) : std::nullopt;
    if (!menu)
        return true;

    // Read after SetCurrentCell, so that the items are enabled for the column that is current now.
    const bool clipboard = ClipboardOk(m_nCurCol);
    menu->EnableMenuItem(ID_GRID_CUT, clipboard);
    menu->EnableMenuItem(ID_GRID_PASTE, clipboard && m_nClipboardCol == m_nCurCol);
    menu->EnableMenuItem(ID_GRID_CLEAR, clipboard);
    menu->EnableMenuItem(ID_GRID_DELETE_ROW, m_bAllowDeleteRows);
    menu->EnableMenuItem(ID_GRID_CLEAR_ALL, m_bAllowDeleteRows);
    menu->TrackPopupMenu(ClientToScreen(mouse.point), *this);
    return true;
}

void CJexGrid::OnScroll()
{
    // If the cell has moved from where its editor was placed, the edit ends and its text is kept.
    // If its corner is unchanged, the editor is laid out again and takes on the cell's present
    // width and height.
    if (GetSubItemRect(m_nEditRow, m_nEditCol).TopLeft() != m_rectEdit.TopLeft())
        EndEdit();
    else
        PlaceEditor();
}

void CJexGrid::BeginEdit(CString initialText)
{
    // An empty list has no cell to edit, though m_nCurRow is 0.
    if (m_nCurRow >= GetItemCount())
        return;
    if ((Actions(m_nCurCol) & kAskFirst) != 0 && m_pSink) {
        const Cell asked{m_nCurRow, m_nCurCol};
        // initialText goes by reference, so what the sink puts there is what the editor starts
        // with. The result is not used.
        m_pSink->OnBeforeEdit(asked.row, asked.column, *this, initialText);
        // The sink may have gone on to another cell, and be editing that.
        if (m_nCurRow != asked.row || m_nCurCol != asked.column)
            return;
    }
    const unsigned actions = Actions(m_nCurCol);
    if ((actions & kEditCombo) != 0)
        BeginEditCombo(m_nCurRow, m_nCurCol, initialText);
    else if ((actions & kEditText) != 0)
        BeginEditText(m_nCurRow, m_nCurCol, initialText);
}

void CJexGrid::BeginEditText(int row, int column, CStringView initialText)
{
    // Must come first: closing an open edit box reads the text that the next lines replace.
    EndEdit();
    m_wndEdit.m_strRestore = GetItemText(row, column);
    m_wndEdit.SetWindowText(Trim(initialText).empty() ? m_wndEdit.m_strRestore : initialText);
    OpenEditor(Editor::Text, row, column);
    m_wndEdit.SetSel(CEdit::kEnd, CEdit::kEnd);
}

void CJexGrid::BeginEditCombo(int row, int column, CStringView initialText)
{
    // As in BeginEditText, the old editor is closed while it still holds its text; ResetContent
    // before that would lose the choice.
    EndEdit();
    m_wndCombo.ResetContent();
    // A column without choices opens no editor, but an earlier one is closed by now.
    if (column < 0 || column >= std::ssize(m_aChoices) || !m_aChoices[column])
        return;
    for (const CString& choice : *m_aChoices[column])
        m_wndCombo.AddString(choice);
    // When no entry matches, the first is chosen. An empty cell thus takes the first choice once
    // the combo box is closed, unless by Escape.
    if (m_wndCombo.SelectString(initialText.empty() ? GetItemText(row, column) : initialText) == CComboBox::kNone)
        m_wndCombo.SetCurSel(0);
    OpenEditor(Editor::Combo, row, column);
}

void CJexGrid::OpenEditor(Editor editor, int row, int column)
{
    // Scrolls before m_openEditor is set: OnScroll compares with the old m_rectEdit and would
    // otherwise close the editor that is just being opened. PlaceEditor also needs the cell's
    // final position.
    EnsureVisible(row, column);
    m_openEditor = editor;
    m_nEditRow = row;
    m_nEditCol = column;
    PlaceEditor();
    CWnd& window = editor == Editor::Text ? static_cast<CWnd&>(m_wndEdit) : m_wndCombo;
    window.ShowWindow();
    m_wndBrowse.ShowWindow(editor == Editor::Text && m_bBrowseButton);
    window.SetFocus();
}

void CJexGrid::PlaceEditor()
{
    m_rectEdit = GetSubItemRect(m_nEditRow, m_nEditCol);
    const auto [left, top, right, bottom] = m_rectEdit;
    // In a narrow column the button is square, or its caption could not be read.
    const int buttonWidth = std::max(m_rectEdit.Width() * kBrowseButtonPercent / 100, m_rectEdit.Height());
    // A cell 300 wide and 20 high gets a button of 30, a tenth of the width; at 100 wide, a tenth
    // is 10, so the height of 20 is taken. Without the button, split equals right and the edit box
    // fills the cell.
    const int split = m_bBrowseButton ? right - buttonWidth : right;
    m_wndEdit.MoveWindow({left, top, split, bottom});
    m_wndBrowse.MoveWindow({split, top, right, bottom});
    m_wndCombo.MoveWindow(m_rectEdit);
}

void CJexGrid::CloseEditor(CWnd& editor, Key lastKey)
{
    // Cleared before the focus moves and the window is hidden. Either can make the editor report
    // its end again, and EndEditText and EndEditCombo then return without closing it twice.
    m_openEditor = Editor::None;
    if (HasFocus())
        SetFocus();
    editor.ShowWindow(false);
    m_wndBrowse.ShowWindow(false);
    // A text that was only looked at keeps its leading blanks.
    const CString text = editor.GetWindowText();
    // The comparison uses the untrimmed text, so trimming happens only after a real change: two
    // blanks and x stay if untouched, but changed to two blanks and y they become y.
    if (lastKey != Key::Escape && text != GetItemText(m_nEditRow, m_nEditCol))
        SetItemText(m_nEditRow, m_nEditCol, TrimLeft(text));
}

void CJexGrid::EndEdit()
{
    // With no editor open this goes to EndEditCombo, which finds nothing to close.
    if (m_openEditor == Editor::Text)
        EndEditText();
    else
        EndEditCombo();
}

void CJexGrid::EndEditText()
{
    // The key is taken out before the test, so that one left over cannot steer the next closing.
    const Key lastKey = std::exchange(m_wndEdit.m_nLastKey, Key::None);
    if (m_openEditor != Editor::Text)
        return;
    CloseEditor(m_wndEdit, lastKey);
    // The text is already in its cell when Tab moves on. From the last column the move wraps to
    // the first column of the same row.
    if (lastKey == Key::Tab)
        SetCurrentCell(m_nCurRow, ColumnBeside(1));
}

void CJexGrid::EndEditCombo()
{
    const Key lastKey = std::exchange(m_wndCombo.m_nLastKey, Key::None);
    if (m_openEditor != Editor::Combo)
        return;
    CloseEditor(m_wndCombo, lastKey);
    if (lastKey == Key::Tab || lastKey == Key::Right || lastKey == Key::Left)
        SetCurrentCell(m_nCurRow, ColumnBeside(lastKey == Key::Left ? -1 : 1));
}

void CJexGrid::OnCellButton()
{
    // The text comes from the cell, not from the edit box, and a new one goes into the box alone:
    // the cell changes when the editor closes, and Escape still discards it.
    CString text = GetItemText(m_nEditRow, m_nEditCol);
    if (m_pSink && m_pSink->OnCellButton(m_nCurRow, m_nCurCol, *this, text))
        m_wndEdit.SetWindowText(text);
    m_wndEdit.SetFocus();
    m_wndEdit.SetSel(0, CEdit::kEnd);
}

void CJexGrid::OnCutCell()
{
    OnCopyCell();
    SetItemText(m_nCurRow, m_nCurCol, {});
}

void CJexGrid::OnCopyCell()
{
    m_strClipboard = GetItemText(m_nCurRow, m_nCurCol);
    m_nClipboardCol = m_nCurCol;
}

void CJexGrid::OnPasteCell()
{
    // The column is not compared here; OnClipboardKey and the state of the menu item see to that
    // beforehand.
    SetItemText(m_nCurRow, m_nCurCol, m_strClipboard);
}

void CJexGrid::OnClearCell()
{
    SetItemText(m_nCurRow, m_nCurCol, {});
    if (m_pSink)
        m_pSink->OnCellsCleared(m_nCurRow, m_nCurCol, *this);
}

void CJexGrid::ResetToEmptyRow()
{
    DeleteAllItems();
    InsertItem(0);
    m_nCurRow = 0;
    m_nCurCol = kFirstEditedColumn;
    // No column equals kNone, so pasting is off until something is copied again, though
    // m_strClipboard keeps its text.
    m_nClipboardCol = kNone;
}

void CJexGrid::OnDeleteRow()
{
    // Both are worked out before DeleteItem changes the row count.
    const bool wasOnlyRow = GetItemCount() == 1;
    const bool wasLastRow = m_nCurRow == GetItemCount() - 1;
    DeleteItem(m_nCurRow);
    m_nCurRow = std::max(m_nCurRow - 1, 0);
    if (wasOnlyRow)
        ResetToEmptyRow();
    else if (wasLastRow)
        SetItemText(m_nCurRow, kConnectorColumn, {});

    // Passes the row that is current after the deletion. By now the list is in its final state,
    // with the empty row in place if the only row was deleted.
    if (m_pSink)
        m_pSink->OnCellsCleared(m_nCurRow, kNone, *this);
    if (m_pSink && wasOnlyRow)
        m_pSink->OnGridEmptied(0, 0, *this);
    SetCurrentCell(m_nCurRow, m_nCurCol);
}

void CJexGrid::OnClearAll()
{
    // Anything but Yes leaves the grid untouched.
    if (JexDlgMessageBox(GetParent(), IDS_CLEAR_ALL_ROWS, IDS_QUERY_CAPTION, MB_YESNO) != IDYES)
        return;
    ResetToEmptyRow();
    if (m_pSink) {
        m_pSink->OnCellsCleared(kNone, kNone, *this);
        m_pSink->OnGridEmptied(0, 0, *this);
    }
    // Shows row 0, column 1 and reports it to the sink, after the sink has heard that the rows are
    // gone.
    SetCurrentCell(m_nCurRow, m_nCurCol);
}
