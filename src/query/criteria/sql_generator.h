// The SELECT statements of the Quick, Range and Query Builder tabs. There is always a statement; whether its values
// were acceptable is for the formatter to tell.
#pragma once

#include "query/criteria/criteria.h"

class CJexValueFormatter;

CString BuildSelectAll(CStringView table);
CString BuildSimpleQuery(CStringView table, const JexQuickCriterion& criterion, CJexValueFormatter& formatter);
// An open end of the range is left out; with both open, the statement selects every row and the formatter refuses it.
CString BuildSimpleQuery(CStringView table, const JexRangeCriterion& criterion, CJexValueFormatter& formatter);
// Rows without a field or without an operator are left out. An empty connector means And.
CString BuildBuilderQuery(CStringView table, const JexBuilderCriteria& criteria, CJexValueFormatter& formatter);

// A raw name as it is written in SQL.
CString SqlNameOf(CStringView name);
