/*
 * Gives the benchmarks a cursor that is ready for fetching as soon as it is constructed. The
 * constructor connects, prepares, declares, binds and opens in that order, and MeasurePages then
 * times absolute fetches through ReadRows.
 */
#pragma once

#include "platform/provider/connect.h"
#include "sqlsupport/cursor.h"
#include "support/measure.h"

#include <random>

// An open cursor as the data view has it: scrollable, editable, every column bound as text.
class OpenCursor {
public:
    OpenCursor(const DataLink& link, CStringView sql)
    {
        std::shared_ptr<IDBSession> pProvider;
        Require(!Failed(ConnectDataLink(link, {}, pProvider)), "cannot connect");
        m_session.Attach(pProvider);

        const CQorExceptionHandler handler;
        m_statement.Prepare(&m_session, sql);
        m_cursor.Declare(&m_statement, CQorIdent(u"Bench"), {.scroll = true, .updatable = true});
        // The vector gets its full size before binding, because the cursor is handed pointers to
        // its elements and growing it later would move them.
        m_texts.resize(static_cast<std::size_t>(m_cursor.GetColumnCount()));
        int column = 0;
        for (auto& text : m_texts)
            m_cursor.BindColumnValue(column++, &text);
        m_cursor.Open();
    }

    CQorCsr* operator->() { return &m_cursor; }

    void ReadRows(std::int64_t first, int count)
    {
        for (int i = 0; i < count; ++i)
            Require(m_cursor.FetchAbsolute(first + i), "a row is missing");
    }

private:
    // Members are destroyed in reverse order, so the cursor goes before the texts bound to it, the
    // statement and the session.
    CQorSession m_session;
    CQorExecStm m_statement;
    std::vector<CQorChar> m_texts;
    CQorCsr m_cursor;
};

// Reports the time for a screenful of rows at a random position among `rowCount`.
inline void MeasurePages(benchmark::State& state, OpenCursor& cursor, int rowCount)
{
    constexpr int kPages = 200;
    constexpr int kPageRows = 40;
    std::mt19937 random;
    // The generator has its default seed, so every run visits the same positions. With a million
    // rows the highest start is 999,960 and that page ends at row 999,999.
    std::uniform_int_distribution position(1, rowCount - kPageRows);
    double total = 0;
    while (state.KeepRunning()) {
        const double seconds = SecondsOf([&] {
            for (int page = 0; page < kPages; ++page)
                cursor.ReadRows(position(random), kPageRows);
        });
        state.SetIterationTime(seconds / kPages);
        total += seconds / kPages;
    }
    ReportFigure(state, "ms", 1000 * total / static_cast<double>(state.iterations()), 5);
}
