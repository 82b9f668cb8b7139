/*
 * Keeps each column at a fixed index in m_columns and its place on screen in m_order, which lists
 * every index once. Moving and freezing touch only m_order, so an index stays good; the frozen
 * columns are the first m_frozenCount places.
 */
#include "platform/grid/grid_columns.h"

#include <algorithm>

void GridColumns::Add(const ColumnInfo& info)
{
    // Count is read before the column is added, and so is the new column's index.
    m_order.push_back(Count());
    m_columns.push_back({.info = info, .alignment = StandardAlignment(info.ValueType)});
}

int GridColumns::DisplayIndex(int column) const
{
    return IsValid(column) ? static_cast<int>(std::ranges::find(m_order, column) - m_order.begin()) : kNoIndex;
}

int GridColumns::FromDispIndex(int displayIndex) const
{
    return IsValid(displayIndex) ? m_order[displayIndex] : kNoIndex;
}

void GridColumns::Move(int column, int displayIndex)
{
    std::erase(m_order, column);
    // The place counts without the moved column: moving 0 to place 2 in 0, 1, 2 gives 1, 2, 0.
    m_order.insert(m_order.begin() + displayIndex, column);
}

std::vector<int> GridColumns::Visible() const
{
    std::vector<int> columns = m_order;
    std::erase_if(columns, [this](int column) { return !m_columns[column].visible; });
    return columns;
}

std::vector<int> GridColumns::VisibleBetween(int one, int other) const
{
    const int left = std::min(DisplayIndex(one), DisplayIndex(other));
    const int right = std::max(DisplayIndex(one), DisplayIndex(other));
    std::vector<int> columns = Visible();
    std::erase_if(columns, [&](int column) { return DisplayIndex(column) < left || DisplayIndex(column) > right; });
    return columns;
}

int GridColumns::FirstVisibleColumn() const
{
    const auto first = std::ranges::find_if(m_order, [this](int column) { return m_columns[column].visible; });
    return first != m_order.end() ? *first : kNoIndex;
}

void GridColumns::ClearColumnSortStates()
{
    for (GridColumn& column : m_columns)
        column.sortOrder = SortOrder::None;
}

void GridColumns::Freeze(int column)
{
    // With two columns frozen, the next goes to place 2 and the count becomes 3.
    if (!IsFrozen(column))
        Move(column, m_frozenCount++);
}
