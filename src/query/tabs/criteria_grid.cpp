/*
 * Keeps the conditions in the text of the grid's cells and turns them into JexBuilderRow values
 * and back. The grid reports to this class as its own event sink: OnBeforeEdit handles parentheses
 * and connectors itself and lets the other cells open their editors, and OnLeaveCell tidies up the
 * row. Both call AddEmptyRow, which keeps a row ready at the end. Enter comes in through
 * GoToNextEmptyCell. onModified is called without a check, so the owner must set it before events
 * can arrive.
 */
#include "query/tabs/criteria_grid.h"

#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/dialogs/dlg_base.h"
#include "res/strings/query.h"

namespace {

constexpr unsigned kAsk = CJexGrid::kAskFirst;

// The order must be that of GridColumn, by which the cells are addressed.
constexpr CJexGrid::Column kColumns[] = {
    {IDS_BUILDER_PARENTHESES, kAsk, 36, false, true},
    {IDS_BUILDER_FIELD, kAsk | CJexGrid::kEditCombo, 130, true, false},
    {IDS_BUILDER_OPERATOR, kAsk | CJexGrid::kEditCombo, 130, true, false},
    {IDS_BUILDER_VALUE, kAsk | CJexGrid::kEditText, 180, true, false},
    {IDS_BUILDER_PARENTHESES, kAsk, 36, false, true},
    {IDS_BUILDER_CONNECTOR, kAsk, 60, true, false},
};

// By GridColumn.
constexpr CString JexBuilderRow::*kCells[] = {&JexBuilderRow::opening, &JexBuilderRow::field,
                                              &JexBuilderRow::op,      &JexBuilderRow::value,
                                              &JexBuilderRow::closing, &JexBuilderRow::connector};

} // namespace

void CJexCriteriaGrid::Attach(CWnd& page, int id)
{
    AttachToDlgItem(page, id);
    SetColumns(kColumns);
    GetColumnSizes(m_mainDialog);
    SetGrowingColumns({kField, kOperator, kValue}); // not the parentheses, nor And/Or
    m_operators = OperatorList();
    // The grid is given addresses, not copies: both lists must live as long as it uses them, and
    // m_operators is filled beforehand.
    m_aChoices[kField] = &m_mainDialog.ColumnNames();
    m_aChoices[kOperator] = &m_operators;
    m_pSink = this;
    // The first empty row. LastRow would be -1 without it.
    InsertItem(0);
}

std::vector<JexBuilderRow> CJexCriteriaGrid::GetRows()
{
    EndEdit();
    // The empty row at the end is included, so the result has at least one entry once the grid is
    // attached.
    std::vector<JexBuilderRow> rows(GetItemCount());
    for (int row = 0; row <= LastRow(); ++row) {
        for (int column = kOpening; column <= kConnector; ++column)
            rows[row].*kCells[column] = GetItemText(row, column);
    }
    return rows;
}

void CJexCriteriaGrid::SetRows(const std::vector<JexBuilderRow>& rows)
{
    EndEdit();
    DeleteAllItems();
    // Makes one row more than there are criteria: two criteria give three rows, and none give one.
    while (GetItemCount() <= static_cast<int>(rows.size()))
        InsertItem(GetItemCount());
    SetCurrentCell(0, kField);
    WriteRows(rows);
}

void CJexCriteriaGrid::WriteRows(const std::vector<JexBuilderRow>& rows)
{
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        for (int column = kOpening; column <= kConnector; ++column)
            SetItemText(row, column, rows[row].*kCells[column]);
    }
}

// Once the last row has a field and has, or is just getting, an operator.
bool CJexCriteriaGrid::AddEmptyRow()
{
    // While the operator cell is current its text may still be blank, so being there is enough.
    if (IsBlank(LastRow(), kField) || (IsBlank(LastRow(), kOperator) && GetCurrentColumn() != kOperator))
        return false;
    InsertItem(GetItemCount());
    return true;
}

bool CJexCriteriaGrid::GoToNextEmptyCell()
{
    const int row = GetCurrentRow();
    const int current = GetCurrentColumn();
    // Offers only cells to the right of the current one, and skips the parentheses, which are
    // optional. From the operator cell, the value comes first and then the connector.
    for (const int column : {kField, kOperator, kValue, kConnector}) {
        if (current < column && EditCell(row, column))
            return true;
    }
    // A finished row leads on to the field of the next one.
    return current == kConnector && !IsBlank(row, kConnector) && EditCell(row + 1, kField);
}

// Each empty cell is offered once, so that a second Enter moves on.
bool CJexCriteriaGrid::EditCell(int row, int column)
{
    if (!IsBlank(row, column) || !SetCurrentCell(row, column))
        return false;
    SetFocus();
    // The mark works as a switch: the first call for a column stores it and succeeds, while a
    // second one that finds it still set clears it and fails, which lets the caller try the next
    // column. OnLeaveCell clears it too.
    m_nOfferedColumn = m_nOfferedColumn == column ? kNone : column;
    return m_nOfferedColumn != kNone;
}

bool CJexCriteriaGrid::OnCurrentCellChanged(int /*row*/, int /*column*/, CJexGrid& /*grid*/)
{
    onModified();
    return true;
}

bool CJexCriteriaGrid::OnCellsCleared(int /*row*/, int /*column*/, CJexGrid& /*grid*/)
{
    onModified();
    return true;
}

bool CJexCriteriaGrid::OnLeaveCell(int row, int column, CJexGrid& /*grid*/)
{
    // An operator without an operand must not keep a value that was typed for the one before it.
    if (column == kOperator && !OperatorTakesValue(GetItemText(row, kOperator)))
        SetItemText(row, kValue, {});
    if (row == LastRow())
        AddEmptyRow();
    m_nOfferedColumn = kNone;
    onModified();
    return true;
}

bool CJexCriteriaGrid::OnCellButton(int row, int /*column*/, CJexGrid& /*grid*/, CString& text)
{
    // Passes the text of the open editor, which need not be in the cell yet. Without a result, the
    // text stays as it was.
    const auto typed = m_mainDialog.LookUpValues(m_mainDialog.CurrentTable(), GetItemText(row, kField),
                                                 GetItemText(row, kOperator), GetEditText());
    if (!typed)
        return false;
    text = *typed;
    onModified();
    return true;
}

bool CJexCriteriaGrid::OnBeforeEdit(int row, int column, CJexGrid& /*grid*/, CString& text)
{
    onModified();
    if (column == kOpening || column == kClosing)
        return EditParenthesis(row, column, text);
    if (column == kConnector)
        return EditConnector(row, text);
    // Mind that the condition itself may add a row. If it adds none, as when the user starts on
    // the empty last row, the row above needs a connector and gets And, unless one is set. Row 0
    // has none above it.
    if (row == LastRow() && !AddEmptyRow() && row > 0 && IsBlank(row - 1, kConnector))
        SetItemText(row - 1, kConnector, kConnectorAnd);
    return true;
}

// `typed` is empty for a click.
bool CJexCriteriaGrid::EditParenthesis(int row, int column, const CString& typed)
{
    if (!typed.empty() && typed != (column == kOpening ? u"(" : u")"))
        return false;
    std::vector<JexBuilderRow> rows = GetRows();
    const bool done = column == kOpening ? ClickOpeningCell(rows, row) : ClickClosingCell(rows, row);
    // WriteRows rather than SetRows: the rows read above already include the empty one, and
    // SetRows would append another and move the current cell.
    WriteRows(rows);
    return done;
}

bool CJexCriteriaGrid::EditConnector(int row, const CString& typed)
{
    if (row == LastRow()) {
        // A condition follows when something is entered here, so the typed text opens the field
        // editor of the new row. LastRow is asked again because it has moved by then.
        if (AddEmptyRow() && SetCurrentCell(LastRow(), kField)) {
            SetFocus();
            BeginEditCombo(LastRow(), kField, typed);
        }
        return true;
    }
    // A click turns And into Or, and anything else into And. Typed text picks the connector that
    // it begins, and is refused if it begins neither.
    const bool isOr =
        typed.empty() ? GetItemText(row, kConnector) == kConnectorAnd : StartsWithNoCase(kConnectorOr, typed);
    if (!isOr && !StartsWithNoCase(kConnectorAnd, typed))
        return false;
    SetItemText(row, kConnector, isOr ? kConnectorOr : kConnectorAnd);
    return true;
}

// A parenthesis that lacks its partner is grey.
bool CJexCriteriaGrid::OnDrawCell(int /*row*/, int /*column*/, CJexGrid& /*grid*/, CPainter& painter,
                                  const CString& text, const CRect& rect, bool selected)
{
    constexpr int kMargin = 2;
    const SysColor matchedColor = selected ? SysColor::HighlightText : SysColor::WindowText;
    CRect place = rect;
    place.left += kMargin;
    // Drawn one by one, as matched and unmatched ones can stand in the same cell and differ in
    // colour.
    for (const char16_t parenthesis : text) {
        const CString shown(1, WithoutMark(parenthesis));
        painter.DrawText(place, shown, GetSysColor(IsMatched(parenthesis) ? matchedColor : SysColor::GrayText));
        place.left += painter.TextWidth(shown);
    }
    return true;
}
