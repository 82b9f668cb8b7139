#include "platform/provider/drivers/odbc/postgres_connection.h"

#include "platform/provider/drivers/declared_type.h"
#include "platform/sqldata/ident.h"

namespace {

constexpr std::int64_t kRowsPerFetch = 10000;

// The sizes that the driver makes up for text and numeric results that declare none.
constexpr std::size_t kMadeUpVarcharSize = 255;
constexpr int kMadeUpPrecision = 28;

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

bool IsSet(const QorValue& flag)
{
    return flag == QorValue(std::int64_t{1});
}

// Reads a query through a cursor on the server, a block of rows at a time.
class Scan final : public DriverStatement {
public:
    Scan(DriverConnection& connection, CStringView query) : m_connection(connection), m_query(query) {}

    StatementInfo Describe() override { return m_connection.Prepare(m_query)->Describe(); }

    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) override
    {
        if (m_connection.InTransaction()) {
            ReadAll(parameters, onRow);
            m_connection.Control(u"CLOSE dbnexus_scan");
            return 0;
        }
        m_connection.Begin(); // a cursor lives only inside a transaction
        try {
            ReadAll(parameters, onRow);
        } catch (const DbError&) {
            if (m_connection.InTransaction())
                m_connection.Rollback();
            throw;
        }
        m_connection.Commit();
        return 0;
    }

private:
    void ReadAll(std::span<const QorValue> parameters, const RowHandler& onRow)
    {
        m_connection.Prepare(u"DECLARE dbnexus_scan NO SCROLL CURSOR FOR " + m_query)->Run(parameters, onRow);
        const auto fetch = m_connection.Prepare(u"FETCH " + ToText(kRowsPerFetch) + u" FROM dbnexus_scan");
        while (fetch->Run({}, onRow) == kRowsPerFetch) {
        }
    }

    DriverConnection& m_connection;
    CString m_query;
};

} // namespace

PostgresConnection::PostgresConnection(OdbcLogin login, bool readOnly) : OdbcConnection(std::move(login), readOnly)
{
    // Our literals take a backslash as itself, and our cursors are always read to their end.
    Control(u"SET standard_conforming_strings = on; SET cursor_tuple_fraction = 1; SET lock_timeout = " +
            ToText(kLockPatience.count()));
    if (readOnly)
        Control(u"SET default_transaction_read_only = on");
}

std::unique_ptr<DriverStatement> PostgresConnection::PrepareScan(CStringView query)
{
    return std::make_unique<Scan>(*this, query);
}

void PostgresConnection::SetSchema(CStringView name)
{
    Control(name.empty() ? u"RESET search_path" : u"SET search_path = " + QorDelimit(name));
    if (InTransaction())
        m_schemaSetInTransaction = name;
}

void PostgresConnection::EndTransaction(SQLSMALLINT completion)
{
    const std::optional<CString> schema = std::exchange(m_schemaSetInTransaction, std::nullopt);
    OdbcConnection::EndTransaction(completion);
    if (schema && completion == SQL_ROLLBACK)
        SetSchema(*schema);
}

std::optional<TableInfo> PostgresConnection::DescribeTable(const DbTableName& name)
{
    if (!name.catalog.empty() && name.catalog != Catalog())
        return std::nullopt;
    const DbRow parameters = {QorQualifiedName({}, name.schema, name.table)};
    const std::vector<DbRow> columns = Query(kColumnsQuery, parameters);
    if (columns.empty())
        return std::nullopt;

    TableInfo table{QorQualifiedName({}, QorValueText(columns[0][kSchema]), name.table)};
    for (const DbRow& facts : columns) {
        TableColumn column{{QorValueText(facts[kName])}, IsSet(facts[kComputed]), IsSet(facts[kIdentity])};
        if (!ApplyDeclaredType(QorValueText(facts[kType]), column.info))
            ApplyType(DBTYPE_WSTR, column.info);
        if (!IsSet(facts[kNotNull]))
            column.info.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
        ApplyDefault(QorValueText(facts[kDefault]), column);
        table.columns.push_back(std::move(column));
    }
    for (const DbRow& row : Query(kKeyQuery, parameters))
        table.key.push_back(QorValueText(row[0]));
    return table;
}

void PostgresConnection::CorrectColumn(CStringView typeName, DBCOLUMNINFO& column) const
{
    const bool declaredSize =
        (typeName == u"varchar" || typeName == u"char") && column.ulColumnSize != kMadeUpVarcharSize;
    if (typeName == u"bool")
        ApplyType(DBTYPE_BOOL, column);
    else if (typeName == u"money" || (column.wType == DBTYPE_WSTR && !declaredSize))
        ApplyType(DBTYPE_WSTR, column);
    else if (column.bPrecision == kMadeUpPrecision)
        column.bPrecision = column.bScale = 0;
}
