#pragma once

#include "platform/grid/data_grid_view.h"

// The data view's grid, with the terms in which its commands speak of rows and columns. Row r shows record r and
// column i shows field i. User numbers count from 1, those of columns by their place on the screen.
// An index that does not exist is kNoIndex.
class CJexRowsGrid : public JexDataGridView {
public:
    CString GetValueRowCol(int row, int column) const { return CellText({row, column}); }

    int GetRowCount() const { return RowCount(); }
    int GetLastRow() const { return RowCount() - 1; }
    int GetAppendRow() const { return NewRowIndex(); }
    int GetColCount() const { return Columns().Count(); }
    // Column i shows field i, and row r record r; kNoIndex outside.
    int GetFieldFromCol(int column) const { return IsValidColumn(column) ? column : kNoIndex; }
    static int GetRecordFromRow(int row) { return row < 0 ? kNoIndex : row; }
    bool IsValidColumn(int column) const { return Columns().IsValid(column); }
    int GetFirstColumn() const { return Columns().FirstVisibleColumn(); }
    // Without regard to letter case.
    int GetColumnFromName(CStringView name) const;

    int GetCurrentRow() const { return GetCurrentCell().row; }
    int GetCurrentColumn() const { return GetCurrentCell().column; }
    // In the first visible column; the selection stays.
    bool SetCurrentRow(int row) { return SetCurrentCellAndKeepSelection({row, GetFirstColumn()}); }

    // From the top. With useCurrent, the current row when none is selected.
    std::vector<int> GetSelectedRows(bool useCurrent) const;
    // Makes the row after this one, or the last row itself, the selected and current row.
    void SelectNextRow(int row);

    int FromDispCol(int position) const { return Columns().FromDispIndex(position); }
    int FromUserCol(int number) const { return FromDispCol(number - 1); }
    int ToUserCol(int column) const { return IsValidColumn(column) ? Columns().DisplayIndex(column) + 1 : kNoIndex; }
    int FromUserRow(int number) const { return IsValidRow(number - 1) ? number - 1 : kNoIndex; }
    int ToUserRow(int row) const { return IsValidRow(row) ? row + 1 : kNoIndex; }

    int GetMarkedRowsCount() const { return MarkedRowsCount(); }
    void MarkRecord(int row) { AddMarkedRow(row); }
    // Marked rows get this background, and its complement while they are selected.
    void SetMarkedRecordStyle(COLORREF color);
};
