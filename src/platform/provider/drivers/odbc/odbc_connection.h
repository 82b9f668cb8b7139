#pragma once

#include "platform/provider/drivers/driver.h"
#include "platform/provider/drivers/odbc/odbc_handle.h"

#include <condition_variable>
#include <mutex>

// What a server's error says once its wait for another's lock has run out; it has the SQLSTATE kDbLockedState.
inline constexpr CStringView kRowsLockedMessage =
    u"The rows are locked by another program. Try again when it has finished.";

// Why the provider cannot write SQL that the server reads, from what its driver says of it (SQL_IDENTIFIER_QUOTE_CHAR
// and SQL_SQL_CONFORMANCE); nothing where it can.
std::optional<CString> WhyNotStandardSql(CStringView server, CStringView quote, SQLUINTEGER conformance);

// The handles of a connection that has logged in.
struct OdbcLogin {
    OdbcHandle environment;
    OdbcHandle connection;
    CString completed; // the settings that the driver logged in with, password and all; empty if it gave none

    CString Info(SQLUSMALLINT item) const;
};

// Any server that speaks standard SQL, through ODBC's own calls alone.
class OdbcConnection : public DriverConnection {
public:
    OdbcConnection(OdbcLogin login, bool readOnly);
    ~OdbcConnection() override;

    // Standard SQL locks rows that a cursor reads FOR UPDATE.
    static constexpr CStringView kLockRows = u" FOR UPDATE";

    DbCapabilities Capabilities() const override { return m_capabilities; }
    SqlDialect Dialect() const override { return {.lockRows = kLockRows}; }
    bool IsOpen() const override { return !m_disconnected && !m_lost; }
    void Close() final;

    std::unique_ptr<DriverStatement> Prepare(CStringView sql) override;
    void Control(CStringView sql) final;
    void SetInterrupted(bool interrupted) override;

    bool InTransaction() const override { return m_inTransaction && IsOpen(); }
    void Begin() override;
    void Commit() override { EndTransaction(SQL_COMMIT); }
    void Rollback() override { EndTransaction(SQL_ROLLBACK); }

    CString Catalog() override { return m_login.Info(SQL_DATABASE_NAME); }
    void SetCatalog(CStringView name) override;
    void SetSchema(CStringView name) override;
    std::vector<CString> ListSchemas() override;
    std::vector<TableEntry> ListTables() override;
    std::optional<TableInfo> DescribeTable(const DbTableName& name) override;
    CString FoldName(CStringView word) const override;

    // For its statements.
    SQLHDBC Handle() const { return m_login.connection.Get(); }
    bool IsDisconnected() const { return m_disconnected; }
    // Throws the handle's diagnostics when the result is a failure.
    SQLRETURN Check(SQLRETURN result, const OdbcHandle& handle);
    // A failure of another session with the same server, which says that the server has gone, says so of this one too.
    void NoteFailure(const DbError& error);
    // Lets SetInterrupted cancel the statement while `execute` runs.
    void Interruptibly(SQLHSTMT statement, const std::function<void()>& execute);
    // Refuses a server whose SQL the provider cannot write: one that delimits names otherwise than standard SQL does,
    // or claims no level of it.
    void RequireStandardSql() const;
    // Mends what a driver is known to describe badly.
    virtual void CorrectColumn(CStringView /*typeName*/, DBCOLUMNINFO& /*column*/) const {}
    // Whether a value that is too long for its buffer can be read again from its row of a block; see ReadRowBlocks.
    // A driver may claim it and still fail at it, so only one that is known to do it answers true.
    virtual bool ReadsAgainInBlocks() const { return false; }
    // Whether texts go to and from the driver in UTF-8 rather than in UTF-16, for a driver that is known to count
    // the one of them wrong.
    virtual bool TakesUtf8() const { return false; }

protected:
    virtual void EndTransaction(SQLSMALLINT completion);
    // Gives the errors that the provider tells apart the SQLSTATEs by which it knows them.
    virtual void Classify(DbError& /*error*/) const {}
    CString Info(SQLUSMALLINT item) const { return m_login.Info(item); }
    const CString& CompletedLogin() const { return m_login.completed; }

private:
    void SetAutocommit(bool on);
    std::vector<DbRow> Tables(const char16_t* catalog, const char16_t* schema, const char16_t* table);

    OdbcLogin m_login;
    DbCapabilities m_capabilities;
    SQLUSMALLINT m_identifierCase = SQL_IC_MIXED;
    bool m_inTransaction = false;
    bool m_lost = false;
    bool m_disconnected = false;

    std::mutex m_interruptMutex;
    std::condition_variable m_statementEnded;
    SQLHSTMT m_executing = nullptr;
    bool m_interrupted = false;
};
