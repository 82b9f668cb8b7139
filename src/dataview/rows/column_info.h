// How a field of a record set becomes a column of the grid.
#pragma once

#include "platform/grid/grid_columns.h"

class CJexRecordset;

// What the grid is told about the column, and what the view sizes it by.
struct tagCColumnInfo : ColumnInfo {
    int displayLength = 0; // how many characters of average width it is to hold at least
};

// The field must exist.
tagCColumnInfo GetColumnInfo(const CJexRecordset& recordset, int field);
