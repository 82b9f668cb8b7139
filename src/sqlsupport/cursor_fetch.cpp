// A cursor's moves, and reading the row that they arrive at.
#include "sqlsupport/cursor.h"

#include <algorithm>

namespace {

// A forward-only cursor asks for its rows in blocks of this size and hands them out one by one, so
// 70 rows can come as blocks of 32, 32 and 6, and then an empty one that marks the end.
constexpr std::size_t kRowsPerForwardFetch = 32;

} // namespace

bool CQorCsr::Fetch()
{
    if (!BeginOperation())
        return false;
    Move move = MoveForward();
    // MatchesFilter answers false both for a row that the filter rejects and for one that could
    // not be loaded. ProviderFailure tells them apart; without it an unreadable row would be
    // skipped as if it merely did not match.
    while (move == Move::Done && m_pFilter && !MatchesFilter())
        move = Failed(ProviderFailure()) ? Move::Failed : MoveForward();

    if (move == Move::Failed)
        return Fail();
    if (move == Move::Done)
        return FillBoundColumns();
    m_heldRows.clear();
    // On a scrollable cursor with 3 rows the position becomes 3, so that FetchPrior then asks for
    // position 2, the last row. A forward-only cursor has no count and takes 0, which its moves do
    // not use.
    m_position = GetRowCount().value_or(0);
    m_state = QorFetchState::AfterLast;
    SetError(kQorEndOfRows);
    return false;
}

bool CQorCsr::FetchPrior()
{
    if (!BeginScroll())
        return false;
    const Move move = MoveToPosition(m_position - 1);
    if (move != Move::OffTheEnd)
        return move == Move::Done ? FillBoundColumns() : Fail();
    m_heldRows.clear();
    // One before the first row, so that the next Fetch asks for position 0.
    m_position = -1;
    m_state = QorFetchState::BeforeFirst;
    SetError(kQorTopOfRows);
    return false;
}

bool CQorCsr::FetchFirst()
{
    return FetchAbsolute(1);
}

bool CQorCsr::FetchLast()
{
    if (!BeginScroll())
        return false;
    const auto count = GetRowCount();
    // Without rows the count is 0 and the target -1, which ScrollTo reports as running off the
    // end.
    return count ? ScrollTo(*count - 1) : Fail();
}

bool CQorCsr::FetchRelative(std::int64_t rows)
{
    return BeginScroll() && ScrollTo(m_position + rows);
}

bool CQorCsr::FetchAbsolute(std::int64_t row)
{
    return BeginScroll() && ScrollTo(row - 1);
}

std::optional<std::int64_t> CQorCsr::GetRowCount()
{
    std::size_t count = 0;
    if (!IsOpen() || !m_pLocate || !CheckResult(m_pLocate->GetRowCount(count)))
        return {};
    return static_cast<std::int64_t>(count);
}

std::optional<std::vector<std::int64_t>> CQorCsr::FindCandidates(std::span<const int> indexes, const TextMatch& match)
{
    std::vector<std::size_t> columns;
    for (const int index : indexes) {
        // Refused before the cast, which would turn a negative index into a huge column number.
        if (index < 0)
            return {};
        columns.push_back(static_cast<std::size_t>(index));
    }
    std::optional<std::vector<std::size_t>> positions;
    // An unset `positions` means that the rowset cannot tell, and gives nothing. A set but empty
    // list is an answer: no row is a candidate.
    if (!IsScrollable() || !BeginOperation() || !CheckResult(m_pRowset->FindCandidates(columns, match, positions)) ||
        !positions)
        return {};
    std::vector<std::int64_t> rows(positions->size());
    std::ranges::transform(*positions, rows.begin(), [](std::size_t position) { return std::int64_t{1} + position; });
    return rows;
}

bool CQorCsr::BeginScroll()
{
    return BeginOperation() && (IsScrollable() || Fail(kQorNotScrollable));
}

bool CQorCsr::ScrollTo(std::int64_t position)
{
    const Move move = MoveToPosition(position);
    if (move != Move::OffTheEnd)
        return move == Move::Done ? FillBoundColumns() : Fail();
    SetError(kQorEndOfRows);
    return false;
}

// A scrollable cursor moves by position, a forward-only one through its held block. The latter
// asks for a new block only when the current row is the last one held, which is also so before the
// first Fetch, when none is held.
CQorCsr::Move CQorCsr::MoveForward()
{
    if (IsScrollable()) {
        // The row after a deleted one has moved up into its place.
        return MoveToPosition(m_state == QorFetchState::OnDeletedRow ? m_position : m_position + 1);
    }
    if (m_currentHeldRow + 1 < m_heldRows.size())
        return Arrive(m_currentHeldRow + 1);
    m_heldRows.clear();
    if (!CheckResult(m_pRowset->GetNextRows(kRowsPerForwardFetch, m_heldRows)))
        return Move::Failed;
    return Arrive(0);
}

// A move off the end leaves the cursor on the row where it was.
CQorCsr::Move CQorCsr::MoveToPosition(std::int64_t position)
{
    if (position < 0)
        return Move::OffTheEnd;
    m_arrivingRows.clear();
    const HRESULT result = m_pLocate->GetRowsAt(DBBMK_FIRST, position, 1, m_arrivingRows);
    // A bad start position is the provider's word for a place outside the rows, so it is not
    // checked as a failure and leaves the list of arriving rows empty.
    if (result != DB_E_BADSTARTPOSITION && !CheckResult(result)) {
        // After a real failure no row is current, so that a later read cannot take the earlier row
        // for the one asked for.
        m_heldRows.clear();
        return Move::Failed;
    }
    if (m_arrivingRows.empty())
        return Move::OffTheEnd;
    std::swap(m_heldRows, m_arrivingRows);
    m_position = position;
    return Arrive(0);
}

// Successful moves end here. The row's values are not read yet: clearing m_rowLoaded makes LoadRow
// get them when they are first needed, by a filter, a bound column or a read.
CQorCsr::Move CQorCsr::Arrive(std::size_t heldRow)
{
    if (heldRow >= m_heldRows.size())
        return Move::OffTheEnd;
    m_currentHeldRow = heldRow;
    m_rowLoaded = false;
    m_state = QorFetchState::OnRow;
    return Move::Done;
}

bool CQorCsr::FillBoundColumns()
{
    return m_columns.IsEmpty() || (LoadRow() && m_columns.ReadRow(m_rowBuffer)) || Fail();
}

bool CQorCsr::FillBoundColumn(int index)
{
    // DeleteRow keeps the row's handle, so the state is asked here and not just CurrentRow.
    if (m_state != QorFetchState::OnRow)
        return Fail(kQorInvalidCursorState);
    return (LoadRow() && m_columns.ReadOnDemand(index, m_rowBuffer)) || Fail();
}

bool CQorCsr::MatchesFilter()
{
    if (!m_pFilter || m_pFilter->empty() || !LoadRow())
        return false;
    return std::all_of(m_pFilter->begin(), m_pFilter->end(), [this](const QorFilterItem& item) {
        const DBBINDING* pCell = FindCell(item.column);
        // A NULL, and a column that the row buffer does not hold, both reach the condition as an
        // empty QorValue.
        return item.Holds(pCell && pCell->status != DBSTATUS_S_ISNULL ? pCell->value : QorValue());
    });
}

std::optional<HROW> CQorCsr::CurrentRow() const
{
    if (m_currentHeldRow >= m_heldRows.size())
        return {};
    return m_heldRows[m_currentHeldRow];
}

bool CQorCsr::LoadRow()
{
    const auto row = CurrentRow();
    if (!row) {
        SetError(kQorInternalError);
        return false;
    }
    // One GetData serves all reads of a row until a move or a write clears the flag. A failed load
    // leaves it false, so the next read asks the provider again.
    if (!m_rowLoaded)
        m_rowLoaded = CheckRowStatus(m_pRowset->GetData(*row, m_rowBuffer), m_rowBuffer);
    return m_rowLoaded;
}

// Ordinals count from 1 and indexes from 0: index 2 is looked for as ordinal 3, first in place 2,
// where it stands if the buffer holds the columns in order from the first, and then in the whole
// buffer.
const DBBINDING* CQorCsr::FindCell(int index) const
{
    const auto place = static_cast<std::size_t>(index);
    const auto isWanted = [place](const DBBINDING& cell) { return cell.iOrdinal == place + 1; };
    if (place < m_rowBuffer.size() && isWanted(m_rowBuffer[place]))
        return &m_rowBuffer[place];
    const auto found = std::find_if(m_rowBuffer.begin(), m_rowBuffer.end(), isWanted);
    return found == m_rowBuffer.end() ? nullptr : &*found;
}

bool CQorCsr::ReadColumnValue(int index, CQorData& value)
{
    const bool loaded = LoadRow();
    if (const DBBINDING* pCell = loaded ? FindCell(index) : nullptr)
        return QorConvertToValue(*pCell, value, *this);
    // A column that is not in the buffer reads as null and succeeds; a row that cannot be loaded
    // also gives null, but answers false.
    value.setNull();
    return loaded;
}

std::optional<bool> CQorCsr::IsColumnNull(int index)
{
    const auto row = m_state == QorFetchState::OnRow ? CurrentRow() : std::nullopt;
    if (!row || !GetColumn(index))
        return std::nullopt;
    // A cell of its own, for the status alone, leaves the row buffer and its loaded flag
    // untouched.
    DBBINDING cell{.iOrdinal = static_cast<std::size_t>(index) + 1, .statusOnly = true};
    if (!CheckRowStatus(m_pRowset->GetData(*row, std::span(&cell, 1)), std::span(&cell, 1)))
        return std::nullopt;
    return cell.status == DBSTATUS_S_ISNULL;
}

bool CQorCsr::GetValue(int index, CQorData& value)
{
    if (!BeginOperation())
        return false;
    return m_columns.IsEmpty() ? ReadColumnValue(index, value) : Fail(kQorColumnsAreBound);
}

bool CQorCsr::GetHostValue(int index, const QorHostVariable& host)
{
    const auto pValue = QorMakeHostValue(host);
    if (!BeginOperation() || !ReadColumnValue(index, *pValue))
        return false;
    return QorValueToHost(*pValue, host) || Fail(kQorDataException);
}
