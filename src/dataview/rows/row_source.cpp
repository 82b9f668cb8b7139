#include "dataview/rows/row_source.h"

#include "dataview/rows/rows_doc.h"
#include "res/strings/data_view.h"

#include <utility>

bool CJexRowSource::Open()
{
    m_bLive = m_doc.GetRecordset() != nullptr;
    const SqlOutcome outcome = Run([](CJexRecordset& recordset) { return recordset.Requery(); });
    if (!outcome.succeeded)
        LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
    return GetRecordCountHelper();
}

CJexRecordset* CJexRowSource::GetValidRecordset()
{
    CJexRecordset* recordset = m_doc.GetRecordset();
    if (m_bLive && recordset != nullptr && (!recordset->IsOpen() || recordset->HasLostChanges()))
        LostConnection();
    return m_bLive ? recordset : nullptr;
}

bool CJexRowSource::CanUpdate() const
{
    const CJexRecordset* recordset = m_doc.GetRecordset();
    return recordset != nullptr && recordset->IsOpen() && recordset->IsUpdatable();
}

void CJexRowSource::SetScanning(bool scanning)
{
    if (CJexRecordset* recordset = m_doc.GetRecordset())
        recordset->SetScanning(scanning);
}

int CJexRowSource::GetRecordCount()
{
    return GetRecordCountHelper() ? m_nRecordCount : 0;
}

// A record set that does not know its number of rows is walked.
bool CJexRowSource::GetRecordCountHelper()
{
    const CJexRecordset* valid = GetValidRecordset();
    if (valid == nullptr)
        return false;
    m_nRecordCount = valid->GetKnownRowCount();
    if (m_nRecordCount != CJexRecordset::kUnknownRowCount)
        return true;

    m_nRecordCount = 0;
    const SqlOutcome outcome = Run([this](CJexRecordset& recordset) {
        for (bool onRow = recordset.MoveFirst(); onRow; onRow = recordset.MoveNext())
            ++m_nRecordCount;
        return recordset.IsEOF() || recordset.IsNoData();
    });
    if (!outcome.succeeded)
        LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
    return outcome.succeeded;
}

bool CJexRowSource::MoveTo(int record)
{
    CJexRecordset* recordset = GetValidRecordset();
    if (recordset == nullptr || record < 0)
        return false;
    if (record == m_nPosition)
        return true;
    m_nPosition = kNoRecord;
    // Here every failure that the database reports is fatal; reaching the end of the rows is none.
    bool moved = false;
    const SqlOutcome outcome = SqlOutcome::Of(*recordset, [&] {
        moved = recordset->MoveTo(record + 1);
        return moved || !recordset->IsFatalError();
    });
    if (!outcome.succeeded)
        LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
    else if (moved && !recordset->IsEOF() && !recordset->IsDeleted())
        m_nPosition = record;
    return m_nPosition == record;
}

CString CJexRowSource::GetFieldText(int record, int field)
{
    return MoveTo(record) ? m_doc.GetRecordset()->GetFieldText(field) : CString();
}

std::optional<CString> CJexRowSource::GetFullFieldText(int record, int field)
{
    return MoveTo(record) ? m_doc.GetRecordset()->GetFullFieldText(field) : std::nullopt;
}

std::optional<std::vector<int>> CJexRowSource::FindCandidates(std::span<const int> fields, const TextMatch& match,
                                                              bool shown)
{
    CJexRecordset* recordset = GetValidRecordset();
    std::optional<std::vector<int>> records =
        recordset ? recordset->FindCandidates(fields, match, shown) : std::nullopt;
    if (records) {
        for (int& record : *records)
            --record;
    }
    return records;
}

SqlOutcome CJexRowSource::Run(const std::function<bool(CJexRecordset&)>& operation)
{
    CJexRecordset* recordset = m_doc.GetRecordset();
    if (!m_bLive || recordset == nullptr)
        return {.fatal = true};
    m_nPosition = kNoRecord;
    SqlOutcome outcome = SqlOutcome::Of(*recordset, [&] { return operation(*recordset); });
    if (recordset->HasLostChanges())
        LogExceptionAndExit(outcome.reason, IDS_CHANGES_LOST);
    return outcome;
}

void CJexRowSource::LostConnection()
{
    const CJexRecordset* recordset = m_doc.GetRecordset();
    LogExceptionAndExit(recordset != nullptr ? recordset->m_strLastError : CString(), IDS_DATA_VIEW_SQL_FAILURE);
}

void CJexRowSource::LogExceptionAndExit(const CString& reason, int stringId)
{
    if (!std::exchange(m_bLive, false))
        return;
    const CJexRecordset* recordset = m_doc.GetRecordset();
    const bool changed = recordset != nullptr && (recordset->HasUncommittedChanges() || recordset->HasLostChanges());
    onFatalError(changed ? IDS_CHANGES_LOST : stringId, reason);
}
