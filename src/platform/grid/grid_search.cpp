/*
 * Finds and replaces text by walking the rows in a circle and testing the whole values of their
 * cells. GridRowWalk picks the rows, first each in turn and later only candidates, and asks
 * SearchGoesOn at intervals. GridSearch tests the cells of candidate rows like any others, then
 * moves the current cell or pushes the changed value through the grid's editing cycle. An open
 * edit is ended before values are read, so that typed text takes part.
 */
#include "platform/grid/grid_search.h"

#include <algorithm>
#include <cstdint>

namespace {

// Rows that a search reads in turn before it asks for candidates, so that one that finds something soon asks nothing.
constexpr std::int64_t kRowsBeforeCandidates = 200;
// Rows between two calls of SearchGoesOn.
constexpr std::int64_t kRowsBetweenProgress = 256;

size_t FindIn(CStringView value, const FindRequest& request, size_t from = 0)
{
    // An empty text would match everywhere, and with an empty replacement the loop in
    // ReplacedValue would never move on.
    if (request.text.empty())
        return CString::npos;
    return request.matchCase ? value.find(request.text, from) : FindNoCase(value, request.text, from);
}

} // namespace

GridRowWalk::GridRowWalk(const JexDataGridView& grid, std::vector<int> columns, TextMatch match, bool shown, int first,
                         std::int64_t count, bool down)
    : m_grid(grid), m_columns(std::move(columns)), m_match(std::move(match)), m_shown(shown), m_first(first),
      m_count(count), m_down(down), m_rowCount(grid.RealRowCount())
{
}

int GridRowWalk::Next()
{
    // The test for no rows also keeps RowAt from dividing by zero. After the end or a stop,
    // further calls go on answering kNoIndex.
    if (m_rowCount == 0 || m_step >= m_count || m_stopped)
        return kNoIndex;
    ++m_step;
    const auto goesOn = [this] {
        m_stopped = m_grid.SearchGoesOn && !m_grid.SearchGoesOn(static_cast<int>(m_step * 100 / m_count));
        return !m_stopped;
    };
    // m_visited counts calls and m_step counts places, which differ once rows are passed over.
    if (++m_visited % kRowsBetweenProgress == 0 && !goesOn())
        return kNoIndex;
    // The owner is asked once at most. That can take a while, so SearchGoesOn gets its say
    // straight afterwards.
    if (!m_asked && m_step >= kRowsBeforeCandidates) {
        m_asked = true;
        m_candidates = AskForCandidates();
        if (!goesOn())
            return kNoIndex;
    }
    if (m_candidates && m_step < m_count) {
        // A row that is itself a candidate is 0 steps away. Without candidates the step jumps to
        // the end, and a candidate beyond m_count ends the walk as well.
        const std::optional<std::int64_t> steps = StepsToCandidate(RowAt(m_step));
        m_step = steps ? m_step + *steps : m_count;
    }
    return m_step < m_count ? RowAt(m_step) : kNoIndex;
}

int GridRowWalk::RowAt(std::int64_t step) const
{
    const std::int64_t row = m_down ? m_first + step : m_first - step;
    // The remainder of a negative number is negative, hence the second one: upwards from row 2 of
    // 10, step 5 gives -3, and then row 7.
    return static_cast<int>((row % m_rowCount + m_rowCount) % m_rowCount);
}

std::optional<std::vector<int>> GridRowWalk::AskForCandidates() const
{
    return m_grid.CandidateRows(m_columns, m_match, m_shown);
}

std::optional<std::int64_t> GridRowWalk::StepsToCandidate(int row) const
{
    // Both searches below rely on the candidates being in ascending order.
    const std::vector<int>& rows = *m_candidates;
    if (rows.empty())
        return std::nullopt;
    if (m_down) {
        const auto next = std::ranges::lower_bound(rows, row);
        // Past the last candidate it goes on with the first: with candidates 3 and 8 of 10 rows,
        // row 9 is (3 - 9 + 10) % 10 = 4 steps from row 3.
        const int candidate = next == rows.end() ? rows.front() : *next;
        return (candidate - row + m_rowCount) % m_rowCount;
    }
    const auto next = std::ranges::upper_bound(rows, row);
    const int candidate = next == rows.begin() ? rows.back() : *std::prev(next);
    return (row - candidate + m_rowCount) % m_rowCount;
}

CString GridSearch::CurrentFindString() const
{
    return m_lastText.empty() ? m_grid.CellText(m_grid.GetCurrentCell()) : m_lastText;
}

std::vector<int> GridSearch::SearchedColumns() const
{
    return m_grid.Selection().HasWholeColumns() ? m_grid.SelectedColumns() : m_grid.Columns().Visible();
}

// The cells in reading order after the current one, going on at the other end, and the current one last.
std::optional<GridCell> GridSearch::NextMatch(const FindRequest& request, bool& stopped) const
{
    const std::vector<int> columns = SearchedColumns();
    const int width = static_cast<int>(std::ssize(columns));
    const int rowCount = m_grid.RealRowCount();
    if (width == 0 || request.text.empty())
        return std::nullopt;
    const GridCell current = m_grid.GetCurrentCell();
    const auto currentColumn = std::ranges::find(columns, current.column);
    // The current cell can lie in the new row or in a column that is not searched; the search then
    // starts at an end of the grid.
    const bool inside = current.row >= 0 && current.row < rowCount && currentColumn != columns.end();
    const int place = inside ? static_cast<int>(currentColumn - columns.begin()) : 0;
    const int step = request.down ? 1 : -1;

    // From a current cell inside, its row is visited twice, first for the cells beyond it and at
    // the end for the others. With 3 rows and the current one 1, a search down visits 1, 2, 0, 1.
    GridRowWalk rows(m_grid, columns, {request.text, TextMatch::Where::Anywhere, request.matchCase}, false,
                     inside ? current.row : (request.down ? 0 : rowCount - 1), inside ? rowCount + 1 : rowCount,
                     request.down);
    for (int row = rows.Next(); row != kNoIndex; row = rows.Next()) {
        // The columns from one end of the row to the other, or the current row's on either side of the current one.
        int from = request.down ? 0 : width - 1;
        int to = request.down ? width - 1 : 0;
        if (inside && rows.Step() == 0)
            from = place + step;
        if (inside && rows.Step() == rowCount)
            to = place;
        // The factor step makes one condition serve both directions. When the current cell is at
        // the end of its row, from lies beyond to and nothing is tested.
        for (int i = from; (to - i) * step >= 0; i += step) {
            const GridCell cell{row, columns[i]};
            if (const auto value = m_grid.FullValue(cell); value && FindIn(*value, request) != CString::npos)
                return cell;
        }
    }
    stopped = rows.WasStopped();
    return std::nullopt;
}

FindReplaceResult GridSearch::FindNext(const FindRequest& request)
{
    m_lastText = request.text;
    m_grid.EndEdit();
    bool stopped = false;
    const std::optional<GridCell> match = NextMatch(request, stopped);
    if (!match)
        return stopped ? FindReplaceResult::Stopped : FindReplaceResult::NotFound;
    // Selected whole columns limit the search, so they must stay selected for the next one.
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
    // Goes on behind the inserted text, so that a replacement containing the searched text is not
    // replaced again: "a" by "aa" turns "aba" into "aabaa" and ends.
    for (; match != CString::npos; match = FindIn(*value, request, match + replacement.size()))
        value->replace(match, request.text.size(), replacement);
    return value;
}

FindReplaceResult GridSearch::ReplaceCurrent(const FindRequest& request, CStringView replacement)
{
    m_grid.EndEdit();
    const GridCell current = m_grid.GetCurrentCell();
    // The current cell is left alone when its column is not among those searched.
    const bool searched = std::ranges::count(SearchedColumns(), current.column) != 0;
    const auto value = searched ? ReplacedValue(current, request, replacement) : std::nullopt;
    if (value)
        m_grid.PushValue(*value);
    const FindReplaceResult next = FindNext(request);
    // A replacement counts as found even if no further match follows it.
    return value && next == FindReplaceResult::NotFound ? FindReplaceResult::Found : next;
}

FindReplaceResult GridSearch::ReplaceAll(const FindRequest& request, CStringView replacement)
{
    m_lastText = request.text;
    m_replaced = 0;
    // A row changed earlier has to be accepted before the walk leaves it.
    if (!m_grid.ValidateCurrentRow())
        return FindReplaceResult::RowRefused;
    FindReplaceResult result = FindReplaceResult::NotFound;
    const std::vector<int> columns = SearchedColumns();
    const int rowCount = m_grid.RealRowCount();
    GridRowWalk rows(m_grid, columns, {request.text, TextMatch::Where::Anywhere, request.matchCase}, false,
                     request.down ? 0 : rowCount - 1, rowCount, request.down);
    for (int row = request.text.empty() ? kNoIndex : rows.Next(); row != kNoIndex; row = rows.Next()) {
        int replacedInRow = 0;
        for (const int column : columns) {
            const auto value = ReplacedValue({row, column}, request, replacement);
            // PushValue writes to the current cell, so the cell must become current first.
            if (value && m_grid.MoveCurrentCell({row, column})) {
                m_grid.PushValue(*value);
                ++replacedInRow;
                result = FindReplaceResult::Found;
            }
        }
        // The values of a refused row are not counted, while the rows accepted before it keep
        // their changes.
        if (!m_grid.ValidateCurrentRow())
            return FindReplaceResult::RowRefused;
        m_replaced += replacedInRow;
    }
    // A stop outranks Found; ReplacedCount still tells what was changed until then.
    return rows.WasStopped() ? FindReplaceResult::Stopped : result;
}
