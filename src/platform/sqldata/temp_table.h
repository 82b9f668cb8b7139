#pragma once

#include "platform/sqldata/row.h"

// A table in memory, for sets of keys. Its values have the types of its columns.
class CQorTempTable {
public:
    explicit CQorTempTable(CQorRow columns) : m_current(std::move(columns)) {}

    // Adds the row's values. False, and no row, when their number differs or one does not fit its column.
    bool Insert(const CQorRow& row);

    // Each different row once, in order of first appearance. Nulls count as equal.
    CQorTempTable Distinct() const;

    std::size_t RowCount() const { return m_rows.size(); }

    // Each is false when there is no such row.
    bool First();
    bool Next();
    // The row that First or Next moved to, until the next Insert.
    const CQorRow& Current() const { return m_current; }

private:
    bool MoveTo(std::size_t position);

    CQorRow m_current;
    std::vector<std::vector<QorValue>> m_rows;
    std::size_t m_position = 0;
};
