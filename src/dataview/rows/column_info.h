// How a field of a record set becomes a column of the grid.
#pragma once

#include "platform/grid/grid_columns.h"

class CJexRecordset;

// The field must exist.
ColumnInfo GetColumnInfo(const CJexRecordset& recordset, int field);
// How many characters of average width the column is to hold at least.
int GetColumnDispTextLength(const ColumnInfo& column);
