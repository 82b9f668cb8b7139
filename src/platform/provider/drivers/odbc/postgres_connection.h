#pragma once

#include "platform/provider/drivers/odbc/odbc_connection.h"
#include "platform/provider/drivers/odbc/postgres_reader.h"

#include <mutex>

// What ODBC's own calls do not tell or do well on PostgreSQL: exact types, unique keys, the search path,
// and large results, which its driver would hold in memory all at once.
class PostgresConnection final : public OdbcConnection {
public:
    PostgresConnection(OdbcLogin login, bool readOnly);
    ~PostgresConnection() override;

    std::unique_ptr<DriverStatement> PrepareScan(CStringView query) override;
    void SetSchema(CStringView name) override;
    std::optional<TableInfo> DescribeTable(const DbTableName& name) override;
    void CorrectColumn(CStringView typeName, DBCOLUMNINFO& column) const override;
    // With ILIKE.
    std::optional<SqlCondition> TextCondition(CStringView value, DBTYPE type, const TextMatch& match) const override;
    // Its driver does, though it says so only of scrollable results.
    bool ReadsAgainInBlocks() const override { return true; }
    void SetInterrupted(bool interrupted) override;

    // The rows of a query that only reads, as the server sends them, through a second session of the same login that
    // sees what this one sees. Null where it would not: within a transaction, or where this session has temporary
    // tables or has taken on another role; and where the second session cannot be had. See PostgresReader::Start.
    std::unique_ptr<DriverCursor> Stream(CStringView query);

protected:
    void Classify(DbError& error) const override;

private:
    void EndTransaction(SQLSMALLINT completion) override;

    std::optional<CString> m_schemaSetInTransaction; // to be set again should the transaction not commit
    std::mutex m_readerMutex;                        // for SetInterrupted, while the reader logs in
    std::unique_ptr<PostgresReader> m_reader;        // logged in when first needed
    bool m_readerRefused = false;                    // the reader could not log in, or reached another session
};
