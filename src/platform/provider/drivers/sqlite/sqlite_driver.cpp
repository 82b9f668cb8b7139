/*
 * Opens a SQLite file and runs statements on it through the sqlite3 library, behind the general
 * driver interfaces. ConnectSqlite checks the path and builds the connection, Prepare rewrites and
 * compiles a statement, and the statement either runs to its end through SqliteConnection::Run or
 * opens a cursor that steps it on demand. Statements refer to their connection and cursors to
 * their statement's handle, so neither may be used once that is gone. An interrupt is an atomic
 * flag that SQLite's callbacks poll, and m_shielded holds it off. Fail reads the database's last
 * error, so no other SQLite call may come between.
 */
#include "platform/provider/drivers/sqlite/sqlite_driver.h"

#include "platform/base/files.h"
#include "platform/base/scope_guard.h"
#include "platform/provider/drivers/declared_type.h"
#include "platform/provider/drivers/sqlite/sqlite_dialect.h"
#include "platform/sqldata/ident.h"
#include "platform/sqlparser/tokenizer.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <map>
#include <sqlite3.h>
#include <thread>

namespace {

// Counted in instructions of SQLite's virtual machine: a smaller number notices an interrupt
// sooner but calls OnProgress more often.
constexpr int kStepsBetweenInterruptChecks = 2000;
constexpr std::chrono::milliseconds kLockRetryInterval{10};
constexpr std::size_t kRealTextSize = 32; // "-1.23456789012346e-308" and its terminator fit

using DatabaseHandle = std::unique_ptr<sqlite3, decltype(&sqlite3_close_v2)>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, decltype(&sqlite3_finalize)>;

// SQLite calls only one of the ways in which a disk runs out of room "full"; a quota or a size limit is an I/O error.
CString IoErrorText(int code, const CString& message)
{
    return code == SQLITE_IOERR_WRITE ? u"The database could not be written. Check that its disk is not full."
                                      : message;
}

// Must be called before anything else uses the database, as the next call replaces its error. The
// plain code chooses the case, so variants such as SQLITE_BUSY_SNAPSHOT share it, and the extended
// code goes along as the native one.
DbError ErrorOf(sqlite3* database)
{
    const int code = sqlite3_extended_errcode(database);
    const CString message = FromUtf8(sqlite3_errmsg(database));
    switch (sqlite3_errcode(database)) {
    case SQLITE_INTERRUPT:
        return DbError(DB_E_CANCELED);
    case SQLITE_CONSTRAINT:
        return {DB_E_INTEGRITYVIOLATION, "23000", message, code};
    case SQLITE_MISMATCH:
        return {DB_E_INTEGRITYVIOLATION, "22018", message, code};
    case SQLITE_BUSY:
        return {E_FAIL, kDbLockedState, u"The database is locked by another program. Try again when it has finished.",
                code};
    case SQLITE_READONLY:
        return {DB_SEC_E_PERMISSIONDENIED, "25006",
                code == SQLITE_READONLY_DIRECTORY ? u"The database cannot be changed, because its folder is read-only."
                                                  : message,
                code};
    case SQLITE_IOERR:
        return {E_FAIL, "HY000", IoErrorText(code, message), code};
    case SQLITE_ERROR:
        // SQLite has no code of its own for a missing table, so the message decides: "no such
        // table: orders" gives 42S02, "no such column: x" gives 42000.
        if (message.starts_with(u"no such table"))
            return {DB_E_NOTABLE, "42S02", message, code};
        return {DB_E_ERRORSINCOMMAND, "42000", message, code};
    default:
        return {E_FAIL, "HY000", message, code};
    }
}

// Names that we do not know follow SQLite's own rules for a column's affinity.
void ApplySqliteType(CStringView declaration, DBCOLUMNINFO& column)
{
    const auto has = [declaration](CStringView part) { return FindNoCase(declaration, part) != CString::npos; };
    if (ApplyDeclaredType(declaration, column)) {
        // SQLite's integers take up to 64 bits whatever the declaration says, so a 32-bit type
        // would be too narrow for what may be stored.
        if (column.wType == DBTYPE_I4)
            ApplyType(DBTYPE_I8, column);
        else if (column.wType == DBTYPE_GUID)
            ApplyType(DBTYPE_VARIANT, column);
    } else if (has(u"INT")) {
        // The order of these tests is part of SQLite's rules. "FLOATING POINT", where it gets this
        // far, counts as an integer type, because "POINT" contains "INT".
        ApplyType(DBTYPE_I8, column);
    } else if (has(u"CHAR") || has(u"CLOB") || has(u"TEXT")) {
        ApplyType(DBTYPE_WSTR, column);
    } else if (has(u"BLOB")) {
        ApplyType(DBTYPE_BYTES, column);
    } else if (has(u"REAL") || has(u"FLOA") || has(u"DOUB")) {
        ApplyType(DBTYPE_R8, column);
    } else {
        // A column with no declared type, such as an expression, also ends here where no earlier
        // test takes it.
        ApplyType(DBTYPE_VARIANT, column);
    }
}

// SQLite has only integers and doubles. A decimal that neither holds exactly is refused rather than rounded.
QorValue StorableNumber(const QorValue& decimal)
{
    for (const DBTYPE type : {DBTYPE_I8, DBTYPE_R8}) {
        const std::optional<QorValue> stored = QorConvert(decimal, type);
        // Converting back shows whether anything was lost: no integer comes back as 2.5, but the
        // double does. Integers are tried first, since a double cannot hold every whole number
        // above 2^53.
        if (stored && QorConvert(*stored, DBTYPE_NUMERIC) == decimal)
            return *stored;
    }
    throw DbError(DB_E_INTEGRITYVIOLATION, "22003",
                  QorValueText(decimal) + u" has more digits than this database can store.");
}

// The index counts from 1, as SQLite does. The answer is SQLite's result code, which the caller
// must check.
int Bind(sqlite3_stmt* statement, int index, const QorValue& value)
{
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        return sqlite3_bind_int64(statement, index, *integer);
    if (QorIsNull(value))
        return sqlite3_bind_null(statement, index);
    if (const auto* real = std::get_if<QorReal>(&value))
        return sqlite3_bind_double(statement, index, real->number);
    // StorableNumber leaves an integer or a double, which the second call binds; it throws where
    // neither will do.
    if (std::holds_alternative<QorDecimal>(value))
        return Bind(statement, index, StorableNumber(value));
    if (const auto* bytes = std::get_if<QorBytes>(&value)) {
        // An empty vector may have a null data pointer, which SQLite would bind as NULL; the
        // zeroblob keeps it an empty blob.
        return bytes->empty() ? sqlite3_bind_zeroblob(statement, index, 0)
                              : sqlite3_bind_blob64(statement, index, bytes->data(), bytes->size(), SQLITE_TRANSIENT);
    }
    const std::string text = ToUtf8(QorValueText(value));
    // SQLITE_TRANSIENT has SQLite copy the text, which is gone when this function returns.
    return sqlite3_bind_text64(statement, index, text.data(), text.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
}

void Read(sqlite3_value* stored, QorValue& value)
{
    switch (sqlite3_value_type(stored)) {
    case SQLITE_INTEGER:
        value = static_cast<std::int64_t>(sqlite3_value_int64(stored));
        break;
    case SQLITE_FLOAT: {
        // As sqlite3 prints it: 15 digits, and a whole number with ".0".
        const double number = sqlite3_value_double(stored);
        std::array<char, kRealTextSize> text{};
        sqlite3_snprintf(static_cast<int>(text.size()), text.data(), "%!.15g", number);
        // The number is kept beside its text, as 15 digits may not tell all of it: 0.1 + 0.2 reads
        // "0.3" while the double is slightly more.
        value = QorReal(number, FromUtf8(text.data()));
        break;
    }
    case SQLITE_TEXT: {
        // The text is fetched before its length, because fetching may convert it to UTF-8 and so
        // change the number of bytes. Taking the length from SQLite also keeps texts with a zero
        // character whole.
        const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(stored));
        value = FromUtf8({text, static_cast<std::size_t>(sqlite3_value_bytes(stored))});
        break;
    }
    case SQLITE_BLOB: {
        const auto* bytes = static_cast<const std::uint8_t*>(sqlite3_value_blob(stored));
        value = QorBytes(bytes, bytes + sqlite3_value_bytes(stored));
        break;
    }
    default:
        value = std::monostate();
    }
}

// Throws std::bad_variant_access for any other kind of value, so it is only for columns that
// SQLite fills with integers.
std::int64_t IntegerOf(const QorValue& value)
{
    return std::get<std::int64_t>(value);
}

// A primary key that needs no index of its own is the rowid under another name.
void UseRowidAsKey(TableInfo& table, bool primaryKeyHasIndex)
{
    const auto columnNamed = [&table](CStringView name) {
        return std::ranges::find_if(table.columns, [name](const auto& c) { return EqualsNoCase(c.info.name, name); });
    };
    // "id INTEGER PRIMARY KEY" has no index, so id is the rowid itself and SQLite fills it in when
    // it is left out.
    if (table.key.size() == 1 && !primaryKeyHasIndex) {
        // The lookup cannot fail, since DescribeTable took the key's name from these same columns.
        columnNamed(table.key[0])->automatic = true;
        return;
    }
    // Any other declared key gives way to the rowid: a table with "code TEXT PRIMARY KEY" gets the
    // key rowid.
    table.key.clear();
    // A real column of one of these names hides the rowid under it, so the first free name is
    // taken. Where all three are columns, the key stays empty.
    for (const CStringView rowid : {u"rowid", u"_rowid_", u"oid"}) {
        if (table.key.empty() && columnNamed(rowid) == table.columns.end())
            table.key.emplace_back(rowid);
    }
}

// Opened without SQLite's own mutexes, so only one thread at a time may use it. SetInterrupted is
// the exception, as it touches nothing but the atomic flag.
class SqliteConnection final : public DriverConnection {
public:
    SqliteConnection(const std::filesystem::path& file, bool readOnly);

    DbCapabilities Capabilities() const override { return {.writable = m_writable, .looseTypes = true}; }
    bool IsOpen() const override { return m_database != nullptr; }
    void Close() override;

    std::unique_ptr<DriverStatement> Prepare(CStringView sql) override;
    void Control(CStringView sql) override;
    // The flag stays set until it is cleared with false, and statements started meanwhile are
    // interrupted too unless shielded.
    void SetInterrupted(bool interrupted) override { m_interrupted = interrupted; }

    // SQLite is asked rather than a flag kept here, because it can roll a transaction back by
    // itself after some errors, such as a full disk.
    bool InTransaction() const override { return IsOpen() && sqlite3_get_autocommit(m_database.get()) == 0; }
    void Begin() override;
    void Commit() override { Control(u"COMMIT"); }
    void Rollback() override { Control(u"ROLLBACK"); }

    CString Catalog() override { return {}; }
    void SetCatalog(CStringView) override {}
    void SetSchema(CStringView) override {}
    std::vector<CString> ListSchemas() override { return {}; }
    std::vector<TableEntry> ListTables() override;
    std::optional<TableInfo> DescribeTable(const DbTableName& name) override;
    CString FoldName(CStringView word) const override { return CString(word); }
    std::optional<SqlCondition> TextCondition(CStringView value, DBTYPE type, const TextMatch& match) const override;

    std::int64_t Run(sqlite3_stmt* statement, std::span<const QorValue> parameters, const RowHandler& onRow);
    void BindAll(sqlite3_stmt* statement, std::span<const QorValue> parameters);
    // Answers false at the end.
    bool Step(sqlite3_stmt* statement);

private:
    // The two callbacks answer in opposite senses: nonzero from OnProgress stops the statement,
    // nonzero from OnLocked tries the lock again.
    static int OnProgress(void* connection);
    static int OnLocked(void* connection, int attempts);

    [[noreturn]] void Fail() const;
    // Returns no row, but running it makes SQLite compare the schema it holds with the file's and
    // load it anew if another program has changed it.
    void NoticeSchemaChanges() { Control(u"SELECT 1 FROM sqlite_schema LIMIT 0"); }

    // With close_v2, a database whose statements are still alive is closed only when the last of
    // them is finalized.
    DatabaseHandle m_database{nullptr, sqlite3_close_v2};
    bool m_writable = false;
    std::atomic<bool> m_interrupted = false;
    // Set by the first write that Run makes in a transaction and cleared by Begin; it decides
    // whether the next write is shielded.
    bool m_transactionHasWork = false;
    bool m_shielded = false; // the running statement must not be interrupted
};

class SqliteStatement final : public DriverStatement {
public:
    SqliteStatement(SqliteConnection& connection, StatementHandle handle)
        : m_connection(connection), m_handle(std::move(handle))
    {
    }

    // Works from the compiled statement alone, without running it. SQLite does not say whether a
    // result column can be null, so all are marked as if they could.
    StatementInfo Describe() override
    {
        // SQLite gives null for the declared type of an expression and for the name of a plain
        // "?".
        const auto text = [](const char* bytes) { return FromUtf8(bytes ? bytes : ""); };
        sqlite3_stmt* statement = m_handle.get();
        StatementInfo info;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            DBCOLUMNINFO column{text(sqlite3_column_name(statement, i)), info.columns.size() + 1,
                                DBCOLUMNFLAGS_ISNULLABLE};
            ApplySqliteType(text(sqlite3_column_decltype(statement, i)), column);
            info.columns.push_back(std::move(column));
        }
        // The count is the highest index in use, so a lone "?3" gives three parameters.
        for (int i = 1; i <= sqlite3_bind_parameter_count(statement); ++i) {
            const CString marker = text(sqlite3_bind_parameter_name(statement, i));
            // ":id" and "@id" are both named "id", while "?" and "?3" have no name.
            const bool named = !marker.empty() && marker[0] != u'?';
            info.parameters.push_back({named ? marker.substr(1) : CString(), info.parameters.size() + 1});
        }
        return info;
    }

    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) override
    {
        return m_connection.Run(m_handle.get(), parameters, onRow);
    }

    std::unique_ptr<DriverCursor> Open(std::span<const QorValue> parameters) override;

private:
    SqliteConnection& m_connection;
    StatementHandle m_handle;
};

// Steps a statement that it does not own, keeping its place between calls. The statement must
// outlive it, because the destructor resets it.
class SqliteCursor final : public DriverCursor {
public:
    SqliteCursor(SqliteConnection& connection, sqlite3_stmt* statement)
        : m_connection(connection), m_statement(statement)
    {
    }
    SqliteCursor(const SqliteCursor&) = delete;
    SqliteCursor& operator=(const SqliteCursor&) = delete;
    // The reset ends the read and gives up its lock on the file, even where rows are left.
    ~SqliteCursor() override { sqlite3_reset(m_statement); }

    std::size_t Fetch(std::size_t count, const RowHandler& onRow) override
    {
        std::size_t fetched = 0;
        // The count is tested before stepping; the other way round, the row after the last one
        // wanted would be read and lost.
        for (; fetched < count && Step(); ++fetched) {
            m_row.resize(sqlite3_column_count(m_statement));
            for (std::size_t i = 0; i < m_row.size(); ++i)
                Read(sqlite3_column_value(m_statement, static_cast<int>(i)), m_row[i]);
            // The same row object is filled again for each row, so a handler must copy or move out
            // what it wants to keep.
            onRow(m_row);
        }
        return fetched;
    }

    std::size_t Skip(std::size_t count) override
    {
        std::size_t skipped = 0;
        while (skipped < count && Step())
            ++skipped;
        return skipped;
    }

private:
    // Past the end, SQLite would start the statement again.
    bool Step() { return !m_ended && !(m_ended = !m_connection.Step(m_statement)); }

    SqliteConnection& m_connection;
    sqlite3_stmt* m_statement;
    bool m_ended = false;
    DbRow m_row;
};

std::unique_ptr<DriverCursor> SqliteStatement::Open(std::span<const QorValue> parameters)
{
    // A statement that writes gets no cursor, since its changes are made as it is stepped; Run
    // takes it to its end and shields it where needed.
    if (sqlite3_stmt_readonly(m_handle.get()) == 0)
        return nullptr;
    // SQLite refuses to bind values to a statement in mid-run. As the handle is shared, opening
    // again also restarts what an earlier cursor was reading.
    sqlite3_reset(m_handle.get());
    m_connection.BindAll(m_handle.get(), parameters);
    return std::make_unique<SqliteCursor>(m_connection, m_handle.get());
}

SqliteConnection::SqliteConnection(const std::filesystem::path& file, bool readOnly)
{
    sqlite3* database = nullptr;
    // Neither mode includes SQLITE_OPEN_CREATE, so a file that is missing is not created.
    const int access = readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    const int result = sqlite3_open_v2(file.c_str(), &database, access | SQLITE_OPEN_NOMUTEX, nullptr);
    // Taken over before the result is checked: even a failed opening leaves a database object,
    // which Fail reads and which must be closed.
    m_database.reset(database);
    if (result != SQLITE_OK)
        Fail();

    // SQLite may open a file for reading only although writing was asked for, as when its
    // permissions forbid it.
    m_writable = sqlite3_db_readonly(database, "main") == 0;
    // Without these two settings, a misspelled name in double quotes would silently be taken for a
    // text instead of being an error.
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(database, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    // SQLite leaves foreign keys unchecked unless each connection asks for it.
    sqlite3_db_config(database, SQLITE_DBCONFIG_ENABLE_FKEY, 1, nullptr);
    // Both handlers get a pointer to this object, which must therefore stay where it is. They are
    // set before the first read below, so that it can wait for a lock.
    sqlite3_busy_handler(database, OnLocked, this);
    sqlite3_progress_handler(database, kStepsBetweenInterruptChecks, OnProgress, this);
    NoticeSchemaChanges(); // finds out a file that is no database
}

int SqliteConnection::OnProgress(void* connection)
{
    const auto& self = *static_cast<const SqliteConnection*>(connection);
    // A true answer ends the statement with SQLITE_INTERRUPT, which ErrorOf reports as
    // DB_E_CANCELED.
    return self.m_interrupted && !self.m_shielded;
}

int SqliteConnection::OnLocked(void* connection, int attempts)
{
    // `attempts` is the number of earlier calls for the same lock, so after 50 of them about 500
    // ms have passed. The shield is not asked here: an interrupt ends the wait for a lock in any
    // case.
    if (static_cast<const SqliteConnection*>(connection)->m_interrupted ||
        attempts * kLockRetryInterval > kLockPatience)
        return 0;
    std::this_thread::sleep_for(kLockRetryInterval);
    return 1;
}

void SqliteConnection::Fail() const
{
    // An interrupted wait for a lock comes back from SQLite as busy; the user asked for it to end
    // and is not told of a lock.
    if (m_interrupted && sqlite3_errcode(m_database.get()) == SQLITE_BUSY)
        throw DbError(DB_E_CANCELED);
    throw ErrorOf(m_database.get());
}

// Calling it again does nothing, because InTransaction answers false once the handle is gone.
void SqliteConnection::Close()
{
    // Closing alone would wait with the rollback until the last statement is destroyed.
    if (InTransaction())
        sqlite3_exec(m_database.get(), "ROLLBACK", nullptr, nullptr, nullptr);
    m_database.reset();
}

std::unique_ptr<DriverStatement> SqliteConnection::Prepare(CStringView sql)
{
    // Within a transaction this is not needed: Begin takes the write lock at once, so no other
    // program can change the schema meanwhile.
    if (!InTransaction())
        NoticeSchemaChanges();

    // Kept in a variable because `rest` points into it.
    const std::string text = ToUtf8(ToSqliteDialect(sql));
    sqlite3_stmt* statement = nullptr;
    const char* rest = nullptr;
    if (sqlite3_prepare_v2(m_database.get(), text.c_str(), -1, &statement, &rest) != SQLITE_OK)
        Fail();
    StatementHandle handle(statement, sqlite3_finalize);
    const CString remainder = FromUtf8({rest, text.data() + text.size()});
    const std::vector<SqlToken> extra = TokenizeSql(remainder);
    // SQLite compiles only the first statement. "SELECT 1; SELECT 2" leaves the second as
    // remainder and is refused, while a lone semicolon is let through. The handle is null where
    // the text holds no statement, as with a mere comment.
    if (!handle || std::ranges::any_of(extra, [](const SqlToken& token) { return token.text != u";"; }))
        throw NotOneStatementError();
    return std::make_unique<SqliteStatement>(*this, std::move(handle));
}

void SqliteConnection::Control(CStringView sql)
{
    // A COMMIT or ROLLBACK cut short could leave the transaction open. The earlier value comes
    // back at the end of the scope.
    const ScopedValue shield(m_shielded, true);
    if (sqlite3_exec(m_database.get(), ToUtf8(sql).c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        Fail();
}

void SqliteConnection::Begin()
{
    Control(u"BEGIN IMMEDIATE"); // a lock taken later, after reading, could not be waited for
    // Only reached when the BEGIN succeeded, so a failed one inside a running transaction leaves
    // its flag as it was.
    m_transactionHasWork = false;
}

std::int64_t SqliteConnection::Run(sqlite3_stmt* statement, std::span<const QorValue> parameters,
                                   const RowHandler& onRow)
{
    // An interrupted write takes its whole transaction with it, so it runs on where there is earlier work to lose.
    const bool writes = sqlite3_stmt_readonly(statement) == 0 && InTransaction();
    // exchange answers the old value: after BEGIN, the first UPDATE sets the flag and can be
    // interrupted, the second finds it set and is shielded. A read stops at `writes` and leaves
    // the flag alone.
    const ScopedValue shield(m_shielded, writes && std::exchange(m_transactionHasWork, true));
    // Runs when a row handler or Fail throws, too, so the statement gives up its locks and can be
    // run again.
    const ScopeGuard reset([statement] { sqlite3_reset(statement); });

    BindAll(statement, parameters);
    DbRow row;
    int result = sqlite3_step(statement);
    // Counted after the first step, since that step may compile the statement anew after a change
    // of the schema, with other columns for a SELECT *.
    const int columnCount = sqlite3_column_count(statement);
    for (; result == SQLITE_ROW; result = sqlite3_step(statement)) {
        row.resize(columnCount);
        for (int i = 0; i < columnCount; ++i)
            Read(sqlite3_column_value(statement, i), row[i]);
        onRow(row);
    }
    if (result != SQLITE_DONE)
        Fail();
    // The count belongs to the last INSERT, UPDATE or DELETE on this connection, so after a SELECT
    // it says nothing about that SELECT.
    return sqlite3_changes64(m_database.get());
}

void SqliteConnection::BindAll(sqlite3_stmt* statement, std::span<const QorValue> parameters)
{
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // One value more than the statement has parameters makes SQLite report a range error. With
        // fewer, the rest keep what was bound before, or NULL.
        if (Bind(statement, static_cast<int>(i + 1), parameters[i]) != SQLITE_OK)
            Fail();
    }
}

// Only for cursors, which never write, so it needs no shield. After false, the statement must not
// be stepped again without a reset.
bool SqliteConnection::Step(sqlite3_stmt* statement)
{
    const int result = sqlite3_step(statement);
    if (result != SQLITE_ROW && result != SQLITE_DONE)
        Fail();
    return result == SQLITE_ROW;
}

std::vector<TableEntry> SqliteConnection::ListTables()
{
    std::vector<TableEntry> tables;
    // Only the main database is listed, not temporary tables or attached files. GLOB takes the
    // underscore literally, where LIKE would let it stand for any character. Shadow tables are
    // those in which a virtual table keeps its data.
    for (const DbRow& row : Query(u"SELECT name, CASE WHEN name GLOB 'sqlite_*' OR type = 'shadow' THEN 'SYSTEM TABLE' "
                                  u"WHEN type = 'view' THEN 'VIEW' ELSE 'TABLE' END "
                                  u"FROM pragma_table_list WHERE schema = 'main'"))
        tables.push_back({{.table = QorValueText(row[0])}, QorValueText(row[1])});
    return tables;
}

// LIKE ignores the case of ASCII letters. A column of a text type holds texts, or else blobs, which read as hexadecimal
// digits: where the text could be some of those, every blob is taken too, since blobs sort after every text. A column
// of another type may hold texts too, which read as they are where they are not of its type.
std::optional<SqlCondition> SqliteConnection::TextCondition(CStringView value, DBTYPE type,
                                                            const TextMatch& match) const
{
    if (!IsTextType(type) && CouldBeOtherThanText(match.text))
        return std::nullopt;
    std::optional<SqlCondition> condition;
    if (match.where != TextMatch::Where::Whole || !match.matchCase) {
        if (const std::optional<CString> pattern = LikePattern(match, false))
            condition = SqlCondition{CString(value) + u" LIKE ?" + LikeEscape(*pattern), {*pattern}};
    } else {
        // Compared as text whatever the column's type, since only texts are sought.
        condition = DriverConnection::TextCondition(value, DBTYPE_WSTR, match);
    }
    // Numbers sort before every text: stored in a column of another type, they read as numbers.
    if (condition && !IsTextType(type))
        condition->sql = u"(" + CString(value) + u" >= '' AND " + condition->sql + u")";
    const auto isHexDigit = [](char16_t c) {
        return IsDigit(c) || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
    };
    // "ab" could be part of a blob's digits, so " OR value >= x''" is added; "xyz" could not. The
    // empty blob sorts before other blobs and after all texts, so this takes in the blobs alone.
    // An empty search text passes the test as well.
    if (condition && std::ranges::all_of(match.text, isHexDigit))
        condition->sql = u"(" + condition->sql + u" OR " + CString(value) + u" >= x'')";
    return condition;
}

std::optional<TableInfo> SqliteConnection::DescribeTable(const DbTableName& name)
{
    // The schema counts only when it names an attached database. Temporary tables hide the others.
    const std::vector<DbRow> found =
        Query(u"SELECT schema, name, type = 'table' AND name NOT GLOB 'sqlite_*', wr FROM pragma_table_list(?) "
              u"ORDER BY schema <> ? COLLATE NOCASE, schema <> 'temp', schema <> 'main'",
              {name.table, name.schema});
    // The first row is the table meant: a test that is false counts as 0 and sorts first. If temp
    // and main both have the name and the schema given is neither, the one in temp wins.
    if (found.empty())
        return std::nullopt;
    const DbRow nameAndSchema = {found[0][1], found[0][0]};
    const bool ordinary = IntegerOf(found[0][2]) != 0;
    // wr is 1 for a table made WITHOUT ROWID.
    const bool hasRowid = IntegerOf(found[0][3]) == 0;

    TableInfo table{QorQualifiedName({}, QorValueText(found[0][0]), QorValueText(found[0][1]))};
    // Sorted by place within the key, not by column: for t(a, b, PRIMARY KEY (b, a)), a has place
    // 2 and b place 1, so the key becomes b, a.
    std::map<std::int64_t, CString> primaryKey;
    for (const DbRow& row : Query(u"SELECT name, type, \"notnull\", dflt_value, pk, hidden "
                                  u"FROM pragma_table_xinfo(?, ?) WHERE hidden <> 1",
                                  nameAndSchema)) {
        // With the hidden columns of virtual tables left out by the query, a value other than 0
        // means a generated column.
        TableColumn column{.info = {QorValueText(row[0])}, .computed = IntegerOf(row[5]) != 0};
        ApplySqliteType(QorValueText(row[1]), column.info);
        ApplyDefault(QorValueText(row[3]), column);
        // A column of the key is not marked nullable, even where it is declared without NOT NULL.
        if (IntegerOf(row[4]) != 0)
            primaryKey[IntegerOf(row[4])] = column.info.name;
        else if (IntegerOf(row[2]) == 0)
            column.info.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
        table.columns.push_back(std::move(column));
    }
    // Views, virtual tables and SQLite's own tables are described without a key.
    if (!ordinary)
        return table;

    for (const auto& [position, column] : primaryKey)
        table.key.push_back(column);
    // A table without a rowid keeps its declared key, as there is nothing to put in its place.
    if (hasRowid)
        UseRowidAsKey(table,
                      !Query(u"SELECT 1 FROM pragma_index_list(?, ?) WHERE origin = 'pk'", nameAndSchema).empty());
    return table;
}

} // namespace

std::unique_ptr<DriverConnection> ConnectSqlite(const std::filesystem::path& file, bool readOnly)
{
    try {
        // Only an absolute path is never mistaken for one of SQLite's special names.
        std::error_code ignored;
        // Should the absolute path not be found out, it comes back empty and fails the test for a
        // regular file below.
        const std::filesystem::path path = std::filesystem::absolute(FindIgnoringCase(file).value_or(file), ignored);
        // Thrown within the try, so this error gets the same "Cannot open" text as those from
        // SQLite.
        if (!std::filesystem::is_regular_file(path, ignored))
            throw DbError(E_FAIL, "08001", u"there is no such file", SQLITE_CANTOPEN);
        return std::make_unique<SqliteConnection>(path, readOnly);
    } catch (const DbError& error) {
        const DbErrorRecord& cause = error.records.front();
        // Any failure to open is reported as 08001, even one that had a state of its own, such as
        // a lock. The cause stays in the text and the native code.
        throw DbError(E_FAIL, "08001", u"Cannot open " + FromPath(file) + u": " + cause.description, cause.nativeCode);
    }
}
