// What the tabs of a query dialog hold, as plain values. Names are raw and values are as the user types them.
#pragma once

#include "platform/base/text.h"

#include <vector>

// Stored with every query.
enum class JexQueryTab { Quick = 0, Range = 1, Builder = 2, Sql = 3 };

struct JexQuickCriterion {
    CString field;
    CString op; // an entry of OperatorList()
    CString value;
};

struct JexRangeCriterion {
    CString field;
    CString from; // see IsOpenBound
    CString to;
};

// Whether the limit that was typed leaves that end of a range open: a limit of nothing but blanks is none.
inline bool IsOpenBound(CStringView typed)
{
    return Trim(typed).empty();
}

// A row of the Query Builder's grid. For the two parenthesis cells see parentheses.h.
struct JexBuilderRow {
    CString opening;
    CString field;
    CString op;
    CString value;
    CString closing;
    CString connector;
};

inline constexpr CStringView kConnectorAnd = u"And";
inline constexpr CStringView kConnectorOr = u"Or";

struct JexSortField {
    CString field;
    bool descending = false;
};

struct JexBuilderCriteria {
    std::vector<JexBuilderRow> rows;
    std::vector<CString> shownFields; // empty: all
    std::vector<JexSortField> sortFields;
};
