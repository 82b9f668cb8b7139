/*
 * Runs one SQL text, or one catalog call, on an ODBC statement handle and turns what comes back
 * into rows. Parameters go out through Bind, as text or bytes, from buffers that must last until
 * the execution returns. Columns come back as 64-bit integers, bytes or text, by the types that
 * TypeOf gives them. ReadRows tries blocks of rows first and falls back to one row at a time with
 * SQLGetData. A statement is prepared at most once with success, and closing its cursor after each
 * Run lets the same handle execute again.
 */
#include "platform/provider/drivers/odbc/odbc_statement.h"

#include "platform/base/scope_guard.h"
#include "platform/provider/drivers/declared_type.h"
#include "platform/provider/drivers/odbc/odbc_connection.h"
#include "platform/provider/drivers/odbc/odbc_row_blocks.h"

#include <algorithm>
#include <array>

namespace {

constexpr SQLSMALLINT kLongestName = 512;
// Counted in elements, not bytes: for UTF-16 text the chunk takes 8192 bytes.
constexpr std::size_t kChunkSize = 4096;
constexpr std::size_t kAsciiChunkSize = 1 << 16;

// A type not listed falls through to text, so an unfamiliar column is still readable. SQL_BIT
// becomes a boolean, which IsIntegerType leaves out, so it is read as text too.
DBTYPE TypeOf(SQLLEN sqlType)
{
    switch (sqlType) {
    case SQL_BIT:
        return DBTYPE_BOOL;
    case SQL_TINYINT:
    case SQL_SMALLINT:
        return DBTYPE_I2;
    case SQL_INTEGER:
        return DBTYPE_I4;
    case SQL_BIGINT:
        return DBTYPE_I8;
    case SQL_REAL:
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return DBTYPE_R8;
    case SQL_NUMERIC:
    case SQL_DECIMAL:
        return DBTYPE_NUMERIC;
    case SQL_BINARY:
    case SQL_VARBINARY:
    case SQL_LONGVARBINARY:
        return DBTYPE_BYTES;
    case SQL_TYPE_DATE:
        return DBTYPE_DBDATE;
    case SQL_TYPE_TIME:
        return DBTYPE_DBTIME;
    case SQL_TYPE_TIMESTAMP:
        return DBTYPE_DBTIMESTAMP;
    case SQL_GUID:
        return DBTYPE_GUID;
    default:
        return DBTYPE_WSTR;
    }
}

// What a parameter points to while its statement executes.
struct BoundParameter {
    CString text;
    std::string utf8;
    // The driver reads this through a pointer when the statement executes, not when it is bound.
    // It holds a count of bytes, or SQL_NULL_DATA.
    SQLLEN length = 0;
};

// Binding only stores pointers, so both the value and `bound` must stay where they are until the
// execution is over.
SQLRETURN Bind(SQLHSTMT statement, SQLUSMALLINT number, const QorValue& value, bool inUtf8, BoundParameter& bound)
{
    const auto* bytes = std::get_if<QorBytes>(&value);
    if (!bytes) // every digit of an approximate number, however its database prints it
        bound.text = std::holds_alternative<QorReal>(value) ? QorShortestText(value) : QorValueText(value);
    // Bytes leave the text empty, so zeros among them pass this check.
    if (bound.text.find(u'\0') != CString::npos)
        throw DbError(DB_E_INTEGRITYVIOLATION, "22021", u"A text for this database cannot hold a NUL character.");
    if (bytes || QorIsNull(value)) {
        const std::size_t size = bytes ? bytes->size() : 0;
        bound.length = QorIsNull(value) ? SQL_NULL_DATA : static_cast<SQLLEN>(size);
        // An empty vector may have a null data pointer, so empty bytes point at the empty text
        // instead.
        SQLPOINTER data = OdbcText(bound.text);
        if (bytes && !bytes->empty())
            data = const_cast<std::uint8_t*>(bytes->data());
        // The declared size is at least 1, even for NULL and empty values, since drivers may
        // refuse a size of zero. The true length travels in `bound.length`.
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, bytes ? SQL_C_BINARY : SQL_C_WCHAR,
                                bytes ? SQL_VARBINARY : SQL_WVARCHAR, std::max<SQLULEN>(size, 1), 0, data,
                                static_cast<SQLLEN>(size), &bound.length);
    }
    if (inUtf8) {
        bound.utf8 = ToUtf8(bound.text);
        // Size and length both count UTF-8 bytes here: a lone é gives 2 for each.
        bound.length = std::ssize(bound.utf8);
        return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR,
                                std::max<SQLULEN>(bound.utf8.size(), 1), 0, bound.utf8.data(), bound.length,
                                &bound.length);
    }
    // The length is in bytes but the declared size in UTF-16 units: "abc" gives 6 and 3.
    bound.length = static_cast<SQLLEN>(bound.text.size() * sizeof(char16_t));
    return SQLBindParameter(statement, number, SQL_PARAM_INPUT, SQL_C_WCHAR, SQL_WVARCHAR,
                            std::max<SQLULEN>(bound.text.size(), 1), 0, OdbcText(bound.text), bound.length,
                            &bound.length);
}

template <class Container>
QorValue Held(std::optional<Container> value)
{
    return value ? QorValue(std::move(*value)) : QorValue();
}

} // namespace

bool IsIntegerType(DBTYPE type)
{
    return type == DBTYPE_I2 || type == DBTYPE_I4 || type == DBTYPE_I8;
}

// Only a reference to the connection is kept, so it must outlive the statement. The SQL does not
// reach the driver before it is prepared or executed.
OdbcStatement::OdbcStatement(OdbcConnection& connection, CStringView sql)
    : m_connection(connection), m_handle(SQL_HANDLE_STMT, connection.Handle()), m_sql(sql)
{
}

OdbcStatement::~OdbcStatement()
{
    // SQLDisconnect frees the statements of its connection as well, so after it this handle must
    // not be freed a second time.
    if (m_connection.IsDisconnected())
        m_handle.Abandon();
}

SQLRETURN OdbcStatement::Check(SQLRETURN result) const
{
    return m_connection.Check(result, m_handle);
}

// A driver that counts UTF-16 wrong reads a statement past its end, by as much as twice its length again, so it gets
// the statement with that much room of zeros behind it.
SQLRETURN OdbcStatement::PassStatement(Pass pass)
{
    constexpr std::size_t kRoomFactor = 3;
    CString room;
    const CString* sql = &m_sql;
    if (m_connection.TakesUtf8()) {
        room = m_sql;
        room.resize(m_sql.size() * kRoomFactor + 1, u'\0');
        sql = &room;
    }
    // The driver is told the length without the room: a statement of 100 units sits in a buffer of
    // 301, and 100 is passed.
    const auto length = static_cast<SQLINTEGER>(m_sql.size());
    return pass == Pass::Prepare ? SQLPrepareW(m_handle.Get(), OdbcText(*sql), length)
                                 : SQLExecDirectW(m_handle.Get(), OdbcText(*sql), length);
}

void OdbcStatement::EnsurePrepared()
{
    if (!m_prepared)
        Check(PassStatement(Pass::Prepare));
    // Set only after Check has let the result through, so a failed preparation is tried again on
    // the next call.
    m_prepared = true;
}

SQLUSMALLINT OdbcStatement::ColumnCount() const
{
    SQLSMALLINT count = 0;
    Check(SQLNumResultCols(m_handle.Get(), &count));
    return count;
}

DBCOLUMNINFO OdbcStatement::DescribeColumn(SQLUSMALLINT number) const
{
    const CString name(kLongestName, u'\0');
    const CString typeName(kLongestName, u'\0');
    SQLSMALLINT sqlType = 0;
    SQLULEN size = 0;
    SQLSMALLINT scale = 0;
    SQLSMALLINT unused = 0;
    Check(SQLDescribeColW(m_handle.Get(), number, OdbcText(name), kLongestName, &unused, &sqlType, &size, &scale,
                          &unused));
    Check(SQLColAttributeW(m_handle.Get(), number, SQL_DESC_TYPE_NAME, OdbcText(typeName), kLongestName, &unused,
                           nullptr));

    // The buffer is 512 units long whatever the name, so c_str() cuts it at the first zero.
    // Nullability is not taken from the driver: each column starts out as nullable.
    DBCOLUMNINFO column{name.c_str(), number, DBCOLUMNFLAGS_ISNULLABLE};
    ApplyType(TypeOf(sqlType), column);
    if (column.wType == DBTYPE_NUMERIC) {
        column.bPrecision = static_cast<int>(size);
        column.bScale = scale;
    } else if (column.wType == DBTYPE_WSTR && size > 0 && size < kQorUnboundedLength) {
        column.ulColumnSize = size;
        if (sqlType == SQL_CHAR || sqlType == SQL_WCHAR)
            column.dwFlags |= DBCOLUMNFLAGS_ISFIXEDLENGTH;
    }
    // Comes last, so that the connection can overrule by type name what the driver reported.
    m_connection.CorrectColumn(typeName.c_str(), column);
    return column;
}

StatementInfo OdbcStatement::Describe()
{
    EnsurePrepared();
    StatementInfo info;
    for (SQLUSMALLINT number = 1, count = ColumnCount(); number <= count; ++number)
        info.columns.push_back(DescribeColumn(number));
    SQLSMALLINT parameterCount = 0;
    Check(SQLNumParams(m_handle.Get(), &parameterCount));
    // Parameters get only their place, counted from 1; their types stay unknown.
    while (std::ssize(info.parameters) < parameterCount)
        info.parameters.push_back({.iOrdinal = info.parameters.size() + 1});
    return info;
}

// Parameters need a prepared statement. Without them an unprepared text is executed directly,
// which spares a separate preparation, while one that Describe has prepared is reused.
void OdbcStatement::Execute(std::span<const QorValue> parameters)
{
    if (!parameters.empty())
        EnsurePrepared();
    // Sized once and not grown afterwards: a reallocation would move the buffers that the driver
    // already points to.
    std::vector<BoundParameter> bound(parameters.size());
    for (std::size_t i = 0; i < parameters.size(); ++i)
        Check(
            Bind(m_handle.Get(), static_cast<SQLUSMALLINT>(i + 1), parameters[i], m_connection.TakesUtf8(), bound[i]));
    Check(m_prepared ? SQLExecute(m_handle.Get()) : PassStatement(Pass::Execute));
}

std::int64_t OdbcStatement::Run(std::span<const QorValue> parameters, const RowHandler& onRow)
{
    // Closes the cursor even when a handler throws. SQL_CLOSE keeps the preparation, so the
    // statement can run again.
    const ScopeGuard close([this] { SQLFreeStmt(m_handle.Get(), SQL_CLOSE); });
    m_connection.Interruptibly(m_handle.Get(), [&] { Execute(parameters); });
    SQLLEN rowsAffected = 0;
    SQLRowCount(m_handle.Get(), &rowsAffected);
    ReadRows(onRow);
    // Drivers answer -1 where they know no count, which becomes 0. The PostgreSQL cursors compare
    // this number with their block size to find the end.
    return std::max<SQLLEN>(rowsAffected, 0);
}

bool OdbcStatement::RunAscii(std::span<const QorValue> parameters, const std::function<void(std::string_view)>& onPiece)
{
    const ScopeGuard close([this] { SQLFreeStmt(m_handle.Get(), SQL_CLOSE); });
    m_connection.Interruptibly(m_handle.Get(), [&] { Execute(parameters); });
    if (Check(SQLFetch(m_handle.Get())) == SQL_NO_DATA)
        return false;
    std::vector<char> chunk(kAsciiChunkSize); // and a terminator
    const std::size_t capacity = chunk.size() - 1;
    SQLLEN bytesLeft = 0;
    while (Check(SQLGetData(m_handle.Get(), 1, SQL_C_CHAR, chunk.data(), std::ssize(chunk), &bytesLeft)) !=
           SQL_NO_DATA) {
        if (bytesLeft == SQL_NULL_DATA)
            return false;
        // The driver reports what was left before the call. For 100000 bytes the first call says
        // 100000 and hands over 65535, and the second says 34465, which fits and is the last.
        const bool last = bytesLeft != SQL_NO_TOTAL && static_cast<std::size_t>(bytesLeft) <= capacity;
        onPiece({chunk.data(), last ? static_cast<std::size_t>(bytesLeft) : capacity});
        if (last)
            break;
    }
    return true;
}

void OdbcStatement::RunControl()
{
    Execute({});
}

std::vector<DbRow> OdbcStatement::RunCatalog(const std::function<SQLRETURN(SQLHSTMT)>& call)
{
    Check(call(m_handle.Get()));
    std::vector<DbRow> rows;
    // The row is copied, because ReadRows may fill the same object again for the next one.
    ReadRows([&rows](DbRow& row) { rows.push_back(row); });
    return rows;
}

void OdbcStatement::ReadRows(const RowHandler& onRow)
{
    std::vector<DBTYPE> types;
    for (SQLUSMALLINT number = 1, count = ColumnCount(); number <= count; ++number) {
        SQLLEN sqlType = 0;
        Check(SQLColAttributeW(m_handle.Get(), number, SQL_DESC_CONCISE_TYPE, nullptr, 0, nullptr, &sqlType));
        types.push_back(TypeOf(sqlType));
    }
    // A statement without columns has no cursor, and fetching from it would be an error.
    if (types.empty())
        return;
    const auto check = [this](SQLRETURN result) { return Check(result); };
    const auto readWhole = [this](SQLUSMALLINT number, DBTYPE type) { return ReadValue(number, type); };
    if (ReadRowBlocks(m_handle.Get(), types, m_connection.ReadsAgainInBlocks(), check, readWhole, onRow))
        return;

    DbRow row;
    while (Check(SQLFetch(m_handle.Get())) != SQL_NO_DATA) {
        // The handler may have moved the values out, so the row is brought back to its full width
        // each time.
        row.resize(types.size());
        // Columns are read in rising order, the only order that some drivers allow for SQLGetData.
        for (std::size_t i = 0; i < types.size(); ++i)
            row[i] = ReadValue(static_cast<SQLUSMALLINT>(i + 1), types[i]);
        onRow(row);
    }
}

QorValue OdbcStatement::ReadValue(SQLUSMALLINT number, DBTYPE type)
{
    if (type == DBTYPE_BYTES)
        return Held(ReadWhole<QorBytes>(number, SQL_C_BINARY, 0));
    if (!IsIntegerType(type) && m_connection.TakesUtf8()) {
        // Converted only once it is whole, since a chunk may end in the middle of a UTF-8
        // character.
        const auto text = ReadWhole<std::string>(number, SQL_C_CHAR, 1);
        return text ? QorValue(FromUtf8(*text)) : QorValue();
    }
    if (!IsIntegerType(type))
        return Held(ReadWhole<CString>(number, SQL_C_WCHAR, 1));

    std::int64_t integer = 0;
    SQLLEN length = 0;
    Check(SQLGetData(m_handle.Get(), number, SQL_C_SBIGINT, &integer, sizeof integer, &length));
    return length == SQL_NULL_DATA ? QorValue() : QorValue(integer);
}

// Nothing for NULL.
template <class Container>
std::optional<Container> OdbcStatement::ReadWhole(SQLUSMALLINT number, SQLSMALLINT cType, std::size_t terminatorSize)
{
    std::array<typename Container::value_type, kChunkSize> chunk;
    const std::size_t capacity = chunk.size() - terminatorSize;
    Container whole;
    SQLLEN bytesLeft = 0;
    while (Check(SQLGetData(m_handle.Get(), number, cType, chunk.data(), sizeof chunk, &bytesLeft)) != SQL_NO_DATA) {
        if (bytesLeft == SQL_NULL_DATA)
            return std::nullopt;
        // An unknown total counts as more than fits, so reading goes on. A text of 10000 UTF-16
        // units reports 10000, 5905 and then 1810 left, taking 4095, 4095 and 1810.
        const std::size_t left = bytesLeft == SQL_NO_TOTAL ? chunk.size() + 1 : bytesLeft / sizeof chunk[0];
        // A text that fits must have its terminator right at the reported length; anything else
        // there means that the count was short. The first test also keeps the index within the
        // chunk.
        if (left <= capacity && terminatorSize > 0 && chunk[left] != 0)
            throw DbError(E_FAIL, "HY000", kMiscountedText);
        whole.insert(whole.end(), chunk.data(), chunk.data() + std::min(left, capacity));
        if (left <= capacity)
            break;
    }
    return whole;
}
