// All that the provider needs of a database. Every failure is a thrown DbError.
// Only DriverConnection::SetInterrupted may be called while another call is running.
#pragma once

#include "platform/base/text_match.h"
#include "platform/provider/drivers/db_error.h"
#include "platform/provider/provider.h"

#include <chrono>
#include <functional>
#include <optional>

// How long a statement waits for another program's lock.
inline constexpr std::chrono::milliseconds kLockPatience{3000};

// Values as the database gives them. Bound again, they find the same row.
using DbRow = std::vector<QorValue>;
// May take the row's values.
using RowHandler = std::function<void(DbRow&)>;
// Takes the next values of a result of one integer column.
using IntegerBlockHandler = std::function<void(std::span<const std::int64_t>)>;

struct StatementInfo {
    std::vector<DBCOLUMNINFO> columns;
    std::vector<DBPARAMINFO> parameters;
};

struct TableColumn {
    DBCOLUMNINFO info;
    bool computed = false;  // cannot be written
    bool automatic = false; // the database works out a value when an insert gives none
};

struct TableInfo {
    CString sqlName;                  // delimited and qualified: the same table whichever schema is current
    std::vector<TableColumn> columns; // those of SELECT *
    std::vector<CString> key;         // unique and never NULL; empty when there is none. May name a hidden column.
};

// How the database's SQL differs from what the provider writes by default.
struct SqlDialect {
    bool updateReturning = true;                 // UPDATE ... RETURNING gives the rows' new values
    CStringView emptyInsert = u"DEFAULT VALUES"; // follows INSERT INTO table, to give no column a value
    CStringView keepOrder;                       // follows the ORDER BY of a subquery that would otherwise lose it
    CStringView lockRows; // follows a SELECT of rows about to be written, to keep others from changing them meanwhile
};

// A condition in SQL, and the values of its parameters in order.
struct SqlCondition {
    CString sql;
    DbRow parameters;
};

// The pattern, with '!' as its escape, that LIKE needs for every text that `match` matches, in any form of letter case
// that the database may compare: a letter that another character matches in another case, other than the ASCII
// letters which only their other case matches, may be any characters at all; with `lowerCase`, the ASCII letters are
// in lower case. Trailing blanks may be any characters too, since some types drop them. Nothing where the pattern
// would match every text, or where the text is not one that the database can hold.
std::optional<CString> LikePattern(const TextMatch& match, bool lowerCase);
// What follows LIKE and its pattern: the escape, where the pattern has one.
CString LikeEscape(CStringView pattern);
// Whether values of a type other than text could read as the text: a number, a date, a time or a timestamp, an
// infinity, NaN, a year BC, hexadecimal digits or a GUID.
bool CouldBeOtherThanText(CStringView text);
bool IsTextType(DBTYPE type);

struct TableEntry {
    DbTableName name;
    CString type;
};

// Must not outlive its connection.
// A query's rows, handed over as they are asked for. While it lives, its statement has not run to its end, and holds
// what the database holds for such a one: in SQLite, a lock that keeps other programs from writing. It must be
// destroyed before its statement, and used as the statement is.
class DriverCursor {
public:
    virtual ~DriverCursor() = default;

    // Hands over up to `count` rows, and answers how many; fewer than asked for means the end, or, of a scan, a row
    // that it cannot give as reading the query otherwise would, so that what follows must be read otherwise.
    virtual std::size_t Fetch(std::size_t count, const RowHandler& onRow) = 0;
    // The same, without reading the rows.
    virtual std::size_t Skip(std::size_t count) = 0;
};

class DriverStatement {
public:
    virtual ~DriverStatement() = default;

    // Checks the statement without executing it.
    virtual StatementInfo Describe() = 0;
    // Runs to the end, so that no lock stays behind. Answers the number of rows changed, if it changes rows.
    virtual std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) = 0;
    // For a query that only reads: starts it, for its rows to be fetched in turn. Answers null, having run nothing,
    // where the driver cannot.
    virtual std::unique_ptr<DriverCursor> Open(std::span<const QorValue> /*parameters*/) { return nullptr; }
    // For a query of one integer column that is never NULL, such as a table's keys: runs it and hands its values
    // over a block at a time. Answers false, having run nothing, where the driver cannot; Run then reads them.
    virtual bool RunIntegers(std::span<const QorValue> /*parameters*/, const IntegerBlockHandler& /*onBlock*/)
    {
        return false;
    }
};

class DriverConnection {
public:
    virtual ~DriverConnection() = default;

    virtual DbCapabilities Capabilities() const = 0;
    virtual SqlDialect Dialect() const { return {}; }
    virtual bool IsOpen() const = 0;
    // Rolls back. Afterwards its statements can only be destroyed.
    virtual void Close() = 0;

    virtual std::unique_ptr<DriverStatement> Prepare(CStringView sql) = 0;
    // For a query that only reads, and whose rows may be too many to hold in memory.
    virtual std::unique_ptr<DriverStatement> PrepareScan(CStringView query) { return Prepare(query); }
    // Runs a short statement that cannot be interrupted.
    virtual void Control(CStringView sql) = 0;
    // While set, a statement that runs ends with DB_E_CANCELED as soon as it safely can.
    virtual void SetInterrupted(bool interrupted) = 0;

    virtual bool InTransaction() const = 0;
    virtual void Begin() = 0;
    virtual void Commit() = 0;
    virtual void Rollback() = 0;

    virtual CString Catalog() = 0;
    // An empty name means the login's own.
    virtual void SetCatalog(CStringView name) = 0;
    virtual void SetSchema(CStringView name) = 0;
    virtual std::vector<CString> ListSchemas() = 0;
    virtual std::vector<TableEntry> ListTables() = 0;
    virtual std::optional<TableInfo> DescribeTable(const DbTableName& name) = 0;
    // The name that an undelimited word stands for.
    virtual CString FoldName(CStringView word) const = 0;
    // A condition that holds for every row whose `value`, a table column of that type, reads as a text that `match`
    // matches, and for as few others as it can; an empty one where no row can match. Nothing where no condition
    // would narrow the rows down. This one is standard SQL, for databases whose values are all of their column's type.
    virtual std::optional<SqlCondition> TextCondition(CStringView value, DBTYPE type, const TextMatch& match) const;

    std::vector<DbRow> Query(CStringView sql, const DbRow& parameters = {})
    {
        std::vector<DbRow> rows;
        Prepare(sql)->Run(parameters, [&rows](DbRow& row) { rows.push_back(row); });
        return rows;
    }
};
