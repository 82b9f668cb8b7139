/*
 * Turns the current row and the cursor's columns into text for display, search and editing, and
 * typed text back into values for a write. Opening, moving and writing are left to derived
 * classes, which share the cursor, the row buffer and the pending values with this code. Shown
 * text comes from the row buffer, filled from the cursor one field at a time, while whole and
 * exact texts are read from the cursor into objects of their own.
 */
#include "dataview/records/recordset.h"

#include "platform/base/format.h"

namespace {

bool IsLongData(const CQorColumn& column)
{
    return column.getData()->Type() == kQorBlob;
}

CString FormatItemText(const CQorData& value)
{
    return value.Text();
}

} // namespace

CJexRecordset::CJexRecordset(CQorSession& session) : m_session(session), m_nTxBefore(session.InTransaction() ? 1 : 0) {}

CJexRecordset::~CJexRecordset()
{
    const QorQuietScope quiet;
    if (m_nTxBefore == 0 && m_session.InTransaction())
        QorRollbackWork(m_session);
}

void CJexRecordset::Close()
{
    m_pCursor.reset();
    m_pStatement.reset();
    m_pRowBuffer.reset();
}

void CJexRecordset::SetFilter(CStringView condition)
{
    m_strFilter = condition;
    m_bReopen = true;
}

void CJexRecordset::SetSort(CStringView orderByList)
{
    m_strSort = orderByList;
    m_bReopen = true;
}

int CJexRecordset::GetFieldCount() const
{
    return m_pCursor ? m_pCursor->GetColumnCount() : 0;
}

const CQorColumn* CJexRecordset::GetColumn(int field) const
{
    return m_pCursor ? m_pCursor->GetColumn(field) : nullptr;
}

CString CJexRecordset::GetColumnName(int field) const
{
    const CQorColumn* pColumn = GetColumn(field);
    return pColumn ? pColumn->Name().ToString() : CString();
}

bool CJexRecordset::IsLongTextField(int field) const
{
    const CQorColumn* pColumn = GetColumn(field);
    if (!pColumn || !IsLongData(*pColumn))
        return false;
    const DBTYPE type = pColumn->ColumnInfo().wType;
    return type == DBTYPE_STR || type == DBTYPE_WSTR || type == DBTYPE_BSTR;
}

bool CJexRecordset::IsBooleanField(int field) const
{
    const CQorColumn* pColumn = GetColumn(field);
    return pColumn && pColumn->ColumnInfo().wType == DBTYPE_BOOL;
}

bool CJexRecordset::IsFieldWritable(int field) const
{
    const CQorColumn* pColumn = GetColumn(field);
    return pColumn && pColumn->Writable() && !IsLongData(*pColumn) && !pColumn->getData()->is_binary() &&
           pColumn->ColumnInfo().wType != DBTYPE_GUID;
}

const CQorData* CJexRecordset::BufferedItem(int field) const
{
    // A negative field turns into a huge unsigned index, so the one comparison with the buffer's
    // size rejects -1 as well as a field past the end.
    const auto index = static_cast<std::size_t>(field);
    const CQorData* pItem = m_pRowBuffer && index < m_pRowBuffer->size() ? (*m_pRowBuffer)[index].get() : nullptr;
    if (pItem && m_pCursor && m_pCursor->GetFetchState() == QorFetchState::OnRow)
        m_pCursor->FillBoundColumn(field);
    return pItem;
}

CString CJexRecordset::GetFieldText(int field) const
{
    if (const CQorData* pItem = BufferedItem(field))
        return FormatItemText(*pItem);
    const CQorColumn* pColumn = GetColumn(field);
    // No buffered item means binary data or no such field; the latter has no placeholder and gets
    // the text of a null. An unknown null state counts as not null, so the placeholder shows.
    const auto placeholder = pColumn ? QorBinaryPlaceholder(*pColumn->getData()) : std::nullopt;
    // A NULL shows as every other NULL does.
    if (!placeholder || (m_pCursor && m_pCursor->IsColumnNull(field).value_or(false)))
        return FormatItemText(CQorChar());
    return *placeholder;
}

std::optional<CString> CJexRecordset::GetFullFieldText(int field)
{
    CQorChar whole;
    // An item implies an open cursor, so m_pCursor is used untested; code that sets m_pRowBuffer
    // must keep to that.
    if (!BufferedItem(field) || m_pCursor->GetFetchState() != QorFetchState::OnRow ||
        !m_pCursor->ReadColumnValue(field, whole))
        return {};
    return whole.Text();
}

std::optional<CString> CJexRecordset::GetExactFieldText(int field)
{
    const CQorColumn* pColumn = GetColumn(field);
    if (!pColumn || !pColumn->getData()->is_approxnumeric())
        return GetFullFieldText(field);
    // A duplicate has the column's own numeric type, so the value arrives as a number and not as
    // the shortened text in the row buffer.
    const std::unique_ptr<CQorData> number = pColumn->getData()->duplicate();
    if (!BufferedItem(field) || m_pCursor->GetFetchState() != QorFetchState::OnRow ||
        !m_pCursor->ReadColumnValue(field, *number))
        return {};
    return number->isNull() ? CString() : QorShortestText(number->Value());
}

// Binary data has no whole text, which no search finds then, but it shows a placeholder.
std::optional<std::vector<int>> CJexRecordset::FindCandidates(std::span<const int> fields, TextMatch match, bool shown)
{
    if (!m_pCursor || !m_pRowBuffer)
        return std::nullopt;
    std::vector<int> searched;
    for (const int field : fields) {
        const auto index = static_cast<std::size_t>(field);
        const CQorData* pItem = index < m_pRowBuffer->size() ? (*m_pRowBuffer)[index].get() : nullptr;
        // A placeholder is made here and is not in the data, so a search of shown texts cannot be
        // narrowed once a binary field takes part. A search of whole texts skips that field.
        if (!pItem && (shown || !GetColumn(field)))
            return std::nullopt;
        if (!pItem)
            continue;
        searched.push_back(field);
        // A shown text that is as long as a cell's is the start of a longer value.
        const auto shownLength = static_cast<std::size_t>(pItem->Length());
        // If cells hold 10 characters and the search text has 10, a stored value of 15 may show
        // exactly these 10. The loosened match then serves all the fields, which can add
        // candidates but lose none.
        if (shown && match.where == TextMatch::Where::Whole && match.text.size() >= shownLength)
            match.where = TextMatch::Where::Start;
    }
    if (searched.empty())
        return std::vector<int>();
    const std::optional<std::vector<std::int64_t>> rows = m_pCursor->FindCandidates(searched, match);
    if (!rows)
        return std::nullopt;
    return std::vector<int>(rows->begin(), rows->end());
}

bool CJexRecordset::SetFieldText(int field, CStringView text)
{
    const CQorColumn* pColumn = GetColumn(field);
    if (!pColumn)
        return false;
    CQorColumn column = *pColumn;
    CQorData& value = *column.getData();
    // Blanks around a number or a date do not count, and blanks alone are no number or date.
    const bool empty = text.empty() || (!value.is_character() && Trim(text).empty());
    // Two blanks become null in a nullable number column, but stay two blanks in a character
    // column. Where null is not allowed, storeValue decides about the empty text.
    if (empty && column.Nullable())
        value.setNull();
    else if (!value.storeValue(text))
        return false;
    m_pendingValues.Add(std::move(column));
    return true;
}

bool CJexRecordset::CanRetryCommit() const
{
    // A transaction that has already been rolled back leaves nothing to commit again, so the lock
    // state alone is not enough.
    return m_session.InTransaction() &&
           m_session.GetDiagSQLSTATE(m_session.Diagnostics().MainRecord()) == kDbLockedState;
}

void CJexRecordset::SetError(const CQorSQLObject& object)
{
    m_nLastError = object.GetDiagErr(0);
    m_strLastError.clear();
    // A database's own error number can happen to be that of an end of the rows.
    if (QorIsNoError(m_nLastError) && Failed(object.ProviderFailure()))
        m_nLastError = kQorDriverException;
    // Reaching the end of the rows keeps its code but gets no message.
    if (!IsFatalError())
        return;

    for (int i = 0; i < object.GetDiagCount(); ++i) {
        m_strLastError += object.GetDiagErrMsg(i) + Format(u"%s: %d\n", u"QOR Error", object.GetDiagErr(i));
        if (const auto state = object.GetDiagSQLSTATE(i); !state.empty())
            m_strLastError += Format(u"%s: %s", u"SQL State", state);
    }
}

bool CJexRecordset::Checked(bool succeeded, const CQorSQLObject& object)
{
    if (!succeeded)
        SetError(object);
    return succeeded;
}
