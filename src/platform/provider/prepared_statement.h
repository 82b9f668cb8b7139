#pragma once

#include "platform/provider/database.h"
#include "platform/provider/rows/table_query.h"
#include "platform/sqlparser/tokenizer.h"

enum class ReadRows { Now, WhenAskedFor };

// A statement that has been checked and described, and knows how it is to be run. Failures are thrown as DbError.
class PreparedStatement : public std::enable_shared_from_this<PreparedStatement> {
public:
    PreparedStatement(std::shared_ptr<Database> database, CStringView sql);

    SqlStatementKind Kind() const { return m_kind; }
    const StatementInfo& Info() const { return m_info; }

    // Answers the rows inserted, updated or deleted.
    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow);
    std::shared_ptr<IRowset> Open(std::span<const QorValue> parameters, DbRowsetOptions options, ReadRows when);

private:
    enum class Action { Begin, Commit, Rollback, SetCatalog, SetSchema, Savepoint, Scan, Write, Other };

    static Action ActionOf(SqlStatementKind kind, std::span<const SqlToken> tokens);
    void Describe(DriverConnection& driver);
    // Prepared again where the connection has been made anew since.
    DriverStatement& StatementOn(DriverConnection& driver);
    void RunOurselves(DriverConnection& driver);
    void RequireValues(std::span<const QorValue> parameters) const;

    std::shared_ptr<Database> m_database;
    SqlStatementKind m_kind;
    Action m_action;
    CString m_name; // of the catalog or schema to set
    CString m_sql;
    StatementInfo m_info;
    Database::Statement m_statement;                // null for what the provider does itself
    std::shared_ptr<const TableQuery> m_keyedQuery; // set when the rows can be found again by key
};
