/*
 * Holds a set of rows as ranges, in a map from the first row of each to its last, with the number
 * of rows in m_count. Ranges neither overlap nor touch: Add clears its stretch through Remove and
 * then joins the neighbours, and CloseGaps rebuilds the set through Add.
 */
#include "platform/grid/row_set.h"

#include <algorithm>

namespace {

// A set may reach from one end of int to the other.
std::int64_t Length(int first, int last)
{
    return std::int64_t{last} - first + 1;
}

} // namespace

bool RowSet::Contains(int row) const
{
    // Only the last range that starts at or before the row can hold it.
    const auto after = m_ranges.upper_bound(row);
    return after != m_ranges.begin() && row <= std::prev(after)->second;
}

std::vector<int> RowSet::Rows(int skip, int limit) const
{
    std::vector<int> rows;
    for (const auto& [first, last] : m_ranges) {
        // Skipping 6 rows of 0-4 and 10-14 uses up the first range and starts at 11.
        const auto skipped = std::min<std::int64_t>(skip, Length(first, last));
        skip -= static_cast<int>(skipped);
        // The 64-bit counter can pass the largest int, where an int would overflow.
        for (std::int64_t row = first + skipped; row <= last; ++row) {
            if (std::ssize(rows) == limit)
                return rows;
            rows.push_back(static_cast<int>(row));
        }
    }
    return rows;
}

void RowSet::Add(int first, int last)
{
    if (first > last)
        return;
    // Rows already in the set would otherwise be counted twice.
    Remove(first, last);
    m_count += Length(first, last);
    // Adding 4-6 between 1-3 and 7-9 leaves the single range 1-9. The limits are tested first so
    // that last + 1 and first - 1 cannot overflow.
    if (const auto below = last < kLastRow ? m_ranges.find(last + 1) : m_ranges.end(); below != m_ranges.end()) {
        last = below->second;
        m_ranges.erase(below);
    }
    const auto next = m_ranges.lower_bound(first);
    if (next != m_ranges.begin() && first > kFirstRow && std::prev(next)->second == first - 1)
        std::prev(next)->second = last;
    else
        m_ranges.emplace_hint(next, first, last);
}

void RowSet::Remove(int first, int last)
{
    auto range = m_ranges.upper_bound(first);
    // A range that starts earlier can still reach into the removed rows.
    if (range != m_ranges.begin() && std::prev(range)->second >= first)
        --range;
    while (first <= last && range != m_ranges.end() && range->first <= last) {
        const auto [from, to] = *range;
        range = m_ranges.erase(range);
        m_count -= Length(std::max(from, first), std::min(to, last));
        // Removing 4-5 from 1-9 puts back 1-3 and 6-9.
        if (from < first)
            m_ranges.emplace(from, first - 1);
        if (to > last)
            m_ranges.emplace(last + 1, to);
    }
}

void RowSet::CloseGaps(const std::vector<int>& deletedRows)
{
    // How many deleted rows lie before the row.
    const auto deletedBefore = [&](int row) {
        return static_cast<int>(std::ranges::lower_bound(deletedRows, row) - deletedRows.begin());
    };
    RowSet rest;
    for (const auto& [first, last] : m_ranges) {
        const int deletedThrough = static_cast<int>(std::ranges::upper_bound(deletedRows, last) - deletedRows.begin());
        // With rows 2 and 6 deleted, 5-9 becomes 4-7. A range deleted entirely ends before it
        // starts, and Add ignores it. The deleted rows must be in ascending order.
        rest.Add(first - deletedBefore(first), last - deletedThrough);
    }
    *this = std::move(rest);
}
