/*
 * Runs a logged-in ODBC session: it asks the driver what the server can do, switches transactions
 * on and off, reads the catalog, and turns failed calls into DbError. Failures pass through Check,
 * which decides whether the connection is lost before it throws; IsOpen and InTransaction rely on
 * that. Statements run inside Interruptibly, which shares m_executing and m_interrupted with
 * SetInterrupted under one mutex, so that another thread can cancel them. RequireStandardSql
 * stands apart from the constructor, so a derived class can set up its session first.
 */
#include "platform/provider/drivers/odbc/odbc_connection.h"

#include "platform/base/scope_guard.h"
#include "platform/provider/drivers/odbc/odbc_statement.h"
#include "platform/sqldata/ident.h"
#include "platform/sqlparser/statements.h"

#include <algorithm>

namespace {

constexpr SQLSMALLINT kLongestInfo = 512;
constexpr int kCancelAttempts = 20;
constexpr std::chrono::milliseconds kCancelInterval{50};

// The columns of ODBC's catalog results.
enum CatalogColumn { kCatalogName = 0, kSchemaName = 1, kTableName = 2, kTableType = 3, kKeyColumnName = 3 };

// Class 08 is SQL's own for connection failures; 57P covers PostgreSQL's shutdowns, such as 57P01.
// The P matters: 57014, a cancelled query, leaves the connection usable.
bool MeansConnectionLost(const DbErrorRecord& record)
{
    return record.sqlState.starts_with("08") || record.sqlState.starts_with("57P");
}

// SYSTEM is tested first, so "SYSTEM VIEW" becomes SYSTEM TABLE, not VIEW. "MATERIALIZED VIEW"
// becomes VIEW, and whatever is left, such as "BASE TABLE", becomes TABLE.
CString TableTypeOf(CStringView reported)
{
    if (reported.starts_with(u"SYSTEM"))
        return u"SYSTEM TABLE";
    return reported.ends_with(u"VIEW") ? u"VIEW" : u"TABLE";
}

} // namespace

// The result of the call is not looked at: where it fails, the buffer still holds NULs and the
// answer is an empty text. Callers must take empty as "not known" or "none".
CString OdbcLogin::Info(SQLUSMALLINT item) const
{
    const CString text(kLongestInfo, u'\0');
    SQLGetInfoW(connection.Get(), item, OdbcText(text), kLongestInfo, nullptr);
    return text.c_str();
}

OdbcConnection::OdbcConnection(OdbcLogin login, bool readOnly) : m_login(std::move(login))
{
    m_capabilities = {.writable = !readOnly && m_login.Info(SQL_DATA_SOURCE_READ_ONLY) != u"Y",
                      .catalogs = m_login.Info(SQL_CATALOG_NAME) == u"Y",
                      .schemas = !m_login.Info(SQL_SCHEMA_TERM).empty()};
    // Where the driver gives no answer, the member keeps SQL_IC_MIXED and FoldName changes
    // nothing.
    SQLGetInfoW(Handle(), SQL_IDENTIFIER_CASE, &m_identifierCase, sizeof m_identifierCase, nullptr);
    SQLUSMALLINT delimitedCase = SQL_IC_MIXED;
    SQLGetInfoW(Handle(), SQL_QUOTED_IDENTIFIER_CASE, &delimitedCase, sizeof delimitedCase, nullptr);
    m_capabilities.exactNames = delimitedCase == SQL_IC_SENSITIVE;
}

// The delimiter is judged before the conformance, so a server that fails on both is told about its
// delimiter. ODBC reports a single space where names cannot be delimited at all, which Trim turns
// into "nothing".
std::optional<CString> WhyNotStandardSql(CStringView server, CStringView quote, SQLUINTEGER conformance)
{
    if (quote == u"\"" && conformance != 0)
        return std::nullopt;
    const CString reason = quote != u"\"" ? u"it delimits names with " +
                                                (Trim(quote).empty() ? CString(u"nothing") : CString(quote)) +
                                                u" where standard SQL uses \""
                                          : u"its driver claims no level of standard SQL";
    return u"The server " + CString(server) + u" cannot be used: " + reason +
           u", so the SQL that this program writes would be misread.";
}

void OdbcConnection::RequireStandardSql() const
{
    // Zero stands if the driver does not know the question, and so counts as claiming no level.
    SQLUINTEGER conformance = 0;
    SQLGetInfoW(Handle(), SQL_SQL_CONFORMANCE, &conformance, sizeof conformance, nullptr);
    if (const auto reason = WhyNotStandardSql(Info(SQL_DBMS_NAME) + u" " + Info(SQL_DBMS_VER),
                                              Info(SQL_IDENTIFIER_QUOTE_CHAR), conformance))
        throw DbError(E_FAIL, "HYC00", *reason);
}

OdbcConnection::~OdbcConnection()
{
    Close();
}

void OdbcConnection::Close()
{
    // The flag is set before anything else, so a second call, such as the destructor's after an
    // explicit Close, does nothing.
    if (std::exchange(m_disconnected, true))
        return;
    // ODBC refuses to disconnect while a transaction is open, so that has to end first.
    if (m_inTransaction)
        SQLEndTran(SQL_HANDLE_DBC, Handle(), SQL_ROLLBACK);
    SQLDisconnect(Handle());
}

SQLRETURN OdbcConnection::Check(SQLRETURN result, const OdbcHandle& handle)
{
    if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA)
        return result;
    // The diagnostics are read before any other call, since the next call on the same handle would
    // replace them.
    DbError error = handle.Error();
    SQLUINTEGER dead = SQL_CD_FALSE;
    SQLGetConnectAttrW(Handle(), SQL_ATTR_CONNECTION_DEAD, &dead, sizeof dead, nullptr);
    m_lost = m_lost || dead == SQL_CD_TRUE;
    // This comes ahead of Classify, which may change the SQLSTATEs by which a lost connection is
    // recognised.
    NoteFailure(error);
    Classify(error);
    throw DbError(std::move(error));
}

void OdbcConnection::NoteFailure(const DbError& error)
{
    m_lost = m_lost || std::ranges::any_of(error.records, MeansConnectionLost);
}

std::unique_ptr<DriverStatement> OdbcConnection::Prepare(CStringView sql)
{
    // An empty text is refused as well as two statements. Control does not come through here and
    // makes no such check.
    if (SplitSqlStatements(sql).size() != 1)
        throw NotOneStatementError();
    return std::make_unique<OdbcStatement>(*this, sql);
}

void OdbcConnection::Control(CStringView sql)
{
    OdbcStatement(*this, sql).RunControl();
}

void OdbcConnection::Interruptibly(SQLHSTMT statement, const std::function<void()>& execute)
{
    // Publishes the statement, or withdraws it with null, and returns false if an interrupt is in
    // force. Both happen under the lock, so SetInterrupted either sees the statement or has set
    // the flag before it starts.
    const auto setExecuting = [this](SQLHSTMT executing) {
        const std::lock_guard lock(m_interruptMutex);
        m_executing = m_interrupted ? nullptr : executing;
        m_statementEnded.notify_all();
        return !m_interrupted;
    };
    if (!setExecuting(statement))
        throw DbError(DB_E_CANCELED);
    // Covers exceptions other than DbError, so that m_executing does not outlive the run and
    // SQLCancel is not given a stale handle.
    ScopeGuard ended([&] { setExecuting(nullptr); });
    try {
        execute();
    } catch (const DbError&) {
        // An error during an interrupt is taken for the result of the cancelling, whatever the
        // server called it. A lost connection keeps its own error, as the caller has to know of
        // it.
        if (!setExecuting(nullptr) && !m_lost)
            throw DbError(DB_E_CANCELED);
        throw;
    }
    // A server may end a statement that it was told to stop as if it had finished, with what it had so far.
    ended.Dismiss();
    if (!setExecuting(nullptr))
        throw DbError(DB_E_CANCELED);
}

void OdbcConnection::SetInterrupted(bool interrupted)
{
    // The flag stays until a call with false, and until then Interruptibly refuses new statements.
    // Waiting releases the lock, which lets the running thread withdraw its statement; SQLCancel
    // itself runs under the lock, so the handle cannot be withdrawn meanwhile. With 20 attempts 50
    // ms apart, the caller is held for about a second at most, unless SQLCancel itself takes long.
    std::unique_lock lock(m_interruptMutex);
    m_interrupted = interrupted;
    // A request that reaches the server ahead of the statement is lost, so it is repeated.
    for (int attempt = 0; interrupted && m_executing && attempt < kCancelAttempts; ++attempt) {
        SQLCancel(m_executing);
        m_statementEnded.wait_for(lock, kCancelInterval);
    }
}

void OdbcConnection::SetAutocommit(bool on)
{
    // ODBC has no call to begin a transaction: with autocommit off, the next statement opens one.
    // m_inTransaction changes only after Check has passed, so a refused switch leaves it as it
    // was.
    const SQLULEN mode = on ? SQL_AUTOCOMMIT_ON : SQL_AUTOCOMMIT_OFF;
    Check(SQLSetConnectAttrW(Handle(), SQL_ATTR_AUTOCOMMIT, OdbcNumber(mode), 0), m_login.connection);
    m_inTransaction = !on;
}

void OdbcConnection::Begin()
{
    SetAutocommit(false);
}

void OdbcConnection::EndTransaction(SQLSMALLINT completion)
{
    try {
        Check(SQLEndTran(SQL_HANDLE_DBC, Handle(), completion), m_login.connection);
    } catch (const DbError&) {
        // Servers differ in what a failed commit leaves behind. Make it nothing.
        if (IsOpen() && SQL_SUCCEEDED(SQLEndTran(SQL_HANDLE_DBC, Handle(), SQL_ROLLBACK)))
            SetAutocommit(true);
        throw;
    }
    SetAutocommit(true);
}

void OdbcConnection::SetCatalog(CStringView name)
{
    // The catalog cannot be changed here; naming the present one, or none, is accepted.
    if (m_capabilities.catalogs && !name.empty() && name != Catalog())
        throw DbError(E_FAIL, "3D000",
                      u"This data source is connected to " + Catalog() + u", not to " + CString(name) + u".");
}

void OdbcConnection::SetSchema(CStringView name)
{
    if (m_capabilities.schemas && !name.empty())
        Control(u"SET SCHEMA " + QorQuote(name));
}

// A null pattern matches everything. An empty one with "%" for another asks for the names of that level alone.
std::vector<DbRow> OdbcConnection::Tables(const char16_t* catalog, const char16_t* schema, const char16_t* table)
{
    const auto pattern = [](const char16_t* text) { return reinterpret_cast<SQLWCHAR*>(const_cast<char16_t*>(text)); };
    return OdbcStatement(*this, {}).RunCatalog([&](SQLHSTMT statement) {
        return SQLTablesW(statement, pattern(catalog), SQL_NTS, pattern(schema), SQL_NTS, pattern(table), SQL_NTS,
                          nullptr, 0);
    });
}

std::vector<CString> OdbcConnection::ListSchemas()
{
    std::vector<CString> schemas;
    if (m_capabilities.schemas) {
        for (const DbRow& row : Tables(u"", u"%", u""))
            schemas.push_back(QorValueText(row[kSchemaName]));
    }
    return schemas;
}

std::vector<TableEntry> OdbcConnection::ListTables()
{
    std::vector<TableEntry> tables;
    for (const DbRow& row : Tables(nullptr, m_capabilities.schemas ? u"%" : nullptr, u"%")) {
        tables.push_back(
            {{QorValueText(row[kCatalogName]), QorValueText(row[kSchemaName]), QorValueText(row[kTableName])},
             TableTypeOf(QorValueText(row[kTableType]))});
    }
    return tables;
}

std::optional<TableInfo> OdbcConnection::DescribeTable(const DbTableName& name)
{
    // On a server without schemas the name's schema is dropped, so it reaches neither the SELECT
    // nor the key lookup.
    const CString schema = m_capabilities.schemas ? name.schema : CString();
    TableInfo table{QorQualifiedName({}, schema, name.table)};
    try {
        for (DBCOLUMNINFO& column : Prepare(u"SELECT * FROM " + table.sqlName)->Describe().columns)
            table.columns.push_back({std::move(column)});
    } catch (const DbError& error) {
        // A missing table is an answer, not a failure; other errors go on to the caller.
        if (error.result != DB_E_NOTABLE)
            throw;
        return std::nullopt;
    }
    const std::vector<DbRow> keyColumns = OdbcStatement(*this, {}).RunCatalog([&](SQLHSTMT statement) {
        return SQLPrimaryKeysW(statement, nullptr, 0, schema.empty() ? nullptr : OdbcText(schema), SQL_NTS,
                               OdbcText(name.table), SQL_NTS);
    });
    // Without a schema the answer may mix tables of one name.
    const auto inFirstSchema = [&](const DbRow& row) { return row[kSchemaName] == keyColumns[0][kSchemaName]; };
    // If rows come from two schemas, the key stays empty rather than joining columns of different
    // tables. For an empty result all_of does not call the lambda, so keyColumns[0] is not
    // touched.
    if (std::ranges::all_of(keyColumns, inFirstSchema)) {
        for (const DbRow& row : keyColumns)
            table.key.push_back(QorValueText(row[kKeyColumnName]));
    }
    return table;
}

// Folds ASCII letters alone, the way the server stores undelimited names: "Orders" becomes
// "orders" under SQL_IC_LOWER and "ORDERS" under SQL_IC_UPPER, and stays as it is otherwise.
CString OdbcConnection::FoldName(CStringView word) const
{
    CString name(word);
    for (char16_t& c : name) {
        if (m_identifierCase == SQL_IC_LOWER && c >= u'A' && c <= u'Z')
            c += u'a' - u'A';
        else if (m_identifierCase == SQL_IC_UPPER && c >= u'a' && c <= u'z')
            c -= u'a' - u'A';
    }
    return name;
}
