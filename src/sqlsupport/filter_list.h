// Conditions on columns that a cursor's forward fetch applies to each row.
#pragma once

#include "platform/sqldata/data.h"

#include <vector>

struct QorFilterItem {
    enum Kind { kIsNull = 5, kGreater, kGreaterOrEqual, kEqual, kLess, kLessOrEqual, kNotEqual };

    const CQorData* pValue = nullptr; // not owned; the column is compared with it, in its type
    int column = 0;                   // from 0
    Kind kind = kEqual;

    // A null in the column satisfies kIsNull and nothing else.
    bool Holds(const QorValue& columnValue) const;
};

// A row passes when every item holds. An empty list passes no row.
using CQorFilterList = std::vector<QorFilterItem>;
