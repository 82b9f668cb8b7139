/*
 * Turns failures into error records and keeps them per thread. Report parks a DbError's records
 * and returns only its result code; TakeErrorInfo, called on the same thread, then hands them over
 * once, leaving the list empty.
 */
#include "platform/provider/drivers/db_error.h"

namespace {

constexpr int kGeneralErrorCode = 1;

thread_local std::vector<DbErrorRecord> lastRecords;

} // namespace

DbError::DbError(HRESULT failure, std::string_view sqlState, CStringView description, int nativeCode) : result(failure)
{
    Add(sqlState, description, nativeCode);
}

void DbError::Add(std::string_view sqlState, CStringView description, int nativeCode)
{
    records.push_back({nativeCode != 0 ? nativeCode : kGeneralErrorCode, std::string(sqlState), CString(description)});
}

DbError NotOneStatementError()
{
    return {DB_E_ERRORSINCOMMAND, "42000", u"The text must hold exactly one SQL statement."};
}

HRESULT Report(DbError&& error)
{
    // Replaces the records of any earlier failure on this thread.
    lastRecords = std::move(error.records);
    return error.result;
}

std::vector<DbErrorRecord> TakeErrorInfo()
{
    return std::exchange(lastRecords, {});
}
