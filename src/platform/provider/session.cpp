// The public face of the provider: here exceptions become results.
#include "platform/base/files.h"
#include "platform/provider/connect.h"
#include "platform/provider/drivers/declared_type.h"
#include "platform/provider/drivers/odbc/odbc_driver.h"
#include "platform/provider/drivers/sqlite/sqlite_driver.h"
#include "platform/provider/prepared_statement.h"
#include "platform/provider/rows/rowset.h"

#include <algorithm>

namespace {

// A statement that callers prepare once and may run many times. It shares the Database with its
// session, so it can outlive the session object. m_prepared is null until a Prepare succeeds.
class Command final : public ICommandText {
public:
    explicit Command(std::shared_ptr<Database> database) : m_database(std::move(database)) {}

    HRESULT Prepare(CStringView sql) override
    {
        // The old statement goes first, so a failed Prepare leaves the command unprepared instead
        // of ready to run the previous SQL.
        m_prepared.reset();
        return Reporting([&] { m_prepared = std::make_shared<PreparedStatement>(m_database, sql); });
    }

    SqlStatementKind GetKind() const override { return m_prepared ? m_prepared->Kind() : SqlStatementKind::Other; }
    const std::vector<DBCOLUMNINFO>& GetColumnInfo() const override { return Info().columns; }
    const std::vector<DBPARAMINFO>& GetParameterInfo() const override { return Info().parameters; }

    HRESULT Execute(std::span<const QorValue> parameters, std::int64_t& rowsAffected) override
    {
        rowsAffected = 0;
        // Any rows that the statement gives are dropped; only the count is kept, and it stays 0 on
        // failure.
        return RunCancellable([&] { rowsAffected = m_prepared->Run(parameters, [](const DbRow&) {}); });
    }

    HRESULT Open(std::span<const QorValue> parameters, DbRowsetOptions options,
                 std::shared_ptr<IRowset>& rowset) override
    {
        rowset.reset();
        return RunCancellable([&] { rowset = m_prepared->Open(parameters, options, ReadRows::Now); });
    }

    // The same pointer is given to Waited in RunCancellable, which is how the Database can tell
    // this command's work from another's.
    void Cancel() override { m_database->Cancel(this); }

private:
    const StatementInfo& Info() const
    {
        // Being static, the empty description can be returned by reference. A reference to a real
        // one should not be kept across Prepare, which lets go of the statement.
        static const StatementInfo kNothing;
        return m_prepared ? m_prepared->Info() : kNothing;
    }

    HRESULT RunCancellable(const std::function<void()>& work)
    {
        // The work passed in dereferences m_prepared without a check of its own, so it must not
        // run before this test.
        if (!m_prepared)
            return Report({DB_E_NOTPREPARED, "HY010", u"The statement has not been prepared."});
        return Reporting([&] { m_database->Waited(this, work); });
    }

    std::shared_ptr<Database> m_database;
    std::shared_ptr<PreparedStatement> m_prepared;
};

using NameRow = std::vector<CString>;

// The number of names in a row has to match what ColumnsOf gives for the same schema: four for
// tables, two for schemata, one for catalogs. A driver without catalogs yields an empty list, not
// an error.
std::vector<NameRow> ListNames(DBSCHEMA schema, DriverConnection& driver)
{
    std::vector<NameRow> rows;
    if (schema == DBSCHEMA_TABLES) {
        for (const TableEntry& table : driver.ListTables())
            rows.push_back({table.name.catalog, table.name.schema, table.name.table, table.type});
    } else if (schema == DBSCHEMA_SCHEMATA) {
        for (const CString& name : driver.ListSchemas())
            rows.push_back({driver.Catalog(), name});
    } else if (driver.Capabilities().catalogs) {
        rows.push_back({driver.Catalog()});
    }
    // Rows are compared name by name regardless of case, so tables are sorted by catalog, then
    // schema, then table.
    std::ranges::sort(rows, [](const NameRow& a, const NameRow& b) {
        return std::ranges::lexicographical_compare(a, b, LessNoCase());
    });
    return rows;
}

std::vector<DBCOLUMNINFO> ColumnsOf(DBSCHEMA schema)
{
    NameRow names = {u"TABLE_CATALOG", u"TABLE_SCHEMA", u"TABLE_NAME", u"TABLE_TYPE"};
    if (schema == DBSCHEMA_SCHEMATA)
        names = {u"CATALOG_NAME", u"SCHEMA_NAME"};
    else if (schema == DBSCHEMA_CATALOGS)
        names = {u"CATALOG_NAME"};

    std::vector<DBCOLUMNINFO> columns;
    for (const CString& name : names) {
        // The ordinal is computed before the column is added and so starts at 1.
        columns.push_back({name, columns.size() + 1, DBCOLUMNFLAGS_ISNULLABLE});
        ApplyType(DBTYPE_WSTR, columns.back());
    }
    return columns;
}

std::shared_ptr<IRowset> RowsetOfNames(std::vector<DBCOLUMNINFO> columns, std::vector<NameRow> rows)
{
    // The source takes over the names, as it may be read after this function has returned. It is
    // built before `columns` is moved away below, because it needs their number.
    auto source = std::make_unique<SpooledRows>(columns.size(), [rows = std::move(rows)](const RowHandler& onRow) {
        for (const NameRow& names : rows) {
            DbRow row;
            for (const CString& name : names)
                row.push_back(name.empty() ? QorValue() : QorValue(name));
            onRow(row);
        }
    });
    return MakeRowset(std::move(columns), std::move(source));
}

class Session final : public IDBSession {
public:
    Session(std::unique_ptr<DriverConnection> driver, Database::Connector connectAgain)
        : m_database(std::make_shared<Database>(std::move(driver), std::move(connectAgain)))
    {
    }

    std::shared_ptr<ICommandText> CreateCommand() override { return std::make_shared<Command>(m_database); }

    HRESULT OpenRowset(const DbTableName& table, DbRowsetOptions options, std::shared_ptr<IRowset>& rowset) override
    {
        rowset.reset();
        return Reporting([&] {
            std::optional<TableInfo> found;
            // Looking the table up first gives a missing one its own error code, and the SELECT is
            // then built from the name that the driver supplies, not from the caller's.
            m_database->Read([&](DriverConnection& driver) { found = driver.DescribeTable(table); });
            if (!found)
                throw DbError(DB_E_NOTABLE, "42S02", u"There is no table named " + table.table + u".");
            rowset = std::make_shared<PreparedStatement>(m_database, u"SELECT * FROM " + found->sqlName)
                         ->Open({}, options, ReadRows::WhenAskedFor);
        });
    }

    HRESULT GetSchemaRowset(DBSCHEMA schema, std::shared_ptr<IRowset>& rowset) override
    {
        rowset.reset();
        return Reporting([&] {
            // All names are collected while the driver is at hand, so the rowset has no need of
            // the connection later.
            m_database->Read([&](DriverConnection& driver) {
                rowset = RowsetOfNames(ColumnsOf(schema), ListNames(schema, driver));
            });
        });
    }

    std::shared_ptr<const DbTransaction> GetTransaction() override { return m_database->Transaction(); }
    DbCapabilities GetCapabilities() const override { return m_database->Capabilities(); }
    bool InTransaction() const override { return m_database->InTransaction(); }
    bool IsConnected() const override { return m_database->IsConnected(); }
    void Close() override { m_database->Close(); }

private:
    std::shared_ptr<Database> m_database;
};

// A data source with a relative path is looked up in `folder`; an absolute one replaces it, as the
// path operator does. ODBC gets the whole link and no folder.
std::unique_ptr<DriverConnection> ConnectDriver(const DataLink& link, const std::filesystem::path& folder)
{
    const CString provider = link.Get(kLinkProvider);
    if (EqualsNoCase(provider, kProviderSqlite))
        return ConnectSqlite(folder / ToPath(link.Get(kLinkDataSource)), link.IsReadOnly());
    if (EqualsNoCase(provider, kProviderOdbc))
        return ConnectOdbc(link);
    throw DbError(E_FAIL, "IM002",
                  u"The provider \"" + provider + u"\" is not known. Use " + Join(ProviderNames(), u" or ") + u".");
}

} // namespace

// The error for an unknown provider lists these names, so a provider added to ConnectDriver
// belongs here too.
std::vector<CString> ProviderNames()
{
    return {CString(kProviderSqlite), CString(kProviderOdbc)};
}

HRESULT ConnectDataLink(const DataLink& link, const std::filesystem::path& folder, std::shared_ptr<IDBSession>& session)
{
    session.reset();
    return Reporting([&] {
        // The connector captures copies of the link and the folder because the session may connect
        // again long after this call. If the first connection fails, `session` stays null.
        session = std::make_shared<Session>(ConnectDriver(link, folder),
                                            [link, folder] { return ConnectDriver(link, folder); });
    });
}
