#pragma once

#include "sqlsupport/cursor.h"

#include <memory>

// The distinct values of one column in the database's order, without nulls. Rows count from 0 and are read when they
// are asked for. Nothing here raises, whatever exception-handler scope is open.
class CJexColumnValues {
public:
    enum class OpenResult { Opened, Failed, Empty };

    CJexColumnValues();
    ~CJexColumnValues();

    // column and table are SQL text. After Failed, FailedObject has the reason.
    OpenResult Open(CQorSession* session, CStringView column, CStringView table);
    const CQorSQLObject& FailedObject() const;

    int CountRows() const { return m_nRows; }
    // The whole value; empty when the row cannot be read. With fCache the cache window moves to the row when it
    // lies outside; searches leave the window where the list is shown.
    CString GetRowText(int row, bool fCache = true);
    // The first row that begins with prefix, whatever the letter case, found by binary search.
    std::optional<int> FindFirst(CStringView prefix);
    // How many rows have been read from the cursor.
    int RowsFetched() const { return m_nFetched; }

private:
    struct CacheEntry {
        bool filled = false;
        CString text;
    };
    static constexpr int kCachedRows = 100;
    static constexpr int kHalf = kCachedRows / 2;

    std::optional<CString> FetchRowText(int row);
    void MoveCache(int row);
    void ShiftCache(int rows);
    template <class Predicate>
    int FirstRowNot(const Predicate& isBefore);
    std::vector<int> TextCandidates(CStringView prefix);
    std::vector<int> NumberCandidates(CStringView prefix);

    std::unique_ptr<CQorExecStm> m_pStm;
    std::unique_ptr<CQorCsr> m_pCsr; // goes before the statement
    int m_nRows = 0;
    int m_nFetched = 0;
    // Entry k holds row m_nCacheFirst + k. The window moves by half its size when a row just beyond it is shown,
    // and starts afresh at a row farther away.
    std::unique_ptr<CacheEntry[]> m_pCache;
    int m_nCacheFirst = 0;
    int m_nCacheEnd = kCachedRows;
};
