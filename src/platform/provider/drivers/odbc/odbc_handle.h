#pragma once

#include "platform/provider/drivers/db_error.h"

#include <memory>
#include <sql.h>
#include <sqlext.h>

// Owns an environment, connection or statement handle.
class OdbcHandle {
public:
    OdbcHandle(SQLSMALLINT type, SQLHANDLE parent);

    SQLHANDLE Get() const { return m_handle.get(); }
    // For a handle that the driver manager has freed by itself.
    void Abandon() { static_cast<void>(m_handle.release()); }

    // The diagnostics of the last call on this handle.
    DbError Error() const;

private:
    struct Free {
        SQLSMALLINT type;
        void operator()(SQLHANDLE handle) const { SQLFreeHandle(type, handle); }
    };
    std::unique_ptr<void, Free> m_handle;
};

// ODBC takes its input strings without const, and small numbers as pointers.
inline SQLWCHAR* OdbcText(const CString& text)
{
    return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text.c_str()));
}

inline SQLPOINTER OdbcNumber(SQLULEN number)
{
    return reinterpret_cast<SQLPOINTER>(number);
}
