#pragma once

#include "platform/base/text.h"

// The same statement in a form that SQLite takes: DATE, TIME and TIMESTAMP literals become the texts that it stores,
// compared as moments where they are compared (julianday() of both sides, so that no index on the column serves),
// and long chains of OR are grouped to stay within its limit on the depth of expressions.
CString ToSqliteDialect(CStringView sql);
