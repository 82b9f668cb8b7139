#pragma once

#include "platform/base/text.h"

// The same statement in a form that SQLite takes: DATE, TIME and TIMESTAMP literals become the texts that it stores,
// and long chains of OR are grouped to stay within its limit on the depth of expressions.
CString ToSqliteDialect(CStringView sql);
