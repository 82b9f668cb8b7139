#pragma once

#include "platform/provider/drivers/driver.h"
#include "platform/provider/drivers/odbc/odbc_handle.h"

class OdbcConnection;

// Why a value was not read, when the driver gave a length shorter than the text it handed over.
inline constexpr CStringView kMiscountedText =
    u"The ODBC driver gave a text with a length shorter than the text, so it was not read. Try another version of "
    u"the driver.";

// The types that are read as 64-bit integers.
bool IsIntegerType(DBTYPE type);

// Integers and bytes are read as such and all else as text, which loses no digit, many rows to a call where the
// driver can.
// Parameters other than bytes are sent as text, for the server to read as the type it needs. A text that the driver
// hands over with a length shorter than the text is a failure, never a shorter text.
class OdbcStatement final : public DriverStatement {
public:
    OdbcStatement(OdbcConnection& connection, CStringView sql);
    ~OdbcStatement() override;

    StatementInfo Describe() override;
    std::int64_t Run(std::span<const QorValue> parameters, const RowHandler& onRow) override;

    // For a query of one row and one column whose text is ASCII alone: hands the text over in pieces, as it comes.
    // Answers false where there is no row, or the value is NULL.
    bool RunAscii(std::span<const QorValue> parameters, const std::function<void(std::string_view)>& onPiece);
    // Runs the statement without letting it be interrupted.
    void RunControl();
    // Calls one of ODBC's catalog functions on the handle, in place of SQL.
    std::vector<DbRow> RunCatalog(const std::function<SQLRETURN(SQLHSTMT)>& call);

private:
    SQLRETURN Check(SQLRETURN result) const;
    enum class Pass { Prepare, Execute };
    SQLRETURN PassStatement(Pass pass);
    void EnsurePrepared();
    void Execute(std::span<const QorValue> parameters);
    SQLUSMALLINT ColumnCount() const;
    DBCOLUMNINFO DescribeColumn(SQLUSMALLINT number) const;

    void ReadRows(const RowHandler& onRow);
    QorValue ReadValue(SQLUSMALLINT number, DBTYPE type);
    template <class Container>
    std::optional<Container> ReadWhole(SQLUSMALLINT number, SQLSMALLINT cType, std::size_t terminatorSize);

    OdbcConnection& m_connection;
    OdbcHandle m_handle;
    CString m_sql;
    bool m_prepared = false;
};
