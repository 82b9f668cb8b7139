/*
 * Carries out requests to select rows, pick a column or sort, given as text by commands and
 * scripts. CmdSelectRows clears the selection, lets OnSelectRows work the request out as a Choice,
 * and then applies it to the grid, the current cell first and the rows last. Row numbers in
 * requests count from 1 and grid rows from 0, so they are converted while parsing and checked
 * against the last record row. Searches for a value share m_bLastFindSucceeded, which decides
 * where the following one starts.
 */
#include "dataview/linking/rows_doors.h"

#include "dataview/rows/rows_view.h"
#include "dataview/tools/search_progress.h"
#include "platform/base/scope_guard.h"
#include "platform/grid/grid_search.h"
#include "shell/script_results.h"

namespace {

// A comma at the end starts no further token.
std::vector<CString> Tokens(CStringView text)
{
    std::vector<CString> tokens = Split(text, u',');
    // Drops a single empty token at the end: "2,4," gives two tokens, while the gap in "2,,4"
    // stays as an empty token.
    if (!tokens.empty() && tokens.back().empty())
        tokens.pop_back();
    return tokens;
}

} // namespace

void CJexRowsDoors::Choice::Add(int first, int last)
{
    rows.Add(first, last);
    // Both ends belong to the range, so 1 to 3 adds 3. The range 0 to -1, which All passes for a
    // view without records, adds 0.
    count += std::int64_t{last} - first + 1;
}

bool CJexRowsDoors::CmdSelectRows(CJexDataView::eSelectType eType, CStringView text, int& nActualRowsSelected,
                                  bool nFindExact, bool nFindAll)
{
    if (!m_view.Host().IsActiveDocumentAssociated())
        return false;
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    // Happens before the request is worked out, so a refused request also loses the old selection.
    // Of a range list that fails halfway, the ranges before the bad one are still selected.
    grid.ClearSelection();
    Choice choice = OnSelectRows(eType, text, nFindExact, nFindAll);
    grid.SetCurrentCellAndKeepSelection({choice.currentRow, CurrentOrFirstColumn()});

    // In one go, and last: the automatic view of linked objects follows at once, inside the calling command.
    const ScopedValue commandLine(m_view.Host().m_bCommandLine, true);
    grid.SetSelection({.rows = std::move(choice.rows)});
    // The count is kept in 64 bits because overlapping ranges count repeatedly; the caller's int
    // gets at most its largest value.
    nActualRowsSelected = static_cast<int>(std::min<std::int64_t>(choice.count, std::numeric_limits<int>::max()));
    return choice.succeeded;
}

CJexRowsDoors::Choice CJexRowsDoors::OnSelectRows(CJexDataView::eSelectType eType, CStringView text, bool nFindExact,
                                                  bool nFindAll)
{
    const CJexRowsGrid& grid = m_view.GetGridViewControl();
    Choice choice;
    switch (eType) {
    case CJexDataView::eSelectType::All:
        choice.Add(0, LastRecordRow());
        choice.succeeded = true;
        break;
    case CJexDataView::eSelectType::First:
        return OneRow(0);
    case CJexDataView::eSelectType::Last:
        return OneRow(LastRecordRow());
    case CJexDataView::eSelectType::Next:
        // Without a current cell, both Next and Previous take the first row. A step past either
        // end is turned down by OneRow: Previous on row 0 asks for -1 and selects nothing.
        return OneRow(grid.HasCurrentCell() ? grid.GetCurrentRow() + 1 : 0);
    case CJexDataView::eSelectType::Previous:
        return OneRow(grid.HasCurrentCell() ? grid.GetCurrentRow() - 1 : 0);
    case CJexDataView::eSelectType::Range:
        return CmdGetRange(text);
    case CJexDataView::eSelectType::Value:
        return CmdFindAndSelect(text, nFindExact, nFindAll);
    }
    return choice;
}

CJexRowsDoors::Choice CJexRowsDoors::OneRow(int row) const
{
    if (!IsRecordRow(row))
        return {};
    Choice choice{.succeeded = true, .currentRow = row};
    choice.Add(row, row);
    return choice;
}

CJexRowsDoors::Choice CJexRowsDoors::CmdGetRange(CStringView ranges) const
{
    Choice choice;
    for (const CString& token : Tokens(ranges)) {
        if (!CmdParseRange(token, choice))
            return choice;
    }
    choice.succeeded = true;
    // A text without ranges succeeds with no rows chosen, and makes the last record row current.
    choice.currentRow = choice.rows.IsEmpty() ? LastRecordRow() : choice.rows.Rows(0, 1).front();
    return choice;
}

bool CJexRowsDoors::CmdParseRange(CStringView token, Choice& choice) const
{
    const size_t dash = token.find(u'-');
    const int firstNumber = LeadingInteger(token.substr(0, dash));
    // A single number is a range of one row, so "7" gives 7 for both ends and "2-4" becomes grid
    // rows 1 to 3. A backward range such as "4-2" is refused.
    const int lastNumber = dash == CStringView::npos ? firstNumber : LeadingInteger(token.substr(dash + 1));
    if (firstNumber > lastNumber)
        return false;
    const int first = firstNumber - 1;
    const int last = lastNumber - 1;
    if (!IsRecordRow(first) || !IsRecordRow(last))
        return false;
    choice.Add(first, last);
    return true;
}

CJexRowsDoors::Choice CJexRowsDoors::CmdFindAndSelect(CStringView value, bool nFindExact, bool nFindAll)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const int column = CurrentOrFirstColumn();
    const CJexRowScan scan(m_view.Source());
    const CJexSearchProgress progress(grid);
    const TextMatch match{CString(value), nFindExact ? TextMatch::Where::Whole : TextMatch::Where::Start, nFindExact};
    const int first = nFindAll ? 0 : FindStartRow();
    // The walk covers the rows from the start row to the last record: with 10 records and a start
    // at row 4, that is 9 - 4 + 1 = 6 rows. Without any column it covers none, so no cell is read.
    GridRowWalk rows(grid, {column}, match, true, first, column == kNoIndex ? 0 : LastRecordRow() - first + 1, true);
    Choice choice;
    for (int row = rows.Next(); row != kNoIndex; row = rows.Next()) {
        const CString text = grid.GetValueRowCol(row, column);
        // Fetching the text can find the records gone. The search then ends without a choice, and
        // the outcome of the previous search stays in force.
        if (!m_view.Source().IsLive())
            return {};
        if (!match.Matches(text))
            continue;
        choice.Add(row, row);
        // When all matches are wanted, each one replaces the one before, so the last match becomes
        // the current row.
        choice.currentRow = row;
        if (!nFindAll)
            break;
    }
    // A search that was stopped gives up even the rows it had found, and does not touch
    // m_bLastFindSucceeded.
    if (rows.WasStopped())
        return {};
    m_bLastFindSucceeded = choice.succeeded = choice.count > 0;
    return choice;
}

// After a hit on row 4 the next search starts at row 5, or it would find the same row again. After
// a miss the current row itself is searched too. From the last record, or the empty row below it,
// the search goes back to the top.
int CJexRowsDoors::FindStartRow() const
{
    const CJexRowsGrid& grid = m_view.GetGridViewControl();
    if (!grid.HasCurrentCell() || grid.GetCurrentRow() >= LastRecordRow())
        return 0;
    return m_bLastFindSucceeded ? grid.GetCurrentRow() + 1 : grid.GetCurrentRow();
}

bool CJexRowsDoors::CmdSelectColumn(CStringView column)
{
    return m_view.Host().IsActiveDocumentAssociated() && OnSelectColumn(column);
}

bool CJexRowsDoors::OnSelectColumn(CStringView column)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const GridCell cell{grid.HasCurrentCell() ? grid.GetCurrentRow() : 0,
                        column.empty() ? CurrentOrFirstColumn() : ColumnOf(column)};
    // The column number is reported only once the cell has really become current.
    if (!grid.SetCurrentCellAndKeepSelection(cell))
        return false;
    DBN_INTEGER_RESULT(grid.ToUserCol(cell.column), 1);
    return true;
}

bool CJexRowsDoors::CmdSort(CStringView columns, CStringView collation)
{
    const bool descending = StartsWithNoCase(collation, u"D");
    std::vector<CSortInfo> keys;
    if (columns.empty() && CurrentOrFirstColumn() != kNoIndex)
        keys.push_back({CurrentOrFirstColumn(), descending});
    // An empty text gives no tokens, so the current column added above stays the only key. One
    // unknown column refuses the whole sort before any row moves.
    for (const CString& token : Tokens(columns)) {
        const int column = ColumnOf(token);
        if (column == kNoIndex)
            return false;
        keys.push_back({column, descending});
    }
    return m_view.SortRows(keys);
}

int CJexRowsDoors::LastRecordRow() const
{
    return m_view.GetGridViewControl().RealRowCount() - 1;
}

bool CJexRowsDoors::IsRecordRow(int row) const
{
    return row >= 0 && row <= LastRecordRow();
}

int CJexRowsDoors::CurrentOrFirstColumn() const
{
    const CJexRowsGrid& grid = m_view.GetGridViewControl();
    return grid.HasCurrentCell() ? grid.GetCurrentColumn() : grid.GetFirstColumn();
}

int CJexRowsDoors::ColumnOf(CStringView numberOrName) const
{
    const CJexRowsGrid& grid = m_view.GetGridViewControl();
    // A number is first taken as a column's position. Only when no column has that position is it
    // looked up as a name, so "2024" can still reach a column of that name.
    const bool isNumber = std::ranges::all_of(Trim(numberOrName), IsDigit);
    const int numbered = isNumber ? grid.FromUserCol(LeadingInteger(numberOrName)) : kNoIndex;
    return numbered != kNoIndex ? numbered : grid.GetColumnFromName(numberOrName);
}
