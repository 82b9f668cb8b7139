#pragma once

#include "platform/base/text.h"

class CQelPath;

// Moves what stands before the first delimiter from `rest` into `token`. Without a delimiter the answer is false, the
// token is all of `rest`, and `rest` stays as it is.
bool JexNextDelimitedToken(CString& rest, CString& token, char16_t delimiter);

// Joins the path's catalog, schema and table with full stops, leaving out empty levels; true when it has a table.
// The name is for showing. For SQL use QorQualifiedName, which delimits.
bool JexMakeQualifiedName(const CQelPath& path, CString& qualifiedName, CString& tableName);

// Why a query, link template or label template cannot be given this new name, for the user; empty when it can. The
// name must pass the host's name test and, while EXTNAMES is 0, have at most 31 characters (MaxNameLength).
CString JexNameRefusal(CStringView name);
