#pragma once

#include "dataview/rows/sql_outcome.h"

#include <functional>

class CJexRowsDoc;

// The rows view's way to its record set. Records count from 0 here. After a fatal error or a lost connection the
// source is no longer live: it has reported that once, and hands out nothing more.
class CJexRowSource {
public:
    explicit CJexRowSource(const CJexRowsDoc& doc) : m_doc(doc) {}

    // The source has stopped being live. The string takes the reason as its argument.
    std::function<void(int stringId, const CString& reason)> onFatalError;

    // Opens the document's record set unless it is open, and counts its rows. Reports a failure.
    bool Open();
    void Close() { m_bLive = false; }
    bool IsLive() const { return m_bLive; }

    // Null unless live. Finding the record set closed, or its changes rolled back, counts as a lost connection.
    CJexRecordset* GetValidRecordset();
    bool CanUpdate() const;
    // 0 unless live.
    int GetRecordCount();

    // Costs nothing for the record it stands on. False too for a row that another program has removed.
    bool MoveTo(int record);
    // As it is shown; empty on failure.
    CString GetFieldText(int record, int field);
    // Nothing for binary data, and on failure.
    std::optional<CString> GetFullFieldText(int record, int field);
    // See CJexRecordset::FindCandidates; the records count from 0 here.
    std::optional<std::vector<int>> FindCandidates(std::span<const int> fields, const TextMatch& match, bool shown);

    // Runs an operation that may move the cursor. Reports nothing but the loss of earlier changes.
    SqlOutcome Run(const std::function<bool(CJexRecordset&)>& operation);
    void LostConnection();
    // Changes that were not committed go with the record set, and then that is what the user is told.
    void LogExceptionAndExit(const CString& reason, int stringId);
    void SetScanning(bool scanning);

private:
    static constexpr int kNoRecord = -1;

    bool GetRecordCountHelper();

    const CJexRowsDoc& m_doc;
    bool m_bLive = false;
    int m_nRecordCount = 0;
    int m_nPosition = kNoRecord; // the record that the cursor is known to stand on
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
