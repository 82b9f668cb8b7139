/*
 * Fetches a result in blocks of rows into bound column buffers and hands the rows to a handler one
 * at a time. ReadRowBlocks sizes a ColumnBuffer for each column, derives the number of rows from
 * their total width, binds them, and then loops over SQLFetch. A value that did not fit its buffer
 * is read again through readWhole, after the cursor is placed on its row. The bindings are undone
 * on every way out.
 */
#include "platform/provider/drivers/odbc/odbc_row_blocks.h"

#include "platform/base/scope_guard.h"
#include "platform/provider/drivers/odbc/odbc_handle.h"
#include "platform/provider/drivers/odbc/odbc_statement.h"

#include <algorithm>

namespace {

// The buffers of a block take about this much, and a block holds at most so many rows.
constexpr std::size_t kBlockBytes = std::size_t{1} << 20;
constexpr std::size_t kMostRowsInBlock = 1024;
// A text or bytes column declared at most so wide gets a buffer of its width; any other, one of the usual width.
// Numbers, dates and times come as short texts.
constexpr SQLLEN kWidestDeclared = 256;
constexpr SQLLEN kUsualWidth = 128;
constexpr SQLLEN kFigureWidth = 64;

// True for numbers that are not integers, and for dates and times too, since these are fetched as
// characters.
bool IsText(DBTYPE type)
{
    return type != DBTYPE_BYTES && !IsIntegerType(type);
}

// A bound buffer of a column, for every row of a block.
class ColumnBuffer {
public:
    ColumnBuffer(SQLHSTMT statement, SQLUSMALLINT number, DBTYPE type) : m_type(type)
    {
        SQLLEN declared = 0;
        SQLColAttributeW(statement, number, SQL_DESC_LENGTH, nullptr, 0, nullptr, &declared);
        // A text declared as 100 characters gets (100 + 1) * 2 = 202 bytes, the extra one being
        // for the terminator. One declared as 5000, or with no length, gets (128 + 1) * 2 = 258,
        // and its longer values are read again.
        const SQLLEN units = declared > 0 && declared <= kWidestDeclared ? declared : kUsualWidth;
        if (IsIntegerType(type))
            m_width = sizeof(std::int64_t);
        else if (type == DBTYPE_BYTES)
            m_width = units;
        else
            m_width = static_cast<SQLLEN>(sizeof(char16_t)) * ((type == DBTYPE_WSTR ? units : kFigureWidth) + 1);
    }

    SQLLEN Width() const { return m_width; }

    SQLRETURN Bind(SQLHSTMT statement, SQLUSMALLINT number, std::size_t rows)
    {
        // Whole 64-bit words keep every row's integer aligned.
        const auto bytes = static_cast<std::size_t>(m_width) * rows;
        // Rounds up to whole words: 3 rows of 5 bytes are 15 bytes, so 2 words. The driver keeps
        // the addresses of both vectors, so neither may be resized while the column is bound.
        m_data.assign((bytes + sizeof(std::int64_t) - 1) / sizeof(std::int64_t), 0);
        m_lengths.assign(rows, 0);
        const SQLSMALLINT cType = IsIntegerType(m_type)    ? SQL_C_SBIGINT
                                  : m_type == DBTYPE_BYTES ? SQL_C_BINARY
                                                           : SQL_C_WCHAR;
        return SQLBindCol(statement, number, cType, m_data.data(), m_width, m_lengths.data());
    }

    // False where the value of that row did not fit its buffer.
    bool Fits(std::size_t row) const
    {
        const SQLLEN length = m_lengths[row];
        if (length == SQL_NULL_DATA)
            return true;
        // The driver's length leaves out the terminator, yet the buffer must hold it: 202 bytes
        // have room for 200 of text. SQL_NO_TOTAL means that the driver cut the value without
        // knowing its full length.
        const SQLLEN room = IsText(m_type) ? m_width - static_cast<SQLLEN>(sizeof(char16_t)) : m_width;
        return length != SQL_NO_TOTAL && length <= room;
    }

    // Call only where Fits is true; otherwise the length may point past this row's part of the
    // buffer.
    QorValue Value(std::size_t row) const
    {
        const SQLLEN length = m_lengths[row];
        if (length == SQL_NULL_DATA)
            return {};
        const auto* start = reinterpret_cast<const std::uint8_t*>(m_data.data()) + row * m_width;
        if (IsIntegerType(m_type))
            return *reinterpret_cast<const std::int64_t*>(start);
        if (m_type == DBTYPE_BYTES)
            return QorBytes(start, start + length);
        const auto* text = reinterpret_cast<const char16_t*>(start);
        const std::size_t units = static_cast<std::size_t>(length) / sizeof(char16_t);
        if (text[units] != 0) // the terminator is not where the length says
            throw DbError(E_FAIL, "HY000", kMiscountedText);
        return CString(text, units);
    }

private:
    DBTYPE m_type;
    SQLLEN m_width = 0; // bytes for one row's value
    std::vector<std::int64_t> m_data;
    std::vector<SQLLEN> m_lengths;
};

} // namespace

bool ReadRowBlocks(SQLHSTMT statement, std::span<const DBTYPE> types, bool readsAgain, const OdbcChecker& check,
                   const OdbcValueReader& readWhole, const RowHandler& onRow)
{
    // An integer always fits its 8 bytes, so a result of integers alone needs no second reading.
    // Otherwise false comes back before the statement is touched, and the caller can still read it
    // in another way.
    if (!readsAgain && !std::ranges::all_of(types, IsIntegerType))
        return false;

    std::vector<ColumnBuffer> columns;
    SQLLEN rowBytes = 0;
    for (std::size_t i = 0; i < types.size(); ++i) {
        columns.emplace_back(statement, static_cast<SQLUSMALLINT>(i + 1), types[i]);
        rowBytes += columns.back().Width();
    }
    // Ten columns of 258 bytes make 2580 a row, so a block holds 406 rows. One integer column
    // would allow 131072, which is cut to 1024. A row wider than the whole block still gets one.
    const std::size_t rows =
        std::clamp<std::size_t>(kBlockBytes / static_cast<std::size_t>(rowBytes), 1, kMostRowsInBlock);
    std::vector<SQLUSMALLINT> statuses(rows, SQL_ROW_NOROW);
    SQLULEN fetched = 0;
    // Declared after the buffers, statuses and counter, so it runs before they are destroyed, also
    // when a check or the handler throws. Otherwise the statement would keep pointers to freed
    // memory.
    const ScopeGuard unbind([statement] {
        SQLFreeStmt(statement, SQL_UNBIND);
        SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, nullptr, 0);
        SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, nullptr, 0);
        SQLSetStmtAttrW(statement, SQL_ATTR_ROW_ARRAY_SIZE, OdbcNumber(1), 0);
    });
    check(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_ARRAY_SIZE, OdbcNumber(rows), 0));
    check(SQLSetStmtAttrW(statement, SQL_ATTR_ROWS_FETCHED_PTR, &fetched, 0));
    check(SQLSetStmtAttrW(statement, SQL_ATTR_ROW_STATUS_PTR, statuses.data(), 0));
    for (std::size_t i = 0; i < columns.size(); ++i)
        check(columns[i].Bind(statement, static_cast<SQLUSMALLINT>(i + 1), rows));

    DbRow row;
    while (check(SQLFetch(statement)) != SQL_NO_DATA) {
        for (std::size_t r = 0; r < fetched; ++r) {
            // The fetch as a whole can succeed with one bad row, so a failure is passed to check
            // by hand to raise the diagnostics.
            if (statuses[r] == SQL_ROW_ERROR)
                check(SQL_ERROR);
            if (statuses[r] == SQL_ROW_NOROW)
                continue;
            bool positioned = false;
            // Restores the full width for each row, whatever the handler did with the last one.
            row.resize(columns.size());
            for (std::size_t i = 0; i < columns.size(); ++i) {
                if (columns[i].Fits(r)) {
                    row[i] = columns[i].Value(r);
                    continue;
                }
                // Positioning is done once per row, and only for a row with a value that did not
                // fit. SQLSetPos counts rows from 1 within the block.
                if (!std::exchange(positioned, true))
                    check(SQLSetPos(statement, static_cast<SQLSETPOSIROW>(r + 1), SQL_POSITION, SQL_LOCK_NO_CHANGE));
                row[i] = readWhole(static_cast<SQLUSMALLINT>(i + 1), types[i]);
            }
            onRow(row);
        }
    }
    return true;
}
