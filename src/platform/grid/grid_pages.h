#pragma once

#include "platform/grid/grid_block.h"
#include "platform/ui/printing.h"

// A grid split into pages, each with the title, the column headers and its number. Columns that do not fit side by
// side go on to the next page, before the next rows do. Only a page that is drawn reads its rows.
// The grid must outlive the object and keep its columns meanwhile.
class GridPages {
public:
    GridPages(const JexDataGridView& grid, const CRect& page, CStringView title, bool selectionOnly);

    int NumPages() const;
    // Pages count from 1. False when there is no such page.
    bool DrawPage(PrintCanvas& canvas, int page) const;

private:
    int ColumnWidth(int column) const;
    void DrawMargins(PrintCanvas& canvas, int page) const;

    const JexDataGridView& m_grid;
    CRect m_area; // inside the margins
    CString m_title;
    RowSet m_rows;
    std::vector<std::vector<int>> m_bands; // the columns that share a page
    int m_rowHeight;
    int m_rowsPerPage;
};
