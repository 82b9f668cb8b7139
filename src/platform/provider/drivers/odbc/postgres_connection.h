#pragma once

#include "platform/provider/drivers/odbc/odbc_connection.h"

// What ODBC's own calls do not tell or do well on PostgreSQL: exact types, unique keys, the search path,
// and large results, which its driver would hold in memory all at once.
class PostgresConnection final : public OdbcConnection {
public:
    PostgresConnection(OdbcLogin login, bool readOnly);

    std::unique_ptr<DriverStatement> PrepareScan(CStringView query) override;
    void SetSchema(CStringView name) override;
    std::optional<TableInfo> DescribeTable(const DbTableName& name) override;
    void CorrectColumn(CStringView typeName, DBCOLUMNINFO& column) const override;
    // Its driver does, though it says so only of scrollable results.
    bool ReadsAgainInBlocks() const override { return true; }

protected:
    void Classify(DbError& error) const override;

private:
    void EndTransaction(SQLSMALLINT completion) override;

    std::optional<CString> m_schemaSetInTransaction; // to be set again should the transaction not commit
};
