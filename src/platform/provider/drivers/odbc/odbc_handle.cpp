/*
 * Allocates ODBC handles and turns the diagnostics left on them into a DbError. Error gathers the
 * records one by one, tidies their messages, and lets the first one's SQLSTATE choose the HRESULT.
 */
#include "platform/provider/drivers/odbc/odbc_handle.h"

#include <algorithm>

namespace {

constexpr SQLSMALLINT kLongestMessage = 4096;

HRESULT ResultOf(std::string_view sqlState)
{
    // Exact states must come before the general test for class 42: 42501 is a refused permission,
    // while 42601 falls through to DB_E_ERRORSINCOMMAND.
    if (sqlState.starts_with("22") || sqlState.starts_with("23"))
        return DB_E_INTEGRITYVIOLATION;
    if (sqlState.starts_with("28"))
        return DB_SEC_E_AUTH_FAILED;
    if (sqlState == "42S02" || sqlState == "42P01")
        return DB_E_NOTABLE;
    if (sqlState == "42501" || sqlState == "25006")
        return DB_SEC_E_PERMISSIONDENIED;
    return sqlState.starts_with("42") ? DB_E_ERRORSINCOMMAND : E_FAIL;
}

// PostgreSQL's driver ends the server's message with a line about its own workings.
CString ServerMessage(CStringView message)
{
    // Without ";\n", rfind gives npos and the whole message stays.
    return ReplaceAll(Trim(message.substr(0, message.rfind(u";\n"))), u"\n\t", u"\n");
}

} // namespace

OdbcHandle::OdbcHandle(SQLSMALLINT type, SQLHANDLE parent) : m_handle(nullptr, Free{type})
{
    SQLHANDLE handle = SQL_NULL_HANDLE;
    // m_handle is still null here, so a failed allocation frees nothing.
    if (!SQL_SUCCEEDED(SQLAllocHandle(type, parent, &handle)))
        throw DbError(E_FAIL, "HY001", u"The ODBC driver could not take on more work.");
    m_handle.reset(handle);
}

DbError OdbcHandle::Error() const
{
    DbError error(E_FAIL);
    CString state(SQL_SQLSTATE_SIZE, u'\0');
    CString message(kLongestMessage, u'\0');
    SQLINTEGER nativeCode = 0;
    SQLSMALLINT length = 0;
    for (SQLSMALLINT record = 1;
         SQL_SUCCEEDED(SQLGetDiagRecW(m_handle.get_deleter().type, Get(), record, OdbcText(state), &nativeCode,
                                      OdbcText(message), kLongestMessage, &length));
         ++record) {
        if (!state.starts_with(u"00")) // a notice
            error.Add(ToUtf8(state), ServerMessage(message.c_str()), nativeCode);
    }
    // Guarantees a record, which front() below needs.
    if (error.records.empty())
        error.Add("HY000", u"The ODBC driver failed without giving a reason.");
    error.result = ResultOf(error.records.front().sqlState);
    return error;
}
