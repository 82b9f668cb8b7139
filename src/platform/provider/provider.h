// The data provider: sessions, commands and rowsets, the same over every driver.
//
// A session makes commands, and a command makes rowsets; each keeps what it came from alive. No call
// throws: see result.h. One thread at a time uses a command or a rowset, but different objects of a
// session may be used from different threads, which then take turns at the database.
#pragma once

#include "platform/base/text_match.h"
#include "platform/provider/result.h"
#include "platform/sqldata/db_types.h"
#include "platform/sqldata/value.h"
#include "platform/sqlparser/statements.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// ---- Rowsets ----

// Names one row for as long as its rowset lives, whatever is inserted or deleted. It needs no release.
using HROW = std::size_t;

enum DBSTATUS {
    DBSTATUS_S_OK = 0,
    DBSTATUS_E_BADACCESSOR = 1, // the rowset has no column of this ordinal
    DBSTATUS_E_CANTCONVERTVALUE = 2,
    DBSTATUS_S_ISNULL = 3,
    DBSTATUS_S_TRUNCATED = 4,
    DBSTATUS_E_SIGNMISMATCH = 5,
    DBSTATUS_E_DATAOVERFLOW = 6, // too long, or too many digits, for the column
    DBSTATUS_E_CANTCREATE = 7,
    DBSTATUS_E_UNAVAILABLE = 8,
    DBSTATUS_E_PERMISSIONDENIED = 9, // the column cannot be written
    DBSTATUS_E_INTEGRITYVIOLATION = 10,
    DBSTATUS_E_SCHEMAVIOLATION = 11,
    DBSTATUS_E_BADSTATUS = 12,
    DBSTATUS_S_DEFAULT = 13,
};

// Binds one column to a slot for its value. A list of them is accessor and row buffer in one:
// the caller sets the ordinals, the provider the statuses.
struct DBBINDING {
    std::size_t iOrdinal = 0; // from 1
    DBSTATUS status = DBSTATUS_S_OK;
    QorValue value;
    bool statusOnly = false; // for reading: only whether the value is NULL, which costs no read of long data
};

// The rows of a result. Which rows they are, and their order, is settled when they are first asked for.
// An open rowset holds no lock and no transaction, and outlives commits and rollbacks.
class IRowset {
public:
    virtual ~IRowset() = default;

    // There is no bookmark column.
    virtual const std::vector<DBCOLUMNINFO>& GetColumnInfo() const = 0;

    // Replaces `rows` by up to `count` rows following those of the last call.
    virtual HRESULT GetNextRows(std::size_t count, std::vector<HROW>& rows) = 0;
    virtual void RestartPosition() = 0;

    // Fills the bindings with whole values, each of its column's type or, where a stored value does not fit that
    // type, as stored. A row deleted through this rowset gives DB_E_DELETEDROW; one that another program has
    // removed reads as all NULL.
    virtual HRESULT GetData(HROW row, std::span<DBBINDING> bindings) = 0;

    // While set, rows are read one after another, onwards, as a search does. The rowset may then stream them, which
    // it would not for a row here and there; and until it is unset, the database may hold a lock for reading.
    virtual void SetScanning(bool /*scanning*/) {}

    // The positions of rows, ascending and counted from the first row from 0, among which are all whose value in one of
    // the columns, counted from 0, reads as a text that `match` matches. Nothing where the rowset cannot tell, and all
    // rows must be read. During a scan, reading these rows costs less than reading those between them.
    virtual HRESULT FindCandidates(std::span<const std::size_t> /*columns*/, const TextMatch& /*match*/,
                                   std::optional<std::vector<std::size_t>>& positions)
    {
        positions.reset();
        return S_OK;
    }
};

enum DBBOOKMARK { DBBMK_FIRST = 1, DBBMK_LAST = 2 };

// Every rowset of this provider scrolls, and any position is as cheap as the next.
class IRowsetLocate : public IRowset {
public:
    // Replaces `rows` by up to `count` rows, starting `offset` rows after the bookmark. A start before the first row
    // gives DB_E_BADSTARTPOSITION; running past the last, DB_S_ENDOFROWSET.
    virtual HRESULT GetRowsAt(DBBOOKMARK bookmark, std::int64_t offset, std::size_t count, std::vector<HROW>& rows) = 0;
    virtual HRESULT GetRowCount(std::size_t& count) = 0;
};

// A rowset that can be written. The first write opens a transaction; a refused write changes nothing and costs
// no earlier one. Values are converted to their column's type, never cut or rounded; one that does not fit gives
// DB_E_ERRORSOCCURRED and a status. Writing to a row that is gone gives DB_E_DELETEDROW.
// A row is written only while it holds what the rowset last read of it: in the columns written, or, to delete it, in
// all of the table's columns that were read. Where another program has changed them since, SetData and DeleteRow
// give DB_E_CONCURRENCYVIOLATION, and the row then reads as it is now. A row not read since the last write is taken
// as it is.
class IRowsetChange : public IRowsetLocate {
public:
    // The row keeps its place, also when its key changes.
    virtual HRESULT SetData(HROW row, std::span<DBBINDING> values) = 0;
    // The row comes last. Columns without a binding get their default, and so does an automatic key given as NULL.
    virtual HRESULT InsertRow(std::span<DBBINDING> values) = 0;
    // The rows after it move up.
    virtual HRESULT DeleteRow(HROW row) = 0;
};

// What is asked of a rowset. Whether it was granted shows in std::dynamic_pointer_cast<IRowsetChange>: joins,
// groups, views, tables without a key and read-only sources open all the same, but cannot be written.
struct DbRowsetOptions {
    bool scroll = false; // the rows will be visited in any order, or only some of them; otherwise all are read at once
    bool change = false;
};

// ---- Commands ----

// One SQL statement. Besides the database's own SQL every source takes SET CATALOG '...', SET SCHEMA '...',
// COMMIT WORK, ROLLBACK WORK and DATE, TIME and TIMESTAMP literals. A statement that writes opens a transaction.
class ICommandText {
public:
    virtual ~ICommandText() = default;

    // Checks and describes the statement; executes nothing.
    virtual HRESULT Prepare(std::u16string_view sql) = 0;

    // Of the prepared statement.
    virtual SqlStatementKind GetKind() const = 0; // also Query for a PRAGMA, EXPLAIN or the like that yields rows
    virtual const std::vector<DBCOLUMNINFO>& GetColumnInfo() const = 0;
    virtual const std::vector<DBPARAMINFO>& GetParameterInfo() const = 0;

    // Both take one value for each parameter, and may be called again and again.
    virtual HRESULT Execute(std::span<const QorValue> parameters, std::int64_t& rowsAffected) = 0;
    virtual HRESULT Open(std::span<const QorValue> parameters, DbRowsetOptions options,
                         std::shared_ptr<IRowset>& rowset) = 0;

    // From any thread: makes a running Execute or Open end with DB_E_CANCELED, having changed nothing.
    // Does nothing when neither is running. Never touches a thread's error records.
    virtual void Cancel() = 0;
};

// ---- Sessions ----

enum DBSCHEMA {
    DBSCHEMA_CATALOGS, // CATALOG_NAME
    DBSCHEMA_SCHEMATA, // CATALOG_NAME, SCHEMA_NAME
    DBSCHEMA_TABLES,   // TABLE_CATALOG, TABLE_SCHEMA, TABLE_NAME, TABLE_TYPE ("TABLE", "VIEW" or "SYSTEM TABLE")
};

// Raw names. An empty catalog or schema is the current one; a level that the source lacks is ignored.
struct DbTableName {
    CString catalog;
    CString schema;
    CString table;
};

// Every source has transactions, scrolls, and can run a statement on a worker thread.
struct DbCapabilities {
    bool writable = false;
    bool catalogs = false; // whether names have this level; where not, it is NULL in the schema rowsets
    bool schemas = false;
    bool exactNames = false; // delimited names that differ only in letter case are different names
    bool looseTypes = false; // values are kept as they were spelled, so equal ones need not compare equal in SQL
    CStringView timestampType = u"TIMESTAMP"; // the type that keeps a date and time to the microsecond
};

// What became of a transaction. A database can roll one back by itself, as when its disk is full.
struct DbTransaction {
    enum class State { Open, Committed, RolledBack };
    std::atomic<State> state = State::Open;
};

// A connection to a data source; see connect.h.
class IDBSession {
public:
    virtual ~IDBSession() = default;

    virtual std::shared_ptr<ICommandText> CreateCommand() = 0;

    // All columns and rows of a table or view, or DB_E_NOTABLE. Reads no row until one is asked for.
    virtual HRESULT OpenRowset(const DbTableName& table, DbRowsetOptions options, std::shared_ptr<IRowset>& rowset) = 0;
    // Sorted by name.
    virtual HRESULT GetSchemaRowset(DBSCHEMA schema, std::shared_ptr<IRowset>& rowset) = 0;

    // The one that is open, or null. It may be kept, to learn how it ended.
    virtual std::shared_ptr<const DbTransaction> GetTransaction() = 0;

    // These three never wait for a running statement.
    virtual DbCapabilities GetCapabilities() const = 0;
    virtual bool InTransaction() const = 0;
    // False after Close, and once a call has found that the server is gone.
    virtual bool IsConnected() const = 0;

    // Rolls back and lets go of the database; commands and rowsets that are still around fail from then on.
    // Destroying the last of them, and the session, does the same.
    virtual void Close() = 0;
};
