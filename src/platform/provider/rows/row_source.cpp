/*
 * Keeps the rows that are deleted, to translate between row numbers, which stay fixed, and
 * positions, which count only the rows that remain; and serves a result from a spool. Size fills
 * that spool, so it has to be called before Value, which only reads from it.
 */
#include "platform/provider/rows/row_source.h"

#include "platform/provider/rows/memory_budget.h"

#include <algorithm>

bool DeletedRows::Contains(HROW row) const
{
    return std::ranges::binary_search(m_lower, row) || std::ranges::binary_search(m_upper, row, std::greater());
}

void DeletedRows::Add(HROW row)
{
    // Leaves everything in m_lower below the row and everything in m_upper above it. The row must
    // not be in either yet, or it would count twice.
    for (; !m_lower.empty() && m_lower.back() > row; m_lower.pop_back())
        m_upper.push_back(m_lower.back());
    for (; !m_upper.empty() && m_upper.back() < row; m_upper.pop_back())
        m_lower.push_back(m_upper.back());
    m_lower.push_back(row);
}

HROW DeletedRows::RowAt(std::size_t position) const
{
    // A deleted row lies before the wanted one when at most `position` remaining rows lie before it.
    std::size_t before = 0;
    for (std::size_t end = Count(); before < end;) {
        const std::size_t index = before + (end - before) / 2;
        // Both lists are searched as one ascending list, so m_upper is indexed from its back. With
        // rows 2 and 3 deleted, position 2 tests 3 - 1 = 2 remaining rows, so both lie before it
        // and the answer is row 4.
        const HROW deleted = index < m_lower.size() ? m_lower[index] : m_upper[Count() - 1 - index];
        if (deleted - index <= position)
            before = index + 1;
        else
            end = index;
    }
    return position + before;
}

std::size_t DeletedRows::PositionOf(HROW row) const
{
    const auto lower = std::ranges::lower_bound(m_lower, row);
    const auto upper = std::ranges::lower_bound(m_upper, row, std::greater());
    return row - static_cast<std::size_t>(lower - m_lower.begin()) - static_cast<std::size_t>(m_upper.end() - upper);
}

SpooledRows::SpooledRows(std::size_t columnCount, Producer produce)
    : m_columnCount(columnCount), m_produce(std::move(produce))
{
}

std::size_t SpooledRows::Size()
{
    if (m_produce) {
        Spool spool;
        const MemoryBudget budget;
        std::uint64_t counted = 0; // once the rows outgrow the memory, the rest are only counted, for the refusal
        m_produce([&](const DbRow& row) {
            if (row.size() != m_columnCount)
                throw DbError(E_FAIL, "HY000", u"The table's columns have changed. Open it again.");
            if (counted == 0 && budget.Fits((spool.Size() + 1) * Spool::kBytesPerRow)) {
                spool.Append(row);
                return;
            }
            if (counted == 0) {
                // The row at hand is not in the spool; it is counted below, so `counted` leaves 0
                // even where not one row fits.
                counted = spool.Size();
                spool = {};
            }
            ++counted;
        });
        if (counted > 0)
            budget.Refuse(counted, Spool::kBytesPerRow);
        m_spool = std::move(spool);
        // Dropped only after a full read, so that one that threw is run again by the next call.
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
