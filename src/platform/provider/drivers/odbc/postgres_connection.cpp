/*
 * Reads queries, describes tables and adapts types and errors for PostgreSQL on top of the general
 * ODBC connection. Scan picks the way a query travels: a lone integer column as one aggregated
 * text that IntegerListReader takes apart, other queries through a server cursor in blocks. A
 * cursor opened for the caller streams from a second session if Stream finds that session fit, and
 * otherwise is a HeldCursor. Transactions matter throughout: they rule out streaming, bound the
 * life of a scan's cursor, and undo a schema change that EndTransaction then repeats.
 */
#include "platform/provider/drivers/odbc/postgres_connection.h"

#include "platform/provider/drivers/declared_type.h"
#include "platform/provider/drivers/odbc/odbc_statement.h"
#include "platform/sqldata/ident.h"

#include <charconv>
#include <deque>

namespace {

// A fetch that yields fewer rows than this marks the end of a cursor.
constexpr std::int64_t kRowsPerFetch = 10000;
constexpr std::size_t kIntegersPerBlock = 4096;

// The sizes that the driver makes up for text and numeric results that declare none.
constexpr std::size_t kMadeUpVarcharSize = 255;
constexpr int kMadeUpPrecision = 28;

// to_regclass gives NULL for an unknown name, so such a table yields no rows instead of an error.
// A domain is shown as its base type, with the greater of the two type modifiers: a domain over
// varchar(20) has -1 on the column and the real one on the type. The flags are cast to integers
// for IsSet.
constexpr CStringView kColumnsQuery = uR"(
    SELECT a.attname::text, format_type(COALESCE(NULLIF(t.typbasetype, 0), t.oid), GREATEST(a.atttypmod, t.typtypmod)),
           a.attnotnull::int, pg_get_expr(d.adbin, d.adrelid), (a.attgenerated <> '' OR a.attidentity = 'a')::int,
           (a.attidentity <> '')::int, n.nspname::text
    FROM pg_attribute a
    JOIN pg_class c ON c.oid = a.attrelid
    JOIN pg_namespace n ON n.oid = c.relnamespace
    JOIN pg_type t ON t.oid = a.atttypid
    LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum
    WHERE a.attrelid = to_regclass(?) AND a.attnum > 0 AND NOT a.attisdropped AND c.relkind IN ('r', 'p', 'v', 'm', 'f')
    ORDER BY a.attnum)";
// The order must match the select list of kColumnsQuery, as these are indexes into its rows.
enum ColumnFact { kName, kType, kNotNull, kDefault, kComputed, kIdentity, kSchema };

// The primary key, else the narrowest unique index that covers every row and has only plain NOT NULL columns.
// No index covers the rows that a table inherits.
constexpr CStringView kKeyQuery = uR"(
    SELECT a.attname::text
    FROM (SELECT i.* FROM pg_index i JOIN pg_class c ON c.oid = i.indrelid
          WHERE i.indrelid = to_regclass(?) AND i.indisunique AND i.indisvalid AND i.indpred IS NULL
            AND i.indexprs IS NULL AND (c.relkind = 'p' OR NOT c.relhassubclass)
            AND NOT EXISTS (SELECT FROM pg_attribute a WHERE a.attrelid = i.indrelid AND NOT a.attnotnull
                            AND a.attnum = ANY ((i.indkey::int2[])[0:i.indnkeyatts - 1]))
          ORDER BY i.indisprimary DESC, i.indnkeyatts, i.indexrelid LIMIT 1) best
    CROSS JOIN generate_series(0, best.indnkeyatts - 1) place
    JOIN pg_attribute a ON a.attrelid = best.indrelid AND a.attnum = best.indkey[place]
    ORDER BY place)";

// NULL differs from 1, so it counts as not set.
bool IsSet(const QorValue& flag)
{
    return flag == QorValue(std::int64_t{1});
}

// Reads a text such as "12,-3,,7" a piece at a time, and hands over its integers a block at a time. An empty place
// is a NULL, and ends a block.
class IntegerListReader {
public:
    IntegerListReader(const IntegerBlockHandler& onBlock, const std::function<void()>& onNull)
        : m_onBlock(onBlock), m_onNull(onNull)
    {
        m_block.reserve(kIntegersPerBlock);
    }

    // Pieces may break anywhere. For "12,-" and then "3,,7", the first call puts 12 and carries
    // "-". The second completes -3, meets the empty place, which hands over the block of 12 and -3
    // and then a NULL, and carries "7" for End.
    void Read(std::string_view piece)
    {
        for (std::size_t comma = piece.find(','); comma != std::string_view::npos; comma = piece.find(',')) {
            if (m_carried.empty()) {
                // A place that lies whole within the piece is parsed where it is, without a copy.
                Put(piece.substr(0, comma));
            } else {
                m_carried.append(piece.substr(0, comma));
                Put(m_carried);
                m_carried.clear();
            }
            piece.remove_prefix(comma + 1);
        }
        // What follows the last comma may be half a number, so it waits for the next comma or for
        // End.
        m_carried.append(piece);
    }

    // The last place has no comma behind it. Call this only when there was a text: with nothing
    // read, it would report one NULL, which is right for a single NULL row but wrong for no rows.
    void End()
    {
        Put(m_carried);
        Flush();
    }

private:
    void Put(std::string_view place)
    {
        if (place.empty()) {
            // The integers gathered so far go first, so that the NULL keeps its place in the
            // order.
            Flush();
            return m_onNull();
        }
        std::int64_t integer = 0;
        const auto [end, failure] = std::from_chars(place.data(), place.data() + place.size(), integer);
        // The whole place must be a number: "12x" stops early at the x, and a value beyond 64 bits
        // fails as well.
        if (failure != std::errc() || end != place.data() + place.size())
            throw DbError(E_FAIL, "22P02", u"The server sent a list of integers that does not read as one.");
        m_block.push_back(integer);
        if (m_block.size() == kIntegersPerBlock)
            Flush();
    }

    void Flush()
    {
        if (!m_block.empty())
            m_onBlock(m_block);
        m_block.clear();
    }

    // Both handlers are held by reference and must outlive the reader.
    const IntegerBlockHandler& m_onBlock;
    const std::function<void()>& m_onNull;
    std::vector<std::int64_t> m_block;
    std::string m_carried; // a place that the last piece left unfinished
};

// The rows of a query that the server has kept for a cursor, which holds no lock and outlives transactions; they are
// fetched a block at a time and handed out as they are asked for.
class HeldCursor final : public DriverCursor {
public:
    // WITH HOLD lets the rows outlive the transaction that declares the cursor, so the caller may
    // fetch at leisure between other statements.
    HeldCursor(PostgresConnection& connection, std::span<const QorValue> parameters, CStringView query)
        : m_connection(connection), m_name(u"dbnexus_held" + ToText(++s_opened))
    {
        m_connection.Prepare(u"DECLARE " + m_name + u" NO SCROLL CURSOR WITH HOLD FOR " + CString(query))
            ->Run(parameters, [](DbRow& /*row*/) {});
    }
    HeldCursor(const HeldCursor&) = delete;
    HeldCursor& operator=(const HeldCursor&) = delete;

    ~HeldCursor() override
    {
        try {
            // The kept rows take up room on the server until the cursor is closed or the session
            // ends; with the session gone there is nothing to close.
            if (m_connection.IsOpen())
                m_connection.Control(u"CLOSE " + m_name);
        } catch (const DbError&) { // the server keeps it until the session ends
        }
    }

    // Answers fewer rows than asked for only at the end. The count is tested before FillBlock, so
    // no block is fetched that this call does not need.
    std::size_t Fetch(std::size_t count, const RowHandler& onRow) override
    {
        std::size_t fetched = 0;
        for (; fetched < count && FillBlock(); ++fetched) {
            onRow(m_block.front());
            m_block.pop_front();
        }
        return fetched;
    }

    // Drops rows already fetched first, then has the server move past the rest without sending
    // them. With 300 rows held, skipping 1000 drops 300 and moves 700; if only 500 remain, the
    // answer is 800.
    std::size_t Skip(std::size_t count) override
    {
        const std::size_t held = std::min(count, m_block.size());
        m_block.erase(m_block.begin(), m_block.begin() + static_cast<std::ptrdiff_t>(held));
        if (held == count || m_ended)
            return held;
        const auto moved = m_connection.Prepare(u"MOVE FORWARD " + ToText(count - held) + u" IN " + m_name)
                               ->Run({}, [](DbRow& /*row*/) {});
        return held + static_cast<std::size_t>(moved);
    }

private:
    // False at the end.
    bool FillBlock()
    {
        // Fetching only into an empty block keeps the server's position right behind the last row
        // held, which Skip relies on when it moves the cursor.
        if (m_block.empty() && !m_ended) {
            if (!m_fetch)
                m_fetch = m_connection.Prepare(u"FETCH " + ToText(kRowsPerFetch) + u" FROM " + m_name);
            // A short block is the last. A result of exactly 10000 rows takes a second fetch,
            // which brings none.
            m_ended = m_fetch->Run({}, [this](DbRow& row) { m_block.push_back(std::move(row)); }) < kRowsPerFetch;
        }
        return !m_block.empty();
    }

    // Numbers the cursor names, since several held cursors may be open in one session at a time.
    static inline int s_opened = 0;

    PostgresConnection& m_connection;
    CString m_name;
    std::unique_ptr<DriverStatement> m_fetch;
    std::deque<DbRow> m_block;
    bool m_ended = false;
};

// The rows that the reader streams. Should its session find the server gone, this one has lost it as well.
class StreamedRows final : public DriverCursor {
public:
    StreamedRows(PostgresConnection& connection, std::unique_ptr<DriverCursor> rows)
        : m_connection(connection), m_rows(std::move(rows))
    {
    }

    std::size_t Fetch(std::size_t count, const RowHandler& onRow) override
    {
        return Noting([&] { return m_rows->Fetch(count, onRow); });
    }
    std::size_t Skip(std::size_t count) override
    {
        return Noting([&] { return m_rows->Skip(count); });
    }

private:
    // Notes the failure on the main connection, then throws it on unchanged, so the caller sees
    // the same error.
    std::size_t Noting(const std::function<std::size_t()>& read)
    {
        try {
            return read();
        } catch (const DbError& error) {
            m_connection.NoteFailure(error);
            throw;
        }
    }

    PostgresConnection& m_connection;
    std::unique_ptr<DriverCursor> m_rows;
};

// Reads a query through a cursor on the server, a block of rows at a time. A query of one integer column, as a
// table's keys are, comes instead as one text of about eight bytes a row: that costs the server about what sending
// the rows does, and spares the driver its work for each of a million rows.
class Scan final : public DriverStatement {
public:
    Scan(PostgresConnection& connection, CStringView query) : m_connection(connection), m_query(query) {}

    StatementInfo Describe() override
    {
        StatementInfo info = m_connection.Prepare(m_query)->Describe();
        m_oneInteger = info.columns.size() == 1 && IsIntegerType(info.columns[0].wType);
        return info;
    }

    // Always answers 0, as the rows are reported through the handler alone.
    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) override
    {
        if (IsOneInteger()) {
            DbRow row(1);
            const IntegerBlockHandler onBlock = [&](std::span<const std::int64_t> block) {
                for (const std::int64_t integer : block) {
                    // Assigned anew for each integer, because the handler may have moved the last
                    // value out of the row.
                    row.assign(1, integer);
                    onRow(row);
                }
            };
            ReadList(parameters, onBlock, [&] {
                row.assign(1, QorValue());
                onRow(row);
            });
            return 0;
        }
        if (m_connection.InTransaction()) {
            ReadAll(parameters, onRow);
            // The caller's transaction goes on, so the cursor is closed by hand: its name is
            // fixed, and the next scan would clash with it.
            m_connection.Control(u"CLOSE dbnexus_scan");
            return 0;
        }
        m_connection.Begin(); // a cursor lives only inside a transaction
        try {
            ReadAll(parameters, onRow);
        } catch (const DbError&) {
            // The failure may already have ended the transaction, and then there is nothing to
            // roll back.
            if (m_connection.InTransaction())
                m_connection.Rollback();
            throw;
        }
        m_connection.Commit();
        return 0;
    }

    std::unique_ptr<DriverCursor> Open(std::span<const QorValue> parameters) override
    {
        if (parameters.empty()) {
            // Streaming takes the query's text alone, so a query with parameters goes straight to
            // a held cursor, as does one that Stream declines.
            if (std::unique_ptr<DriverCursor> streamed = m_connection.Stream(m_query))
                return streamed;
        }
        return std::make_unique<HeldCursor>(m_connection, parameters, m_query);
    }

    // Answers false before anything runs, so the caller can still use Run. A block of plain
    // integers has no way to show a NULL, so one is an error here, where Run passes it on.
    bool RunIntegers(std::span<const QorValue> parameters, const IntegerBlockHandler& onBlock) override
    {
        if (!IsOneInteger())
            return false;
        ReadList(parameters, onBlock,
                 [] { throw DbError(E_FAIL, "HY000", u"A value that should never be NULL is NULL."); });
        return true;
    }

private:
    bool IsOneInteger()
    {
        // Costs a description of the query the first time only; the answer is kept.
        if (!m_oneInteger)
            Describe();
        return *m_oneInteger;
    }

    void ReadAll(std::span<const QorValue> parameters, const RowHandler& onRow)
    {
        m_connection.Prepare(u"DECLARE dbnexus_scan NO SCROLL CURSOR FOR " + m_query)->Run(parameters, onRow);
        const auto fetch = m_connection.Prepare(u"FETCH " + ToText(kRowsPerFetch) + u" FROM dbnexus_scan");
        // For 25000 rows the fetches bring 10000, 10000 and 5000, and the short one ends the loop.
        // A result that fills its last block costs one more, empty fetch.
        while (fetch->Run({}, onRow) == kRowsPerFetch) {
        }
    }

    // An aggregate keeps the order of the rows of a subquery that it reads alone.
    void ReadList(std::span<const QorValue> parameters, const IntegerBlockHandler& onBlock,
                  const std::function<void()>& onNull)
    {
        IntegerListReader reader(onBlock, onNull);
        // string_agg leaves NULLs out, so they are turned into empty texts to hold their places.
        // The line breaks around the query keep a trailing -- comment in it from swallowing the
        // closing parenthesis.
        OdbcStatement list(m_connection, u"SELECT string_agg(coalesce(dbnexus_value::text, ''), ',') FROM (\n" +
                                             m_query + u"\n) dbnexus_list (dbnexus_value)");
        // Over no rows string_agg is NULL and RunAscii answers false; End is then left out, or an
        // empty result would turn into one NULL row.
        if (list.RunAscii(parameters, [&reader](std::string_view piece) { reader.Read(piece); }))
            reader.End();
    }

    PostgresConnection& m_connection;
    CString m_query;
    std::optional<bool> m_oneInteger; // once the query is described
};

} // namespace

// A cursor_tuple_fraction of 1 has the server plan for the whole result instead of the first rows.
// The lock timeout makes a blocked statement fail with the state that Classify looks for.
PostgresConnection::PostgresConnection(OdbcLogin login, bool readOnly) : OdbcConnection(std::move(login), readOnly)
{
    // Our literals take a backslash as itself, and our cursors are always read to their end.
    Control(u"SET standard_conforming_strings = on; SET cursor_tuple_fraction = 1; SET lock_timeout = " +
            ToText(kLockPatience.count()));
    if (readOnly)
        Control(u"SET default_transaction_read_only = on");
}

PostgresConnection::~PostgresConnection() = default;

void PostgresConnection::SetInterrupted(bool interrupted)
{
    OdbcConnection::SetInterrupted(interrupted);
    // Guards the pointer against Stream, which sets it under the same lock.
    const std::lock_guard lock(m_readerMutex);
    if (m_reader)
        m_reader->SetInterrupted(interrupted);
}

// Null means that the query cannot be streamed now, and Open falls back to a held cursor. Some
// reasons hold for good and set m_readerRefused; others are looked at again on the next call.
std::unique_ptr<DriverCursor> PostgresConnection::Stream(CStringView query)
{
    // Another session would not see what an open transaction has changed and not yet committed.
    if (m_readerRefused || InTransaction() || CompletedLogin().empty())
        return nullptr;
    const DbRow session = Query(PostgresSessionQuery()).at(0);
    // Temporary tables exist only for the session that made them, so the reader could miss a table
    // or read another of the same name.
    if (IsSet(session[kSessionHasTemporaryTables]))
        return nullptr;
    if (!m_reader) {
        // The login runs outside the lock, so that SetInterrupted need not wait for it; only the
        // handover is guarded.
        std::unique_ptr<PostgresReader> reader = PostgresReader::LogIn(SplitDriverString(CompletedLogin()));
        const std::lock_guard lock(m_readerMutex);
        m_reader = std::move(reader);
    }
    if (!m_reader) {
        m_readerRefused = true;
        return nullptr;
    }
    if (m_reader->Identity() != QorValueText(session[kSessionIdentity]))
        return nullptr;
    try {
        // Passed on before each query, since this session's settings may have changed since the
        // last one.
        m_reader->Follow(QorValueText(session[kSessionSettings]));
        std::unique_ptr<DriverCursor> rows = m_reader->Start(query);
        return rows ? std::make_unique<StreamedRows>(*this, std::move(rows)) : nullptr;
    } catch (const DbError&) { // its session is in doubt
        m_readerRefused = true;
        return nullptr;
    }
}

std::unique_ptr<DriverStatement> PostgresConnection::PrepareScan(CStringView query)
{
    return std::make_unique<Scan>(*this, query);
}

std::optional<SqlCondition> PostgresConnection::TextCondition(CStringView value, DBTYPE type,
                                                              const TextMatch& match) const
{
    // Only a text match that ignores case needs ILIKE; the rest is left to the general condition.
    if (match.matchCase || !IsTextType(type))
        return OdbcConnection::TextCondition(value, type, match);
    const std::optional<CString> pattern = LikePattern(match, false);
    if (!pattern)
        return std::nullopt;
    return SqlCondition{CString(value) + u" ILIKE ?" + LikeEscape(*pattern), {*pattern}};
}

void PostgresConnection::SetSchema(CStringView name)
{
    Control(name.empty() ? u"RESET search_path" : u"SET search_path = " + QorDelimit(name));
    // PostgreSQL undoes a SET when its transaction rolls back, so the name is kept for
    // EndTransaction. An empty name is kept too, and stands for the reset.
    if (InTransaction())
        m_schemaSetInTransaction = name;
}

void PostgresConnection::EndTransaction(SQLSMALLINT completion)
{
    // Taken out before the transaction ends, so that no name stays behind for the next one, even
    // if ending it throws.
    const std::optional<CString> schema = std::exchange(m_schemaSetInTransaction, std::nullopt);
    OdbcConnection::EndTransaction(completion);
    // After a commit the setting stands. After a rollback the server is back at the older search
    // path, so a schema chosen within the transaction is set once more, now outside it.
    if (schema && completion == SQL_ROLLBACK)
        SetSchema(*schema);
}

std::optional<TableInfo> PostgresConnection::DescribeTable(const DbTableName& name)
{
    // A PostgreSQL session sees the tables of its own database only.
    if (!name.catalog.empty() && name.catalog != Catalog())
        return std::nullopt;
    const DbRow parameters = {QorQualifiedName({}, name.schema, name.table)};
    const std::vector<DbRow> columns = Query(kColumnsQuery, parameters);
    if (columns.empty())
        return std::nullopt;

    // The schema comes from the server's answer, because the caller may have given none and left
    // it to the search path.
    TableInfo table{QorQualifiedName({}, QorValueText(columns[0][kSchema]), name.table)};
    for (const DbRow& facts : columns) {
        TableColumn column{{QorValueText(facts[kName])}, IsSet(facts[kComputed]), IsSet(facts[kIdentity])};
        // A declared type that is not recognised is treated as text.
        if (!ApplyDeclaredType(QorValueText(facts[kType]), column.info))
            ApplyType(DBTYPE_WSTR, column.info);
        if (!IsSet(facts[kNotNull]))
            column.info.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
        ApplyDefault(QorValueText(facts[kDefault]), column);
        table.columns.push_back(std::move(column));
    }
    // The columns come in the order of the index. Where no index qualifies, the key stays empty.
    for (const DbRow& row : Query(kKeyQuery, parameters))
        table.key.push_back(QorValueText(row[0]));
    return table;
}

void PostgresConnection::CorrectColumn(CStringView typeName, DBCOLUMNINFO& column) const
{
    // A size of 255 cannot be told from the made-up one, so it counts as undeclared, while
    // varchar(40) keeps its size. In the same way a precision of 28 is cleared below, together
    // with its scale.
    const bool declaredSize =
        (typeName == u"varchar" || typeName == u"char") && column.ulColumnSize != kMadeUpVarcharSize;
    if (typeName == u"bool")
        ApplyType(DBTYPE_BOOL, column);
    else if (typeName == u"money" || (column.wType == DBTYPE_WSTR && !declaredSize))
        ApplyType(DBTYPE_WSTR, column);
    else if (column.bPrecision == kMadeUpPrecision)
        column.bPrecision = column.bScale = 0;
}

// Rewrites only the records of a lock timeout, keeping their native code, so that callers can tell
// locked rows by one common state.
void PostgresConnection::Classify(DbError& error) const
{
    for (DbErrorRecord& record : error.records) {
        if (record.sqlState == "55P03") // the lock timeout ran out
            record = {record.nativeCode, std::string(kDbLockedState), CString(kRowsLockedMessage)};
    }
}
