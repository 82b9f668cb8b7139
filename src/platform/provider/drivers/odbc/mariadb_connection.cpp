#include "platform/provider/drivers/odbc/mariadb_connection.h"

#include "platform/provider/drivers/declared_type.h"
#include "platform/sqldata/ident.h"
#include "platform/sqlparser/tokenizer.h"

#include <algorithm>

namespace {

// The server's own numbers of the errors that mean another session holds a lock.
constexpr int kLockWaitTimeout = 1205;
constexpr int kLockNoWait = 3572;
constexpr int kCannotBePrepared = 1295;

constexpr CStringView kColumnsQuery = uR"(
    SELECT COLUMN_NAME, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, DATA_TYPE FROM information_schema.COLUMNS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ?)";
enum ColumnFact { kName, kNullable, kDefault, kExtra, kType };

// The columns of the unique indexes, each in order; the primary key first.
constexpr CStringView kUniqueIndexQuery = uR"(
    SELECT INDEX_NAME, COLUMN_NAME, NULLABLE = 'YES' OR SUB_PART IS NOT NULL FROM information_schema.STATISTICS
    WHERE TABLE_SCHEMA = DATABASE() AND TABLE_NAME = ? AND NON_UNIQUE = 0
    ORDER BY INDEX_NAME <> 'PRIMARY', INDEX_NAME, SEQ_IN_INDEX)";
enum IndexFact { kIndex, kIndexColumn, kPartial };

// The primary key, else the narrowest unique index whose columns are whole and never NULL.
std::vector<CString> KeyOf(const std::vector<DbRow>& indexColumns)
{
    std::vector<CString> best;
    bool bestIsPrimary = false;
    for (auto row = indexColumns.begin(); row != indexColumns.end();) {
        const QorValue& index = (*row)[kIndex];
        std::vector<CString> columns;
        bool usable = true;
        for (; row != indexColumns.end() && (*row)[kIndex] == index; ++row) {
            columns.push_back(QorValueText((*row)[kIndexColumn]));
            usable = usable && (*row)[kPartial] == QorValue(std::int64_t{0});
        }
        if (usable && !bestIsPrimary && (best.empty() || columns.size() < best.size())) {
            bestIsPrimary = QorValueText(index) == u"PRIMARY";
            best = std::move(columns);
        }
    }
    return best;
}

// Names in double quotes, || joining texts and a backslash as itself, whatever else the session's mode holds.
constexpr CStringView kStandardSql = u"SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@SESSION.sql_mode, ''), "
                                     u"'ANSI_QUOTES,PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES')";

bool SetsVariables(CStringView sql)
{
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    return !tokens.empty() && tokens.front().Is(u"SET");
}

// These end the open transaction with a commit before they run; CREATE and DROP TEMPORARY TABLE do not.
bool CommitsFirst(CStringView sql)
{
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    const auto is = [&](std::size_t place, std::initializer_list<CStringView> words) {
        return place < tokens.size() && std::ranges::any_of(words, [&](CStringView w) { return tokens[place].Is(w); });
    };
    if (is(0, {u"CREATE", u"DROP"}))
        return !is(1, {u"TEMPORARY"});
    return is(0, {u"ALTER", u"RENAME", u"TRUNCATE", u"GRANT", u"REVOKE", u"LOCK", u"UNLOCK"});
}

} // namespace

// Refuses, while a transaction holds changes, what would commit them unasked.
class MariaDbConnection::Statement final : public DriverStatement {
public:
    Statement(MariaDbConnection& connection, CStringView sql)
        : m_connection(connection), m_statement(connection.OdbcConnection::Prepare(sql)), m_sql(sql),
          m_commitsFirst(CommitsFirst(sql)), m_setsVariables(SetsVariables(sql))
    {
    }

    // The driver asks the server nothing before a statement runs, so the server is asked here whether it would take
    // it; it cannot say so of a few kinds of statement.
    StatementInfo Describe() override
    {
        try {
            m_connection.Control(u"PREPARE dbnexus_check FROM " + QorQuote(m_sql));
        } catch (const DbError& error) {
            if (error.records.empty() || error.records.front().nativeCode != kCannotBePrepared)
                throw;
        }
        m_connection.Control(u"DEALLOCATE PREPARE dbnexus_check");
        return m_statement->Describe();
    }
    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) override
    {
        if (m_commitsFirst && m_connection.InTransaction() && m_connection.m_changed)
            throw DbError(E_FAIL, "25001",
                          u"MariaDB would commit the changes that are not yet committed before it changes what tables "
                          u"are. Commit or restore them first.");
        const std::int64_t count = m_statement->Run(parameters, onRow);
        m_connection.m_changed = m_connection.InTransaction() && !m_commitsFirst;
        if (m_setsVariables) // the user's SQL may have changed the mode
            m_connection.Control(kStandardSql);
        return count;
    }

private:
    MariaDbConnection& m_connection;
    std::unique_ptr<DriverStatement> m_statement;
    CString m_sql;
    bool m_commitsFirst;
    bool m_setsVariables;
};

MariaDbConnection::MariaDbConnection(OdbcLogin login, bool readOnly) : OdbcConnection(std::move(login), readOnly)
{
    const CString patience = ToText((kLockPatience.count() + 999) / 1000); // whole seconds
    Control(kStandardSql);
    Control(u"SET SESSION innodb_lock_wait_timeout = " + patience + u", lock_wait_timeout = " + patience);
    // Otherwise a recursive query stops after a thousand rounds, and its rows come with no more than a warning.
    Control(u"SET SESSION max_recursive_iterations = 4294967295");
    // As on the other databases, a transaction sees what others have committed.
    Control(u"SET SESSION TRANSACTION ISOLATION LEVEL READ COMMITTED");
    if (readOnly)
        Control(u"SET SESSION TRANSACTION READ ONLY");
}

std::unique_ptr<DriverStatement> MariaDbConnection::Prepare(CStringView sql)
{
    return std::make_unique<Statement>(*this, sql);
}

void MariaDbConnection::Begin()
{
    OdbcConnection::Begin();
    m_changed = false;
}

std::optional<TableInfo> MariaDbConnection::DescribeTable(const DbTableName& name)
{
    std::optional<TableInfo> table = OdbcConnection::DescribeTable(name);
    if (!table)
        return table;
    table->key = KeyOf(Query(kUniqueIndexQuery, {name.table}));
    for (const DbRow& facts : Query(kColumnsQuery, {name.table})) {
        const CString columnName = QorValueText(facts[kName]);
        const auto column =
            std::ranges::find(table->columns, columnName, [](const TableColumn& c) { return c.info.name; });
        if (column == table->columns.end())
            continue;
        // The driver gives the most bytes that a text may take, which a column declared so could not hold.
        if (QorValueText(facts[kType]).ends_with(u"text"))
            ApplyType(DBTYPE_WSTR, column->info);
        const CString extra = QorValueText(facts[kExtra]);
        column->computed = FindNoCase(extra, u"GENERATED") != CString::npos;
        column->automatic = FindNoCase(extra, u"auto_increment") != CString::npos;
        if (QorValueText(facts[kNullable]) == u"YES")
            column->info.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
        else
            column->info.dwFlags &= ~DBCOLUMNFLAGS_ISNULLABLE;
        // A text is given as a literal with backslash escapes, whatever the session's mode.
        const CString defaultValue = QorValueText(facts[kDefault]);
        if (!column->computed)
            ApplyDefault(defaultValue.starts_with(u'\'') ? u"E" + defaultValue : defaultValue, *column);
    }
    return table;
}

void MariaDbConnection::Classify(DbError& error) const
{
    for (DbErrorRecord& record : error.records) {
        // The driver puts its version and the server's before the server's message.
        while (record.description.starts_with(u"[") && record.description.find(u']') != CString::npos)
            record.description = Trim(CStringView(record.description).substr(record.description.find(u']') + 1));
        if (record.nativeCode == kLockWaitTimeout || record.nativeCode == kLockNoWait)
            record = {record.nativeCode, std::string(kDbLockedState), CString(kRowsLockedMessage)};
    }
}
