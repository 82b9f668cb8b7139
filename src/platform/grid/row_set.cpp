#include "platform/grid/row_set.h"

#include <algorithm>

bool RowSet::Contains(int row) const
{
    const auto after = m_ranges.upper_bound(row);
    return after != m_ranges.begin() && row <= std::prev(after)->second;
}

std::vector<int> RowSet::Rows(int skip, int limit) const
{
    std::vector<int> rows;
    for (const auto& [first, last] : m_ranges) {
        const int skipped = std::min(skip, last - first + 1);
        skip -= skipped;
        for (int row = first + skipped; row <= last; ++row) {
            if (std::ssize(rows) == limit)
                return rows;
            rows.push_back(row);
        }
    }
    return rows;
}

void RowSet::Add(int first, int last)
{
    if (first > last)
        return;
    Remove(first, last);
    m_count += last - first + 1;
    if (const auto below = m_ranges.find(last + 1); below != m_ranges.end()) {
        last = below->second;
        m_ranges.erase(below);
    }
    const auto next = m_ranges.lower_bound(first);
    if (next != m_ranges.begin() && std::prev(next)->second == first - 1)
        std::prev(next)->second = last;
    else
        m_ranges.emplace_hint(next, first, last);
}

void RowSet::Remove(int first, int last)
{
    auto range = m_ranges.upper_bound(first);
    if (range != m_ranges.begin() && std::prev(range)->second >= first)
        --range;
    while (first <= last && range != m_ranges.end() && range->first <= last) {
        const auto [from, to] = *range;
        range = m_ranges.erase(range);
        m_count -= std::min(to, last) - std::max(from, first) + 1;
        if (from < first)
            m_ranges.emplace(from, first - 1);
        if (to > last)
            m_ranges.emplace(last + 1, to);
    }
}

void RowSet::CloseGaps(const std::vector<int>& deletedRows)
{
    const auto renumbered = [&](int row) {
        return row - static_cast<int>(std::ranges::lower_bound(deletedRows, row) - deletedRows.begin());
    };
    RowSet rest;
    for (const auto& [first, last] : m_ranges)
        rest.Add(renumbered(first), renumbered(last + 1) - 1);
    *this = std::move(rest);
}
