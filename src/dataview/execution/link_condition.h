#pragma once

#include "platform/sqldata/temp_table.h"

// The SQL condition that finds the rows with these keys, each named once:
//     k in (3,7) or k is null          (a=1 and b='x' or a=2 and b is null)
// An empty text stands for null, as it does in the data view. Empty when there are no keys.
// `otherSpellings` are further keys, written exactly as they are given.
CString BuildLinkKeyCondition(const CQorTempTable& keys, const std::vector<std::vector<QorValue>>& otherSpellings = {});
