#include "sqlsupport/binding.h"

#include <algorithm>

void CQorBinding::BindValue(int index, const CQorData* pSource)
{
    m_entries[index] = {.pSource = pSource};
}

void CQorBinding::Bind(int index, CQorData* pTarget)
{
    m_entries[index] = {.pTarget = pTarget};
}

void CQorBinding::BindOnDemand(int index, CQorData* pTarget)
{
    m_entries[index] = {.pTarget = pTarget, .onDemand = true};
}

void CQorBinding::BindHostVarIn(int index, const QorHostVariable& host)
{
    BindHostVariable(index, host);
}

void CQorBinding::BindHostVarOut(int index, const QorHostVariable& host)
{
    BindHostVariable(index, host);
}

void CQorBinding::BindHostVariable(int index, const QorHostVariable& host)
{
    auto pWrapper = QorMakeHostValue(host);
    CQorData* pValue = pWrapper.get();
    m_entries[index] = {pValue, pValue, host, std::move(pWrapper)};
}

bool CQorBinding::WriteParameters(const std::vector<DBPARAMINFO>& parameters)
{
    m_parameters.clear();
    const auto refuse = [this](QorErrorCode code) {
        m_parameters.clear();
        m_owner.SetError(code);
        return false;
    };
    for (const auto& parameter : parameters) {
        const auto found = m_entries.find(static_cast<int>(m_parameters.size()));
        if (found == m_entries.end() || !found->second.pSource)
            return refuse(kQorParameterMismatch);
        Entry& entry = found->second;
        const bool loaded = !entry.pWrapper || QorHostToValue(*entry.pWrapper, entry.host);
        auto value = loaded ? QorConvert(entry.pSource->Value(), parameter.wType) : std::nullopt;
        if (!value)
            return refuse(kQorTypeMismatch);
        m_parameters.push_back(std::move(*value));
    }
    return true;
}

std::vector<DBBINDING> CQorBinding::Compact() const
{
    std::vector<DBBINDING> row;
    for (const auto& [index, entry] : m_entries)
        row.push_back({.iOrdinal = static_cast<std::size_t>(index) + 1});
    return row;
}

bool CQorBinding::ReadRow(std::span<const DBBINDING> row)
{
    bool anyToRead = false;
    bool anyRead = false;
    for (const auto& cell : row) {
        const auto found = m_entries.find(static_cast<int>(cell.iOrdinal) - 1);
        if (found == m_entries.end())
            continue;
        Entry& entry = found->second;
        entry.filled = false;
        if (entry.onDemand)
            continue;
        anyToRead = true;
        if (ReadEntry(entry, cell))
            anyRead = true;
    }
    return anyRead || !anyToRead;
}

bool CQorBinding::ReadOnDemand(int index, std::span<const DBBINDING> row)
{
    const auto found = m_entries.find(index);
    if (found == m_entries.end() || !found->second.onDemand)
        return false;
    Entry& entry = found->second;
    const auto cell = std::ranges::find(row, static_cast<std::size_t>(index) + 1, &DBBINDING::iOrdinal);
    if (!entry.filled && cell != row.end())
        entry.filled = ReadEntry(entry, *cell);
    return entry.filled;
}

bool CQorBinding::ReadEntry(Entry& entry, const DBBINDING& cell)
{
    const bool converted = QorConvertToValue(cell, *entry.pTarget, m_owner);
    if (entry.pWrapper && !QorValueToHost(*entry.pWrapper, entry.host)) {
        m_owner.SetError(kQorDataException);
        entry.pWrapper->setNull();
        QorValueToHost(*entry.pWrapper, entry.host);
        return false;
    }
    return converted;
}

bool QorConvertToValue(const DBBINDING& cell, CQorData& value, CQorSQLObject& owner)
{
    const auto refuse = [&](QorErrorCode code) {
        value.setNull();
        owner.SetError(code);
        return false;
    };
    if (cell.status == DBSTATUS_S_ISNULL) {
        value.setNull();
        return true;
    }
    if (cell.status != DBSTATUS_S_OK && cell.status != DBSTATUS_S_TRUNCATED)
        return refuse(cell.status == DBSTATUS_E_CANTCONVERTVALUE ? kQorTypeMismatch : kQorInternalError);

    bool whole = cell.status == DBSTATUS_S_OK;
    if (auto* pText = dynamic_cast<CQorChar*>(&value))
        whole = pText->storeCut(cell.value) && whole;
    else if (!value.storeValue(cell.value))
        return refuse(kQorTypeMismatch);
    if (!whole)
        owner.SetError(kQorStringTruncated);
    return true;
}
