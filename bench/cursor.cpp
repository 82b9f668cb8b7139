// A cursor on the million-row table.
#include "support/open_cursor.h"
#include "support/plain_sqlite.h"

namespace {

// Measures the cursor layer with no grid or window around it. Opening, sorting and reading as text
// are set against plain SQLite on the same file, while paging and memory are measured on the
// cursor alone. Each benchmark opens its own cursor on a link from MillionRows, so none depends on
// what another has fetched.
constexpr CStringView kAllRows = u"select * from parts";
constexpr CStringView kSortedRows = u"select * from parts order by name";

DataLink MillionRows()
{
    DataLink link;
    link.Set(kLinkProvider, kProviderSqlite);
    link.Set(kLinkDataSource, FromUtf8(MillionRowDatabase().string()));
    return link;
}

void MeasureOpen(benchmark::State& state, CStringView sql, const char* keysSql)
{
    const auto file = MillionRowDatabase();
    // The cursor is made inside the timed work, so connecting and running the statement count as
    // well as the fetch.
    MeasureRatio(
        state, 1.5, [&] { Require(OpenCursor(MillionRows(), sql)->FetchLast(), "no last row"); },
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
    OpenCursor cursor(MillionRows(), kSortedRows);
    MeasurePages(state, cursor, kMillion);
}

void EveryRowAsText(benchmark::State& state)
{
    const auto file = MillionRowDatabase();
    MeasureRatio(
        state, 6, [] { OpenCursor(MillionRows(), kAllRows).ReadRows(1, kMillion); },
        [&] { PlainSqlite(file).ReadAsText("select * from parts"); });
}

// The fixed caches are counted in.
void MemoryPerRow(benchmark::State& state)
{
    while (state.KeepRunning()) {
        const double before = HeapBytes();
        OpenCursor cursor(MillionRows(), kSortedRows);
        state.SetIterationTime(SecondsOf([&] { cursor.ReadRows(1, kMillion / 20); }));
        // The cursor must still be alive here. Only 50,000 rows were read, but the growth is
        // divided by the whole million, so 16 bytes a row allows 16 million bytes in all.
        ReportFigure(state, "bytes", (HeapBytes() - before) / kMillion, 16);
    }
}

} // namespace

SLOW_BENCHMARK(OpenAndFetchLast);
SLOW_BENCHMARK(OpenSortedAndFetchLast);
SLOW_BENCHMARK(PageAtAnyPosition);
SLOW_BENCHMARK(EveryRowAsText);
SLOW_BENCHMARK(MemoryPerRow);
