#include "platform/grid/grid_search.h"

#include <cstdint>

namespace {

size_t FindIn(CStringView value, const FindRequest& request, size_t from = 0)
{
    if (request.text.empty())
        return CString::npos;
    return request.matchCase ? value.find(request.text, from) : FindNoCase(value, request.text, from);
}

} // namespace

CString GridSearch::CurrentFindString() const
{
    return m_lastText.empty() ? m_grid.CellText(m_grid.GetCurrentCell()) : m_lastText;
}

std::vector<int> GridSearch::SearchedColumns() const
{
    return m_grid.Selection().HasWholeColumns() ? m_grid.SelectedColumns() : m_grid.Columns().Visible();
}

std::optional<GridCell> GridSearch::NextMatch(const FindRequest& request) const
{
    // The searched cells are numbered in reading order.
    const std::vector<int> columns = SearchedColumns();
    const std::int64_t width = std::ssize(columns);
    const std::int64_t cellCount = width * m_grid.RealRowCount();
    const GridCell current = m_grid.GetCurrentCell();
    const auto currentColumn = std::ranges::find(columns, current.column);

    std::int64_t position = request.down ? -1 : cellCount;
    if (current.row >= 0 && current.row < m_grid.RealRowCount() && currentColumn != columns.end())
        position = current.row * width + (currentColumn - columns.begin());
    for (std::int64_t visited = 0; visited < cellCount; ++visited) {
        position = (position + (request.down ? 1 : -1) + cellCount) % cellCount;
        const GridCell cell{static_cast<int>(position / width), columns[position % width]};
        if (const auto value = m_grid.FullValue(cell); value && FindIn(*value, request) != CString::npos)
            return cell;
    }
    return std::nullopt;
}

FindReplaceResult GridSearch::FindNext(const FindRequest& request)
{
    m_lastText = request.text;
    m_grid.EndEdit();
    const std::optional<GridCell> match = NextMatch(request);
    if (!match)
        return FindReplaceResult::NotFound;
    const bool moved = m_grid.Selection().HasWholeColumns() ? m_grid.SetCurrentCellAndKeepSelection(*match)
                                                            : m_grid.SetCurrentCell(*match);
    return moved ? FindReplaceResult::Found : FindReplaceResult::RowRefused;
}

std::optional<CString> GridSearch::ReplacedValue(GridCell cell, const FindRequest& request,
                                                 CStringView replacement) const
{
    std::optional<CString> value = m_grid.IsCellEditable(cell) ? m_grid.FullValue(cell) : std::nullopt;
    size_t match = value ? FindIn(*value, request) : CString::npos;
    if (match == CString::npos)
        return std::nullopt;
    for (; match != CString::npos; match = FindIn(*value, request, match + replacement.size()))
        value->replace(match, request.text.size(), replacement);
    return value;
}

FindReplaceResult GridSearch::ReplaceCurrent(const FindRequest& request, CStringView replacement)
{
    m_grid.EndEdit();
    const GridCell current = m_grid.GetCurrentCell();
    const bool searched = std::ranges::count(SearchedColumns(), current.column) != 0;
    const auto value = searched ? ReplacedValue(current, request, replacement) : std::nullopt;
    if (value)
        m_grid.PushValue(*value);
    const FindReplaceResult next = FindNext(request);
    return value && next == FindReplaceResult::NotFound ? FindReplaceResult::Found : next;
}

FindReplaceResult GridSearch::ReplaceAll(const FindRequest& request, CStringView replacement)
{
    m_lastText = request.text;
    m_replaced = 0;
    if (!m_grid.ValidateCurrentRow())
        return FindReplaceResult::RowRefused;
    FindReplaceResult result = FindReplaceResult::NotFound;
    const std::vector<int> columns = SearchedColumns();
    for (int step = 0; step < m_grid.RealRowCount(); ++step) {
        const int row = request.down ? step : m_grid.RealRowCount() - 1 - step;
        int replacedInRow = 0;
        for (const int column : columns) {
            const auto value = ReplacedValue({row, column}, request, replacement);
            if (value && m_grid.MoveCurrentCell({row, column})) {
                m_grid.PushValue(*value);
                ++replacedInRow;
                result = FindReplaceResult::Found;
            }
        }
        if (!m_grid.ValidateCurrentRow())
            return FindReplaceResult::RowRefused;
        m_replaced += replacedInRow;
    }
    return result;
}
