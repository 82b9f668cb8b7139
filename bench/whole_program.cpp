// The whole program on tables of millions of rows: its memory for each row, and a search through ten million, against
// the sqlite3 shell. A program of its own, so that the benchmark's own memory stays out of what its children use.
#include "support/korvane_run.h"
#include "support/plain_sqlite.h"

namespace {

constexpr int kTenMillion = 10'000'000;
constexpr double kMegabyte = 1024.0 * 1024.0;

// Korvane on a script, with a data source "big" for RowDatabase(rows).
KorvaneRun RunKorvane(int rows, const std::string& script)
{
    return ::RunKorvane(RowDatabase(rows), script);
}

// The growth of the whole program from one million rows to three, open and sorted, for each row more.
void BytesPerRow(benchmark::State& state)
{
    constexpr int kFewer = 1'000'000;
    constexpr int kMore = 3'000'000;
    double perRow = 0;
    while (state.KeepRunning()) {
        const KorvaneRun fewer = RunKorvane(kFewer, std::string(kOpenSortAndGoToTheEnd));
        const KorvaneRun more = RunKorvane(kMore, std::string(kOpenSortAndGoToTheEnd));
        state.SetIterationTime(fewer.seconds + more.seconds);
        perRow = (more.peakBytes - fewer.peakBytes) / (kMore - kFewer);
    }
    ReportFigure(state, "bytes", perRow, 12);
}

// Opens ten million rows, sorts them by text, goes to the last row, and then finds its value from the first row,
// against the shell counting them, listing their keys in that order and filtering them for that value.
void WholeSearchScript(benchmark::State& state)
{
    const std::string script = std::string(kOpenSortAndGoToTheEnd) + "dvSelectColumn\nname\ndvSelectRows\nFirst\n" +
                               "dvSelectRows\nV\n" + PlainSqlite::LastName(RowDatabase(kTenMillion)) +
                               "\n1\n0\nget USERI1\n";
    const std::string shell = "sqlite3 '" + RowDatabase(kTenMillion).string() +
                              "' 'select count(*) from parts' 'select rowid from parts order by name' "
                              "\"select id from parts where name = '" +
                              PlainSqlite::LastName(RowDatabase(kTenMillion)) + "'\" >/dev/null";
    double peak = 0;
    MeasureRatio(
        state, 1.5, [&] { peak = RunKorvane(kTenMillion, script).peakBytes; },
        [&] { Require(std::system(shell.c_str()) == 0, "the sqlite3 shell failed"); });
    ReportFigure(state, "MB", peak / kMegabyte, 200);
}

SLOW_BENCHMARK(BytesPerRow);
LONG_BENCHMARK(WholeSearchScript);

} // namespace
