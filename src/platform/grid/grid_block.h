#pragma once

#include "platform/grid/row_set.h"

class JexDataGridView;

// The cells that are copied or printed: real rows and visible columns, the latter from left to right.
struct GridBlock {
    RowSet rows;
    std::vector<int> columns;

    static GridBlock Everything(const JexDataGridView& grid);
    // The current cell when nothing is selected.
    static GridBlock Selected(const JexDataGridView& grid);
};
