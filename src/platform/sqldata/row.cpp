/*
 * Builds columns that each own their value holder, and finds columns by name. A copied column
 * duplicates the holder but shares the default, which is const and so cannot change under either
 * of them. Lookup in a row prefers an exact name to a similar one.
 */
#include "platform/sqldata/row.h"

CQorColumn::CQorColumn(const DBCOLUMNINFO& info) : m_info(info), m_name(info.name), m_pData(CQorData::Make(info))
{
    if (!info.defaultValue)
        return;
    auto value = m_pData->duplicate();
    // A default that does not fit the type is dropped, and the column is built without one.
    if (value->storeValue(*info.defaultValue))
        m_pDefault = std::move(value);
}

CQorColumn::CQorColumn(const CQorIdent& name, const CQorData& data)
    : m_info(data.MapQorToColumnInfo()), m_name(name), m_pData(data.duplicate())
{
    m_info.name = name.Body();
    m_info.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_WRITE;
}

CQorColumn::CQorColumn(const CQorColumn& other)
    : m_info(other.m_info), m_name(other.m_name), m_pData(other.m_pData->duplicate()), m_pDefault(other.m_pDefault)
{
}

CQorColumn& CQorColumn::operator=(const CQorColumn& other)
{
    // The copy is complete before the move assignment changes anything, so a copy that throws
    // leaves this column as it was.
    return *this = CQorColumn(other);
}

CQorRow::CQorRow(const std::vector<DBCOLUMNINFO>& infos) : m_columns(infos.begin(), infos.end()) {}

int CQorRow::findCol(const CQorIdent& name) const
{
    int similar = -1;
    for (int i = 0; i < ColNum(); ++i) {
        const CQorIdent& candidate = (*this)[i].Name();
        if (candidate == name)
            return i;
        // With the columns ID and id, "Id" finds index 0 and "id" finds index 1.
        if (similar < 0 && EqualsNoCase(candidate.Body(), name.Body()))
            similar = i;
    }
    return similar;
}
