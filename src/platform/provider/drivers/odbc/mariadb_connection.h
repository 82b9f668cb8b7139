#pragma once

#include "platform/provider/drivers/odbc/odbc_connection.h"

// MariaDB, and MySQL, read SQL as the rest of the provider writes it once the session is told to: names in double
// quotes, || joining texts, a backslash standing for itself. What they still lack is worked around: UPDATE ...
// RETURNING, INSERT ... DEFAULT VALUES, and a transaction that outlives a change to a table's definition.
class MariaDbConnection final : public OdbcConnection {
public:
    MariaDbConnection(OdbcLogin login, bool readOnly);

    // Its TIMESTAMP keeps whole seconds, from 1970 to 2038.
    DbCapabilities Capabilities() const override
    {
        DbCapabilities capabilities = OdbcConnection::Capabilities();
        capabilities.timestampType = u"DATETIME(6)";
        return capabilities;
    }
    // The server leaves out a subquery's ORDER BY, unless it has a LIMIT.
    SqlDialect Dialect() const override
    {
        return {.updateReturning = false,
                .emptyInsert = u"() VALUES ()",
                .keepOrder = u" LIMIT 18446744073709551615",
                .lockRows = kLockRows};
    }
    // Its driver reports some texts in UTF-16 as shorter than they are (two bytes for each 'Ú'), and writes them with
    // a character too many; in UTF-8 it counts right, and converts nothing.
    bool TakesUtf8() const override { return true; }
    std::unique_ptr<DriverStatement> Prepare(CStringView sql) override;
    void Begin() override;
    std::optional<TableInfo> DescribeTable(const DbTableName& name) override;

protected:
    void Classify(DbError& error) const override;

private:
    class Statement;

    bool m_changed = false; // a statement has run in the open transaction
};
