// What the parser knows about the built-in functions of SQLite and PostgreSQL.
#pragma once

#include "platform/sqlparser/node.h"

// A set function's kind, OtherAggregate or Function. Names are compared without regard to letter case.
QorNodeKind KindOfCall(CStringView name, const CQorNode::List& arguments);

// True for functions that give several rows for one, such as generate_series.
bool IsSetReturningFunction(CStringView name);
