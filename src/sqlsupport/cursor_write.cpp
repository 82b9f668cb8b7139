// A cursor's positioned changes.
#include "sqlsupport/cursor.h"

#include <algorithm>

namespace {

// kQorSuccess for a status that is no condition.
QorErrorCode ConditionOf(DBSTATUS status)
{
    switch (status) {
    case DBSTATUS_S_OK:
    case DBSTATUS_S_ISNULL:
    case DBSTATUS_S_DEFAULT:
        return kQorSuccess;
    case DBSTATUS_S_TRUNCATED:
        return kQorStringTruncated;
    case DBSTATUS_E_CANTCONVERTVALUE:
        return kQorTypeMismatch;
    case DBSTATUS_E_SIGNMISMATCH:
    case DBSTATUS_E_INTEGRITYVIOLATION:
    case DBSTATUS_E_SCHEMAVIOLATION:
        return kQorIntegrityViolation;
    case DBSTATUS_E_DATAOVERFLOW:
        return kQorAssignmentError;
    case DBSTATUS_E_PERMISSIONDENIED:
        return kQorDirectAccessViolation;
    default:
        return kQorInternalError;
    }
}

} // namespace

// The answer comes from the HRESULT alone; the cells only add diagnostics. They are looked at just
// for the two results that say that errors occurred, since for others their statuses explain
// nothing more.
bool CQorCsr::CheckRowStatus(HRESULT result, std::span<const DBBINDING> cells)
{
    const bool succeeded = CheckResult(result);
    if (result == DB_E_INTEGRITYVIOLATION || result == DB_E_DELETEDROW)
        SetError(kQorIntegrityViolation);
    if (result != DB_S_ERRORSOCCURRED && result != DB_E_ERRORSOCCURRED)
        return succeeded;

    for (const auto& cell : cells) {
        const QorErrorCode code = ConditionOf(cell.status);
        if (code == kQorSuccess)
            continue;
        if (const CQorColumn* pColumn = GetColumn(static_cast<int>(cell.iOrdinal) - 1))
            SetDiagStringItem(kQorDiagColumnName, pColumn->Name().Body());
        SetError(code);
        // Truncation is a warning, so the search goes on to later cells; any other condition ends
        // it. Statuses of truncated, OK, cannot convert and overflow record kQorStringTruncated
        // and kQorTypeMismatch, and the overflow is not reached.
        if (code != kQorStringTruncated)
            break;
    }
    return succeeded;
}

bool CQorCsr::CheckWritable(bool option)
{
    // The option alone is not enough: the rowset must also offer the interface for changes.
    return (option && m_pChange) || Fail(kQorCursorReadOnly);
}

int CQorCsr::ResultColumnOf(const CQorColumn& value) const
{
    // Two result columns can have one name; a copy of either still knows which it is.
    const int index = static_cast<int>(value.Offset()) - 1;
    const CQorColumn* pOrigin = GetColumn(index);
    return pOrigin && pOrigin->Name() == value.Name() ? index : m_description.findCol(value.Name());
}

// Values without a result column are left out. A column that is not writable is left out of an
// update but kept for an insert. The cells hold ordinals from 1, as the provider counts them.
std::vector<DBBINDING> CQorCsr::BuildWriteAccessor(const CQorRow& values, bool forInsert) const
{
    std::vector<DBBINDING> cells;
    for (const auto& column : values) {
        const CQorColumn* pTarget = GetColumn(ResultColumnOf(column));
        const CQorData& value = *column.getData();
        if (!pTarget || !(forInsert || pTarget->Writable()))
            continue;
        // Of two values for one column the later counts.
        std::erase_if(cells, [&](const DBBINDING& cell) { return cell.iOrdinal == pTarget->Offset(); });
        cells.push_back({pTarget->Offset(), value.isNull() ? DBSTATUS_S_ISNULL : DBSTATUS_S_OK, value.Value()});
    }
    return cells;
}

bool CQorCsr::UpdateRow(const CQorRow& values)
{
    return BeginOperation() && UpdateCurrentRow(values);
}

bool CQorCsr::UpdateCurrentRow(const CQorRow& values)
{
    if (!CheckWritable(IsUpdatable()))
        return false;
    const auto row = CurrentRow();
    if (!row)
        return Fail(kQorEndOfRows);
    // Every column is checked before anything is written, so one that is unknown or read-only
    // refuses the whole update, where BuildWriteAccessor alone would quietly leave it out.
    for (const auto& column : values) {
        const CQorColumn* pTarget = GetColumn(ResultColumnOf(column));
        if (!pTarget || !pTarget->Writable()) {
            SetDiagStringItem(kQorDiagColumnName, column.Name().Body());
            return Fail(pTarget ? kQorColumnReadOnly : kQorColumnInaccessible);
        }
    }

    auto cells = BuildWriteAccessor(values, false);
    if (cells.empty())
        return true;
    // The buffer still holds the values from before the write. Forgetting them makes
    // FillBoundColumns, or the next read, get the row from the provider again, whether or not
    // SetData succeeds.
    m_rowLoaded = false;
    return CheckRowStatus(m_pChange->SetData(*row, cells), cells) ? FillBoundColumns() : Fail();
}

bool CQorCsr::InsertRow(const CQorRow* pValues)
{
    if (!BeginOperation() || !CheckWritable(IsInsertable()))
        return false;
    std::vector<DBBINDING> cells;
    if (pValues) {
        cells = BuildWriteAccessor(*pValues, true);
        // Values that match no result column insert nothing and count as success. An empty list of
        // cells reaches the provider only for null `pValues`, where it asks for a row of defaults.
        if (cells.empty())
            return true;
    }
    return CheckRowStatus(m_pChange->InsertRow(cells), cells) || Fail();
}

bool CQorCsr::DeleteRow()
{
    if (!BeginOperation() || !CheckWritable(IsUpdatable()))
        return false;
    const auto row = CurrentRow();
    if (!row)
        return Fail(kQorEndOfRows);

    const HRESULT result = m_pChange->DeleteRow(*row);
    if (!CheckRowStatus(result, {}))
        return result == DB_SEC_E_PERMISSIONDENIED ? Fail(kQorAccessViolation) : Fail();
    // The values in the buffer must not be given out for a row that is gone.
    m_rowLoaded = false;
    // m_position stays as it is. After deleting position 4 of a scrollable cursor, MoveForward
    // sees this state and asks for 4 again, where the row that was at 5 now stands. A forward-only
    // cursor simply goes on to the next row that it holds.
    m_state = QorFetchState::OnDeletedRow;
    return true;
}
