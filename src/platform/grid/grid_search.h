#pragma once

#include "platform/grid/data_grid_view.h"

#include <cstdint>

enum class FindReplaceResult {
    Found = 0,
    NotFound = 1,
    RowRefused = 2, // a changed row was not accepted, and is now the current one
    Stopped = 3,    // by the grid's SearchGoesOn
};

struct FindRequest {
    CString text;
    bool matchCase = false;
    bool down = true;
};

// The rows that a search visits in turn: `count` rows from `first` on, down or up, going on at the other end. At first
// it is each of them; once it has gone a few pages without finding, only the candidates of the searched columns
// (JexDataGridView::CandidateRows), where the grid's owner can name them for every one of those columns.
class GridRowWalk {
public:
    GridRowWalk(const JexDataGridView& grid, std::vector<int> columns, TextMatch match, bool shown, int first,
                std::int64_t count, bool down);

    // The next row, or kNoIndex at the end, and when the grid's SearchGoesOn has stopped the walk.
    int Next();
    bool WasStopped() const { return m_stopped; }
    // How far the row that Next gave last lies from `first`, counting the rows passed over.
    std::int64_t Step() const { return m_step; }

private:
    int RowAt(std::int64_t step) const;
    std::optional<std::vector<int>> AskForCandidates() const;
    // The steps from the row to the next candidate in the walk's direction, or nothing when there is none.
    std::optional<std::int64_t> StepsToCandidate(int row) const;

    const JexDataGridView& m_grid;
    std::vector<int> m_columns;
    TextMatch m_match;
    bool m_shown;
    int m_first;
    std::int64_t m_count;
    bool m_down;
    int m_rowCount;
    std::int64_t m_step = -1;
    std::int64_t m_visited = 0;
    bool m_stopped = false;
    bool m_asked = false;
    std::optional<std::vector<int>> m_candidates;
};

// Finds and replaces text anywhere in the whole values of a grid's cells: in the selected columns, or else in all
// visible ones. It goes row by row, so the owner fetches each row once, and after a while only the rows that the owner
// names as candidates (GridRowWalk).
class GridSearch {
public:
    explicit GridSearch(JexDataGridView& grid) : m_grid(grid) {}

    // The text of the last search, or at first that of the current cell.
    CString CurrentFindString() const;
    // Makes the next matching cell current, going on at the other end of the grid.
    FindReplaceResult FindNext(const FindRequest& request);
    // Replaces every match in the current cell, then finds the next.
    FindReplaceResult ReplaceCurrent(const FindRequest& request, CStringView replacement);
    // Has each changed row validated before it goes on to the next, and stops at one that is refused.
    FindReplaceResult ReplaceAll(const FindRequest& request, CStringView replacement);
    // The values that the last ReplaceAll changed in rows that were accepted.
    std::int64_t ReplacedCount() const { return m_replaced; }

private:
    std::vector<int> SearchedColumns() const;
    std::optional<GridCell> NextMatch(const FindRequest& request, bool& stopped) const;
    // Nothing when the cell holds no match or cannot be changed.
    std::optional<CString> ReplacedValue(GridCell cell, const FindRequest& request, CStringView replacement) const;

    JexDataGridView& m_grid;
    CString m_lastText;
    std::int64_t m_replaced = 0; // values, so more than the rows can number
};
