#pragma once

#include "platform/sqldata/temp_table.h"

// The SQL condition that finds the rows with these keys, each named once:
//     k in (3,7) or k is null          (a=1 and b='x' or a=2 and b is null)
// An empty text stands for null, as it does in the data view. Empty when there are no keys.
CString BuildLinkKeyCondition(const CQorTempTable& keys);
