// A cursor on the million-row table.
#include "sqlsupport/cursor.h"

#include "platform/provider/connect.h"
#include "support/measure.h"
#include "support/plain_sqlite.h"

#include <random>

namespace {

constexpr CStringView kAllRows = u"select * from parts";
constexpr CStringView kSortedRows = u"select * from parts order by name";
constexpr int kPageRows = 40;

// An open cursor as the data view has it: scrollable, editable, every column bound as text.
class OpenCursor {
public:
    explicit OpenCursor(CStringView sql)
    {
        DataLink link;
        link.Set(kLinkProvider, kProviderSqlite);
        link.Set(kLinkDataSource, FromUtf8(MillionRowDatabase().string()));
        std::shared_ptr<IDBSession> pProvider;
        Require(!Failed(ConnectDataLink(link, {}, pProvider)), "cannot connect");
        m_session.Attach(pProvider);

        const CQorExceptionHandler handler;
        m_statement.Prepare(&m_session, sql);
        m_cursor.Declare(&m_statement, CQorIdent(u"Bench"), {.scroll = true, .updatable = true});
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
    CQorSession m_session;
    CQorExecStm m_statement;
    std::vector<CQorChar> m_texts;
    CQorCsr m_cursor;
};

void MeasureOpen(benchmark::State& state, CStringView sql, const char* keysSql)
{
    const auto file = MillionRowDatabase();
    MeasureRatio(
        state, 1.5, [&] { Require(OpenCursor(sql)->FetchLast(), "no last row"); },
        [&] { PlainSqlite(file).ReadKeys(keysSql); });
}

void OpenAndFetchLast(benchmark::State& state)
{
    MeasureOpen(state, kAllRows, "select rowid from parts");
}

void OpenSortedAndFetchLast(benchmark::State& state)
{
    MeasureOpen(state, kSortedRows, "select rowid from parts order by name");
}

// Sorted, so that the rows of a page lie all over the file.
void PageAtAnyPosition(benchmark::State& state)
{
    constexpr int kPages = 200;
    OpenCursor cursor(kSortedRows);
    std::mt19937 random;
    std::uniform_int_distribution position(1, kMillion - kPageRows);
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

void EveryRowAsText(benchmark::State& state)
{
    const auto file = MillionRowDatabase();
    MeasureRatio(
        state, 6, [] { OpenCursor(kAllRows).ReadRows(1, kMillion); },
        [&] { PlainSqlite(file).ReadAsText("select * from parts"); });
}

// The fixed caches are counted in.
void MemoryPerRow(benchmark::State& state)
{
    while (state.KeepRunning()) {
        const double before = HeapBytes();
        OpenCursor cursor(kSortedRows);
        state.SetIterationTime(SecondsOf([&] { cursor.ReadRows(1, kMillion / 20); }));
        ReportFigure(state, "bytes", (HeapBytes() - before) / kMillion, 16);
    }
}

} // namespace

SLOW_BENCHMARK(OpenAndFetchLast);
SLOW_BENCHMARK(OpenSortedAndFetchLast);
SLOW_BENCHMARK(PageAtAnyPosition);
SLOW_BENCHMARK(EveryRowAsText);
SLOW_BENCHMARK(MemoryPerRow);
