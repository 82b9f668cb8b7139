#pragma once

#include "platform/grid/data_grid_view.h"

enum class FindReplaceResult {
    Found = 0,
    NotFound = 1,
    RowRefused = 2, // a changed row was not accepted, and is now the current one
};

struct FindRequest {
    CString text;
    bool matchCase = false;
    bool down = true;
};

// Finds and replaces text anywhere in the whole values of a grid's cells: in the selected columns, or else in all
// visible ones. It goes row by row, so the owner fetches each row once.
class GridSearch {
public:
    explicit GridSearch(JexDataGridView& grid) : m_grid(grid) {}

    // The text of the last search, or at first that of the current cell.
    CString CurrentFindString() const;
    // Makes the next matching cell current, going on at the other end of the grid.
    FindReplaceResult FindNext(const FindRequest& request);
    // Replaces every match in the current cell, then finds the next.
    FindReplaceResult ReplaceCurrent(const FindRequest& request, CStringView replacement);
    // Has each changed row validated before it goes on to the next, and stops at one that is refused.
    FindReplaceResult ReplaceAll(const FindRequest& request, CStringView replacement);
    // The values that the last ReplaceAll changed in rows that were accepted.
    int ReplacedCount() const { return m_replaced; }

private:
    std::vector<int> SearchedColumns() const;
    std::optional<GridCell> NextMatch(const FindRequest& request) const;
    // Nothing when the cell holds no match or cannot be changed.
    std::optional<CString> ReplacedValue(GridCell cell, const FindRequest& request, CStringView replacement) const;

    JexDataGridView& m_grid;
    CString m_lastText;
    int m_replaced = 0;
};
