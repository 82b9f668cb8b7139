/*
 * Reads the document's record set for the grid by record number, counting from 0 where the record
 * set counts from 1. Moves and field reads go through Waiting, which puts a slow read off while
 * the window is being painted and otherwise runs it behind a dialog that can cancel it.
 * m_nPosition remembers the record that the cursor stands on, so that reading several fields of
 * one record moves it once. The first fatal error or cancel clears m_bLive, and until the next
 * Open the cells are served from the texts painted earlier.
 */
#include "dataview/rows/row_source.h"

#include "dataview/execution/execution_dialog.h"
#include "dataview/rows/rows_doc.h"
#include "platform/base/scope_guard.h"
#include "platform/provider/database.h"
#include "res/strings/data_view.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

bool CJexRowSource::Open()
{
    m_shownTexts.clear();
    m_shownBefore.clear();
    // Has to be set before Run, which refuses to work while the source is not live.
    m_bLive = m_doc.GetRecordset() != nullptr;
    const SqlOutcome outcome = Run([](CJexRecordset& recordset) { return recordset.Requery(); });
    if (!outcome.succeeded)
        LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
    return GetRecordCountHelper();
}

CJexRecordset* CJexRowSource::GetValidRecordset()
{
    if (m_bOpening)
        return nullptr;
    CJexRecordset* recordset = m_doc.GetRecordset();
    // A cursor that was closed, or changes that were rolled back by someone else, are noticed
    // here. LostConnection clears m_bLive, so the answer below is null.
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
        // MoveNext also answers false on an error, so only the end of the rows, or there being
        // none, makes the count valid.
        return recordset.IsEOF() || recordset.IsNoData();
    });
    if (!outcome.succeeded)
        LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
    return outcome.succeeded;
}

void CJexRowSource::RunAside(const std::function<void()>& work, const std::function<void()>& cancel,
                             const std::function<bool()>& goesOn)
{
    std::mutex doneMutex;
    std::condition_variable doneChanged;
    bool done = false;
    // Declared after the mutex, the condition and the flag, so that its join on leaving comes
    // before they are destroyed.
    const std::jthread worker([&] {
        work();
        const std::lock_guard lock(doneMutex);
        done = true;
        doneChanged.notify_all();
    });
    bool cancelled = false;
    for (;;) {
        {
            std::unique_lock lock(doneMutex);
            if (doneChanged.wait_for(lock, kAsideTurn, [&] { return done; }))
                return;
        }
        // After a cancel, which is sent once, the loop goes on waiting, because the work may use
        // the caller's objects until it ends.
        if (!cancelled && !goesOn()) {
            cancelled = true;
            cancel();
        }
    }
}

bool CJexRowSource::Waiting(const std::function<bool()>& read)
{
    // Another read can arrive while the dialog below is up; it is refused, not nested.
    if (m_bWaiting)
        return false;
    m_bCancelled = false;
    m_bPostponed = false;
    bool done = false;
    {
        const DbWaitScope scope([this](const std::function<void()>& work, const std::function<void()>& cancel) {
            if (isPainting && isPainting()) {
                m_bPostponed = true;
                return false;
            }
            const ScopedValue waiting(m_bWaiting, true);
            CDlgExe(work, [this, &cancel] {
                m_bCancelled = true;
                cancel();
            }).Run();
            return true;
        });
        const ScopedValue reading(m_bReading, true);
        done = read();
    }
    // A read that failed on account of the cancel may have reported it already; m_bLive is false
    // then and this call does nothing.
    if (m_bCancelled)
        LogExceptionAndExit({}, 0);
    if (m_bPostponed)
        m_nPosition = kNoRecord;
    return done && !m_bCancelled && !m_bPostponed;
}

bool CJexRowSource::MoveTo(int record)
{
    return Waiting([&] { return MoveToHelper(record); });
}

bool CJexRowSource::MoveToHelper(int record)
{
    CJexRecordset* recordset = GetValidRecordset();
    if (recordset == nullptr || record < 0)
        return false;
    if (record == m_nPosition)
        return true;
    // Forgotten before the move, so that a failed move, a deleted row or the end of the rows
    // leaves no stale position.
    m_nPosition = kNoRecord;
    // Here every failure that the database reports is fatal; reaching the end of the rows is none.
    bool moved = false;
    const SqlOutcome outcome = SqlOutcome::Of(*recordset, [&] {
        moved = recordset->MoveTo(record + 1);
        // The move's own result comes first, because a success does not clear an earlier fatal
        // error.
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
    const std::pair cell{record, field};
    if (!m_bLive || m_bWaiting || m_bOpening) {
        if (const auto shown = m_shownTexts.find(cell); shown != m_shownTexts.end())
            return shown->second;
        const auto before = m_shownBefore.find(cell);
        return before != m_shownBefore.end() ? before->second : CString();
    }
    CString text;
    if (Waiting([&] {
            if (MoveToHelper(record))
                text = m_doc.GetRecordset()->GetFieldText(field);
            return true;
        })) {
        if (isPainting && isPainting()) {
            // Texts are kept in two generations: a full newer one replaces the older, so at most
            // twice kShownTextsKept remain and the cells painted last survive.
            if (m_shownTexts.size() >= kShownTextsKept)
                m_shownBefore = std::exchange(m_shownTexts, {});
            m_shownTexts.insert_or_assign(cell, text);
        }
        return text;
    }
    if (m_bPostponed) {
        // The first cell of a batch raises the callback; later ones just join the list that
        // ReadPostponed takes.
        if (m_postponed.empty() && onReadPostponed)
            onReadPostponed();
        m_postponed.emplace_back(record, field);
    }
    return {};
}

bool CJexRowSource::ReadPostponed()
{
    // Taken out first, since GetFieldText may put cells on the list again while this loop runs.
    const auto postponed = std::exchange(m_postponed, {});
    for (const auto& [record, field] : postponed) {
        if (!IsLive())
            break;
        GetFieldText(record, field);
    }
    return !postponed.empty();
}

std::optional<CString> CJexRowSource::GetFullFieldText(int record, int field)
{
    std::optional<CString> text;
    Waiting([&] {
        if (MoveToHelper(record))
            text = m_doc.GetRecordset()->GetFullFieldText(field);
        return true;
    });
    return text;
}

std::optional<CString> CJexRowSource::GetExactFieldText(int record, int field)
{
    return MoveTo(record) ? m_doc.GetRecordset()->GetExactFieldText(field) : std::nullopt;
}

std::optional<std::vector<int>> CJexRowSource::FindCandidates(std::span<const int> fields, const TextMatch& match,
                                                              bool shown, const std::function<bool()>& goesOn)
{
    CJexRecordset* recordset = GetValidRecordset();
    if (recordset == nullptr || m_bWaiting)
        return std::nullopt;
    // The database's search runs on a thread of its own, while the window goes on answering and can stop it.
    std::optional<DbWaitScope> scope;
    if (goesOn) {
        scope.emplace([this, &goesOn](const std::function<void()>& work, const std::function<void()>& cancel) {
            // Marks the wait, so that cells which the window asks for meanwhile come from the
            // remembered texts and leave the busy cursor alone.
            const ScopedValue waiting(m_bWaiting, true);
            RunAside(work, cancel, goesOn);
            return true;
        });
    }
    std::optional<std::vector<int>> records = recordset->FindCandidates(fields, match, shown);
    if (records) {
        // Rows 1 and 5 of the record set are records 0 and 4 here.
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
    // The operation may move the cursor, so the next read has to position it anew.
    m_nPosition = kNoRecord;
    SqlOutcome outcome;
    if (!Waiting([&] {
            outcome = SqlOutcome::Of(*recordset, [&] { return operation(*recordset); });
            return true;
        }))
        return {.fatal = !m_bLive}; // else not now: the window is being painted, or another read is under way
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
    // A read that was put off has not failed, and one that the user stopped needs no message.
    const bool cancelled = m_bReading && m_bCancelled;
    if (m_bReading && m_bPostponed && !cancelled)
        return;
    // Just the first failure is reported; until Open sets m_bLive again, later ones end here.
    if (!std::exchange(m_bLive, false))
        return;
    const CJexRecordset* recordset = m_doc.GetRecordset();
    const bool changed = recordset != nullptr && (recordset->HasUncommittedChanges() || recordset->HasLostChanges());
    // Lost changes are reported even when the user stopped the read; without them a stop passes 0,
    // which stands for no message.
    if (changed)
        onFatalError(IDS_CHANGES_LOST, reason);
    else
        onFatalError(cancelled || stringId == 0 ? 0 : stringId, reason);
}
