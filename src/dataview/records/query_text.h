// The statements that are derived from a user's query.
#pragma once

#include "platform/sqlparser/query_nodes.h"

// Counts the query's rows, or those of them that meet `filter`.
CString BuildCountStatement(const CQorCursorSpec& query, CStringView filter = {});

// The same rows in another order; an empty list asks for none. Where a LIMIT chooses the rows, the query's
// own order still does the choosing.
CString BuildSortedStatement(const CQorCursorSpec& query, CStringView orderByList);

// The query with one more condition. Nothing unless it is a single SELECT with a FROM clause.
std::optional<CString> AddConditionToStatement(CStringView sql, CStringView condition);
