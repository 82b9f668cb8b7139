// What can be told about SQL text from its tokens alone: where its statements end and what kind they are.
#pragma once

#include "platform/base/text.h"

#include <vector>

// Cuts the text at every ";" outside literals, delimited names, comments and the body of a trigger.
// Each statement runs from its first token to its last; pieces without a token are left out.
std::vector<CString> SplitSqlStatements(CStringView sql);
// The same, with an empty text for each ";" that has no token before it; positions then match what the user sees.
std::vector<CString> SplitSqlPieces(CStringView sql);

// The values are the statement types that the SQL interface reports.
enum class SqlStatementKind {
    Other = 0,
    AlterTable = 4,
    Commit = 11,
    CreateSchema = 13,
    CreateTable = 14,
    CreateView = 15,
    Query = 18,
    Delete = 20,
    DropSchema = 28,
    DropTable = 29,
    DropView = 31,
    Insert = 37,
    Rollback = 41, // of the whole transaction; a rollback to a savepoint is Other
    SetCatalog = 43,
    SetSchema = 46,
    Update = 51,
};

// Goes by the leading keywords (those after a WITH clause) and does not check the rest.
SqlStatementKind ClassifySqlStatement(CStringView statement);
