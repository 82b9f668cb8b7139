// Reading a result many rows to a call, into buffers bound to its columns, as any ODBC driver can.
#pragma once

#include "platform/provider/drivers/driver.h"

#include <sql.h>

// Throws the statement's diagnostics when the result is a failure, and otherwise answers it.
using OdbcChecker = std::function<SQLRETURN(SQLRETURN)>;
// Reads one column of the row that the statement is positioned on, whole, with SQLGetData.
using OdbcValueReader = std::function<QorValue(SQLUSMALLINT number, DBTYPE type)>;

// Reads the rest of a result whose columns have the given types (integers, bytes, and all else as text), a block of
// rows at a time, and hands each row to `onRow`, with the values that reading each value alone would give. A value
// longer than its buffer is read again whole by `readWhole`, on its row of the block. Answers false, having read
// nothing, where a value could be too long and the driver cannot read again within a block (`readsAgain`): it must
// support SQLSetPos with SQL_POSITION on a forward-only result, and SQLGetData on a bound column of a block's row.
// Leaves the statement unbound, one row to a fetch, as it was.
bool ReadRowBlocks(SQLHSTMT statement, std::span<const DBTYPE> types, bool readsAgain, const OdbcChecker& check,
                   const OdbcValueReader& readWhole, const RowHandler& onRow);
