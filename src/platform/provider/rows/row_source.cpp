#include "platform/provider/rows/row_source.h"

#include <algorithm>

bool DeletedRows::Contains(HROW row) const
{
    return std::ranges::binary_search(m_rows, row);
}

void DeletedRows::Add(HROW row)
{
    m_rows.insert(std::ranges::lower_bound(m_rows, row), row);
}

HROW DeletedRows::RowAt(std::size_t position) const
{
    // A deleted row lies before the wanted one when at most `position` remaining rows lie before it.
    const auto liesBefore = [&](const HROW& deleted) { return deleted - (&deleted - m_rows.data()) <= position; };
    return position + (std::ranges::partition_point(m_rows, liesBefore) - m_rows.begin());
}

SpooledRows::SpooledRows(std::size_t columnCount, Producer produce)
    : m_columnCount(columnCount), m_produce(std::move(produce))
{
}

std::size_t SpooledRows::Size()
{
    if (m_produce) {
        Spool spool;
        m_produce([&](const DbRow& row) {
            if (row.size() != m_columnCount)
                throw DbError(E_FAIL, "HY000", u"The table's columns have changed. Open it again.");
            spool.Append(row);
        });
        m_spool = std::move(spool);
        m_produce = nullptr;
    }
    return m_spool.Size();
}

const QorValue& SpooledRows::Value(HROW row, std::size_t column)
{
    if (m_current != row) {
        m_spool.Read(row, m_currentValues);
        m_current = row;
    }
    return m_currentValues[column];
}
