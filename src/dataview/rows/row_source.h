#pragma once

#include "dataview/rows/sql_outcome.h"

#include <chrono>
#include <functional>
#include <map>

class CJexRowsDoc;

// The rows view's way to its record set. Records count from 0 here. After a fatal error or a lost connection the
// source is no longer live: it has reported that once, and hands out nothing more.
class CJexRowSource {
public:
    explicit CJexRowSource(const CJexRowsDoc& doc) : m_doc(doc) {}

    // Whether the window is being painted. Then nothing is read that might take a while: the read waits until the
    // painting is over, when onReadPostponed has ReadPostponed called, and then has the rows painted again.
    std::function<bool()> isPainting;
    std::function<void()> onReadPostponed;
    // The source has stopped being live. The string takes the reason as its argument; it is 0 when the user stopped
    // a read, and then there is nothing to tell.
    std::function<void(int stringId, const CString& reason)> onFatalError;

    // Opens the document's record set unless it is open, and counts its rows. Reports a failure.
    bool Open();
    void Close() { m_bLive = false; }
    bool IsLive() const { return m_bLive; }

    // Null unless live, and while the record set opens again. Finding the record set closed, or its changes rolled
    // back, counts as a lost connection.
    CJexRecordset* GetValidRecordset();
    bool CanUpdate() const;
    // 0 unless live.
    int GetRecordCount();

    // Costs nothing for the record it stands on. False too for a row that another program has removed.
    bool MoveTo(int record);
    // As it is shown; empty on failure. Once the source is no longer live, the texts shown last stay, so that the rows
    // remain in sight while the user is told why.
    CString GetFieldText(int record, int field);
    // Nothing for binary data, and on failure.
    std::optional<CString> GetFullFieldText(int record, int field);
    std::optional<CString> GetExactFieldText(int record, int field);
    // See CJexRecordset::FindCandidates; the records count from 0 here. With `goesOn`, the database's work runs
    // elsewhere while `goesOn` is asked now and then, on this thread, whether to go on; once it answers no, the work
    // is cancelled, and nothing found. Meanwhile the source hands out only the texts it painted last.
    std::optional<std::vector<int>> FindCandidates(std::span<const int> fields, const TextMatch& match, bool shown,
                                                   const std::function<bool()>& goesOn = nullptr);

    // Reads what painting asked for; answers whether there was anything.
    bool ReadPostponed();
    // Runs an operation that may move the cursor. Reports nothing but the loss of earlier changes.
    SqlOutcome Run(const std::function<bool(CJexRecordset&)>& operation);
    void LostConnection();
    // Changes that were not committed go with the record set, and then that is what the user is told.
    void LogExceptionAndExit(const CString& reason, int stringId);
    void SetScanning(bool scanning);

    // Set while the record set opens again, from the event loop of a window that lets the user cancel: its rows are
    // then not to be read.
    bool m_bOpening = false;

private:
    static constexpr int kNoRecord = -1;
    static constexpr std::size_t kShownTextsKept = 4096;       // more cells than a screen holds
    static constexpr std::chrono::milliseconds kAsideTurn{50}; // between two questions to goesOn

    // Runs a read of the record set that may take a while where the user can cancel it, while the window goes on
    // painting; meanwhile the source hands out nothing. A cancelled read ends the source.
    bool Waiting(const std::function<bool()>& read);
    // Runs the work on a thread of its own until it ends; cancels it once `goesOn` answers no.
    static void RunAside(const std::function<void()>& work, const std::function<void()>& cancel,
                         const std::function<bool()>& goesOn);
    bool MoveToHelper(int record);
    bool GetRecordCountHelper();

    const CJexRowsDoc& m_doc;
    bool m_bLive = false;
    int m_nRecordCount = 0;
    int m_nPosition = kNoRecord; // the record that the cursor is known to stand on
    // The texts painted last, in two halves, so that those in view are always kept.
    std::map<std::pair<int, int>, CString> m_shownTexts;
    std::map<std::pair<int, int>, CString> m_shownBefore;
    bool m_bWaiting = false;                      // while a read runs elsewhere
    bool m_bReading = false;                      // inside Waiting
    bool m_bCancelled = false;                    // the user stopped the last read
    bool m_bPostponed = false;                    // the last read was put off
    std::vector<std::pair<int, int>> m_postponed; // the records and fields that painting could not read
};

// While it lives, the source's records are read one after another, onwards, as a search through the view does: then
// they stream, and the database keeps a lock for reading until the scan ends.
class CJexRowScan {
public:
    explicit CJexRowScan(CJexRowSource& source) : m_source(source) { m_source.SetScanning(true); }
    CJexRowScan(const CJexRowScan&) = delete;
    CJexRowScan& operator=(const CJexRowScan&) = delete;
    ~CJexRowScan() { m_source.SetScanning(false); }

private:
    CJexRowSource& m_source;
};
