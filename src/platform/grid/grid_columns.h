#pragma once

#include "platform/base/text.h"

#include <limits>
#include <vector>

constexpr int kNoIndex = -1; // no row, or no column

enum class ColumnValueType { Character = 0, Numeric = 1, DateTime = 2, Other = 3 };
enum class ColumnAlignment { MiddleLeft, MiddleCenter, MiddleRight };
enum class SortOrder { None, Ascending, Descending };

constexpr ColumnAlignment StandardAlignment(ColumnValueType type)
{
    return type == ColumnValueType::Numeric ? ColumnAlignment::MiddleRight : ColumnAlignment::MiddleLeft;
}

// What the grid is told about a column.
struct ColumnInfo {
    CString ColumnName;
    CString DefaultValue;  // offered in a new row
    int MaxEditLength = 0; // limits typing in a character column; 0 for no limit
    ColumnValueType ValueType = ColumnValueType::Character;
    bool ReadOnly = false;
};

struct GridColumn {
    ColumnInfo info;
    int width = 100;
    // Grows to the widest value that comes into view, as far as widestToValues, until the user sizes the column by
    // hand.
    bool widensToValues = false;
    int widestToValues = std::numeric_limits<int>::max();
    bool visible = true;
    ColumnAlignment alignment = ColumnAlignment::MiddleLeft;
    SortOrder sortOrder = SortOrder::None;
};

// The columns of a grid. A column keeps its index wherever it is shown; its place from the left, hidden columns
// included, is its display index. The leftmost columns can be frozen, and then do not scroll.
class GridColumns {
public:
    int Count() const { return static_cast<int>(m_columns.size()); }
    bool IsValid(int column) const { return column >= 0 && column < Count(); }
    const GridColumn& operator[](int column) const { return m_columns[column]; }
    GridColumn& operator[](int column) { return m_columns[column]; }
    void Add(const ColumnInfo& info);

    // Both answer kNoIndex outside the columns.
    int DisplayIndex(int column) const;
    int FromDispIndex(int displayIndex) const;
    void Move(int column, int displayIndex);

    // From left to right.
    std::vector<int> Visible() const;
    // The visible columns from one to the other, both included.
    std::vector<int> VisibleBetween(int one, int other) const;
    int FirstVisibleColumn() const;
    bool AreAnyColumnsHidden() const { return std::ssize(Visible()) < Count(); }

    void SetColumnSortState(int column, SortOrder order) { m_columns[column].sortOrder = order; }
    void ClearColumnSortStates();

    bool IsFrozen(int column) const { return DisplayIndex(column) < m_frozenCount; }
    bool AreAnyColumnsFrozen() const { return m_frozenCount > 0; }
    // Moves the column behind those that are frozen already.
    void Freeze(int column);
    void UnfreezeAll() { m_frozenCount = 0; }

private:
    std::vector<GridColumn> m_columns;
    std::vector<int> m_order; // the columns by display index
    int m_frozenCount = 0;
};
