#pragma once

#include "platform/provider/drivers/driver.h"

class CQorNode;

// A query whose rows are the rows of one table, and the SQL that reads and writes them by key.
// Every statement takes its values first and its keys after them.
class TableQuery {
public:
    // Nothing for any other query. `described` are the query's result columns.
    static std::optional<TableQuery> Of(CStringView sql, const std::vector<DBCOLUMNINFO>& described,
                                        DriverConnection& driver);

    // The described columns, with what the table says about them.
    const std::vector<DBCOLUMNINFO>& Columns() const { return m_columns; }
    // Null for an expression.
    const TableColumn* SourceOf(std::size_t column) const;
    // Long values are left out of pages and read one at a time.
    bool IsLong(std::size_t column) const;

    // Nothing below may be asked of a table without a key.
    std::size_t KeySize() const { return m_table.key.size(); }
    bool IsKey(const TableColumn& column) const;

    // Gives the keys of all rows, in order. It has the query's own parameters.
    const CString& KeysSql() const { return m_keysSql; }
    // Gives the key and then the columns of all rows, in the order of KeysSql, with the same parameters.
    const CString& RowsSql() const { return m_rowsSql; }
    // Gives the key and then the columns of `rowCount` rows, in any order.
    CString PageSql(std::size_t rowCount) const;
    // The column's values in SQL, for a condition of FilterSql: nothing unless the column is a table column and the
    // query's parameters all lie in its WHERE.
    std::optional<CString> FilterValue(std::size_t column) const;
    // Gives the keys of rows, in any order, among which are all of the query's rows that meet the condition. It has
    // the query's own parameters and then the condition's.
    CString FilterSql(CStringView condition) const;
    CString ValueSql(std::size_t column) const;
    // With `returnKey` the update gives the row's new key, where the database can (ReturnsUpdatedKey). The insert
    // always does.
    CString UpdateSql(std::span<const TableColumn* const> columns, bool returnKey) const;
    bool ReturnsUpdatedKey() const { return m_dialect.updateReturning; }
    // Elsewhere the new key is found by KeySql, given what KeyAfter answers: the key once those values are written
    // into a row with that key. The database gives it back in its own form, as text written into a number column.
    CString KeySql() const;
    DbRow KeyAfter(std::span<const TableColumn* const> columns, std::span<const QorValue> values,
                   std::span<const QorValue> key) const;
    CString InsertSql(std::span<const TableColumn* const> columns) const;
    CString DeleteSql() const;
    // Gives the row with the key as a page does, and then the whole values of those long columns; and keeps others
    // from changing the row until the transaction ends.
    CString RowToWriteSql(std::span<const std::size_t> longColumns) const;

private:
    struct Item {
        CString sql;
        std::optional<std::size_t> source; // among the table's columns
    };

    void AddItem(const CQorNode& value, const DriverConnection& driver);
    void DescribeColumns(const std::vector<DBCOLUMNINFO>& described, bool writable);
    CString KeyList() const;
    // What a page reads of the column: of a long value only whether it is NULL.
    CString PageItem(std::size_t column) const;
    CString KeyCondition() const;

    SqlDialect m_dialect;
    TableInfo m_table;
    CString m_from; // the table under the name by which the query knows it
    std::vector<Item> m_items;
    std::vector<DBCOLUMNINFO> m_columns;
    CString m_keysSql;
    CString m_rowsSql;
    CString m_filterSql; // up to the condition; empty where there can be none
};
