// The editing cycle and the clipboard of JexDataGridView.
#include "platform/base/scope_guard.h"
#include "platform/grid/data_grid_view.h"
#include "platform/grid/grid_block.h"
#include "platform/grid/widget/grid_table.h"
#include "platform/ui/application.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/qt/bridge.h"

namespace {

// The whole value comes first; the text shown in the cell serves only where FullValue gives
// nothing.
CString CopiedText(const JexDataGridView& grid, GridCell cell)
{
    std::optional<CString> value = grid.FullValue(cell);
    return value ? std::move(*value) : grid.CellText(cell);
}

// A line for each row, in the form that spreadsheets read.
CString TabSeparatedText(const JexDataGridView& grid, const GridBlock& block)
{
    CString text;
    for (const int row : block.rows.Rows()) {
        for (const int column : block.columns) {
            const CString value = CopiedText(grid, {row, column});
            // A tab, line break or quote inside a value would be taken for the table's own, so
            // such a value goes through Quoted.
            text += value.find_first_of(u"\t\r\n\"") == CString::npos ? value : Quoted(value, u'"');
            text += column == block.columns.back() ? u'\n' : u'\t';
        }
    }
    return text;
}

} // namespace

bool JexDataGridView::IsCellEditable(GridCell cell) const
{
    // The column is looked up only after IsShownCell has accepted the cell.
    return !m_readOnly && IsShownCell(cell) && !m_columns[cell.column].info.ReadOnly;
}

bool JexDataGridView::IsCurrentCellInEditMode() const
{
    return Table().Editor().IsOpen();
}

bool JexDataGridView::BeginEdit()
{
    if (IsCurrentCellInEditMode())
        return true;
    if (!IsCellEditable(m_current))
        return false;
    // The new row has no value of its own yet, so its editor starts from the column's default.
    const std::optional<CString> value =
        m_current.row == NewRowIndex() ? m_columns[m_current.column].info.DefaultValue : FullValue(m_current);
    if (!value)
        return false;
    DisplayCurrentCell();
    Table().OpenEditor(*value);
    return true;
}

void JexDataGridView::EndEdit()
{
    // Callers need not ask whether an editor is open; a value is pushed only when Close hands back
    // text.
    if (const std::optional<CString> typed = Table().Editor().Close())
        PushValue(*typed);
}

void JexDataGridView::PushValue(const CString& value)
{
    if (!IsCellEditable(m_current))
        return;
    // The first value pushed into the new row makes a real row of it. The state Appended lets
    // DiscardRowEdit take that row away again, so later pushes leave it as it is.
    if (m_current.row == NewRowIndex()) {
        m_rowState = RowState::Appended;
        SetRowCount(m_rowCount + 1);
    } else if (m_rowState == RowState::Clean) {
        m_rowState = RowState::Changed;
    }
    Repaint();
    // Raised last, so that a handler already finds the row marked as dirty and counted.
    Raise(CellValuePushed, m_current, value);
}

bool JexDataGridView::ValidateCurrentRow()
{
    // A RowValidating handler that leads back here gets false instead of starting a second
    // validation.
    if (m_validating)
        return false;
    // Text still in the editor can make the row dirty, so it is pushed before the state is looked
    // at.
    EndEdit();
    if (!IsCurrentRowDirty())
        return true;
    const ScopedValue validating(m_validating, true);
    // A refusal leaves the row state alone, so the row stays dirty. Without a handler, the row is
    // accepted.
    if (RowValidating && !RowValidating(m_current.row))
        return false;
    m_rowState = RowState::Clean;
    Repaint();
    return true;
}

void JexDataGridView::DiscardRowEdit()
{
    Table().Editor().Close();
    if (std::exchange(m_rowState, RowState::Clean) == RowState::Appended)
        SetRowCount(m_rowCount - 1);
    Repaint();
}

// Works in two stages: with an open editor only the typed text is dropped, and the next call
// discards the row and tells the owner.
void JexDataGridView::CancelEdit()
{
    if (IsCurrentCellInEditMode()) {
        Table().Editor().Close();
    } else if (IsCurrentRowDirty()) {
        DiscardRowEdit();
        Raise(CancelRowEdit);
    }
}

void JexDataGridView::OnEditCopy() const
{
    const GridBlock block = GridBlock::Selected(*this);
    if (block.rows.IsEmpty() || block.columns.empty())
        return;
    const CWaitCursor wait;
    if (block.rows.Count() == 1 && block.columns.size() == 1)
        SetClipboardText(CopiedText(*this, {block.rows.Rows().front(), block.columns.front()}));
    else
        SetClipboardText(TabSeparatedText(*this, block));
}

bool JexDataGridView::CanChangeSelectedCell() const
{
    return m_selection.IsAtMostOneCell() && IsCellEditable(m_current);
}

void JexDataGridView::OnEditCut()
{
    if (!CanChangeSelectedCell())
        return;
    // Typed text is pushed first so that the copy includes it, and the copy has to come before the
    // clearing.
    EndEdit();
    OnEditCopy();
    OnEditClear();
}

void JexDataGridView::OnEditPaste()
{
    if (!CanChangeSelectedCell() || !ClipboardHasText())
        return;
    Table().Editor().Close();
    // A spreadsheet ends even a single cell with a line break.
    CString text = GetClipboardText();
    // With nothing but line breaks, npos + 1 wraps to 0 and the whole text is erased.
    text.erase(text.find_last_not_of(u"\r\n") + 1);
    PushValue(text);
}

void JexDataGridView::OnEditClear()
{
    if (!CanChangeSelectedCell())
        return;
    Table().Editor().Close();
    // A push into the new row would append it, so only a real cell is emptied.
    if (IsRealCell(m_current))
        PushValue({});
}
