/*
 * Finds columns by name and the rows a command works on, and moves the selection onwards, through
 * the base grid's calls.
 */
#include "dataview/rows/rows_grid.h"

int CJexRowsGrid::GetColumnFromName(CStringView name) const
{
    for (int column = 0; column < GetColCount(); ++column) {
        if (EqualsNoCase(Columns()[column].info.ColumnName, name))
            return column;
    }
    return kNoIndex;
}

std::vector<int> CJexRowsGrid::GetSelectedRows(bool useCurrent) const
{
    std::vector<int> rows = SelectedRows();
    if (rows.empty() && useCurrent && HasCurrentCell())
        rows.push_back(GetCurrentRow());
    return rows;
}

// With 5 real rows, row 3 leads to 4, and 4 stays at 4.
void CJexRowsGrid::SelectNextRow(int row)
{
    // The row for a new record has nothing to link.
    const int next = std::min(row + 1, RealRowCount() - 1);
    if (!SetCurrentRow(next))
        return;
    GridSelection selection;
    selection.rows.Add(next, next);
    SetSelection(std::move(selection));
}

void CJexRowsGrid::SetMarkedRecordStyle(COLORREF color)
{
    // The xor flips each colour bit, so white gives black.
    SetMarkedRowStyle({color, color ^ RGB(255, 255, 255)});
}
