#pragma once

#include "sqlsupport/cursor.h"

#include <array>

// The distinct values of one column in the database's order, without nulls. Rows count from 0 and are read when they
// are asked for. Nothing here raises, whatever exception-handler scope is open.
class CJexColumnValues {
public:
    enum class OpenResult { Opened, Failed, Empty };

    // column and table are SQL text. After Failed, FailedObject has the reason.
    OpenResult Open(CQorSession* session, CStringView column, CStringView table);
    const CQorSQLObject& FailedObject() const;

    int CountRows() const { return m_nRows; }
    // The whole value; empty when the row cannot be read.
    CString GetRowText(int row);
    // The first row that begins with prefix, whatever the letter case, found by binary search.
    std::optional<int> FindFirst(CStringView prefix);

private:
    struct CacheEntry {
        std::optional<int> row;
        CString text;
    };
    static constexpr int kCachedRows = 100;

    std::optional<CString> FetchRowText(int row);
    template <class Predicate>
    int FirstRowNot(const Predicate& isBefore);
    std::vector<int> TextCandidates(CStringView prefix);
    std::vector<int> NumberCandidates(CStringView prefix);

    CQorExecStm m_statement;
    CQorCsr m_cursor;
    int m_nRows = 0;
    std::array<CacheEntry, kCachedRows> m_cache; // any run of kCachedRows rows fits
};
