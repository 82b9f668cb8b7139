#pragma once

#include "platform/grid/grid_columns.h"
#include "platform/grid/row_set.h"

#include <algorithm>

struct GridCell {
    int row = kNoIndex;
    int column = kNoIndex;

    bool operator==(const GridCell&) const = default;
};

// Whole rows, whole columns, or a block of cells; never two of these at once.
struct GridSelection {
    RowSet rows;              // empty while whole columns are selected
    std::vector<int> columns; // empty while whole rows are selected

    bool IsEmpty() const { return rows.IsEmpty() && columns.empty(); }
    bool HasWholeRows() const { return !rows.IsEmpty() && columns.empty(); }
    bool HasWholeColumns() const { return rows.IsEmpty() && !columns.empty(); }
    bool IsAtMostOneCell() const { return IsEmpty() || (rows.Count() == 1 && columns.size() == 1); }
    bool CoversRow(int row) const { return rows.IsEmpty() || rows.Contains(row); }
    bool CoversColumn(int column) const { return columns.empty() || std::ranges::count(columns, column) != 0; }
    bool Contains(GridCell cell) const { return !IsEmpty() && CoversRow(cell.row) && CoversColumn(cell.column); }

    static GridSelection OfCell(GridCell cell)
    {
        GridSelection selection{.columns = {cell.column}};
        selection.rows.Add(cell.row, cell.row);
        return selection;
    }
};
