/*
 * Keeps the old and the new texts of the row in edit in two lists of equal length, with one slot
 * per field that stays empty until a text is set.
 */
#include "dataview/rows/row_data_cache.h"

#include <algorithm>

void CRowDataCache::Begin(int nRowIndex)
{
    m_nRowIndex = nRowIndex;
    // The slots are emptied but not removed, so the field count outlives a change of row.
    std::ranges::fill(m_newValues, std::nullopt);
    std::ranges::fill(m_oldValues, std::nullopt);
}

void CRowDataCache::SetFieldCount(int nFieldCount)
{
    m_nFieldCount = std::max(nFieldCount, 0);
    m_newValues.resize(m_nFieldCount);
    m_oldValues.resize(m_nFieldCount);
}

void CRowDataCache::SetFieldValue(int nField, CStringView text)
{
    if (IsField(nField))
        m_newValues[nField] = text;
}

std::optional<CString> CRowDataCache::GetFieldValue(int nField) const
{
    return IsField(nField) ? m_newValues[nField] : std::nullopt;
}

void CRowDataCache::SetOldFieldValue(int nField, CStringView text)
{
    if (IsField(nField))
        m_oldValues[nField] = text;
}

std::optional<CString> CRowDataCache::GetOldFieldValue(int nField) const
{
    return IsField(nField) ? m_oldValues[nField] : std::nullopt;
}

std::vector<int> CRowDataCache::ChangedFields() const
{
    std::vector<int> fields;
    for (int field = 0; field < GetFieldCount(); ++field) {
        // A new text without an old one counts as changed, even an empty one; a field typed back
        // to its old text does not.
        if (m_newValues[field] && m_newValues[field] != m_oldValues[field])
            fields.push_back(field);
    }
    return fields;
}
