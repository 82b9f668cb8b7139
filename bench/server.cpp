// A cursor on a million rows in PostgreSQL, against the server copying the same keys to its own client.
#include "support/data_source.h"
#include "support/open_cursor.h"
#include "support/plain_sqlite.h"

#include <sys/resource.h>

namespace {

constexpr CStringView kSortedRows = u"select * from parts order by name";

// The table is built on the first call and shared by the later benchmarks, as the source is a
// static local. Availability is checked first, so a missing server ends the run with the hint on
// how to start one.
PostgresSource& Server()
{
    Require(PostgresSource::IsAvailable(), PostgresSource::kHowToStart);
    // The product modulo 2^32 scatters the names, so that sorting by name does not follow the id.
    // The series is bigint because the product soon exceeds a 32-bit integer.
    static PostgresSource server(R"(
        create unlogged table parts as
        select i::int id, 'part ' || to_hex(i * 2654435761 % 4294967296) "name", ('kind ' || i % 50)::varchar(20) kind,
               (i % 1000)::int quantity, (i % 100000 / 100.0)::numeric(10,2) price, (i % 7919 / 8.0)::float weight,
               date '2000-01-01' + (i % 9000)::int made, 'a remark on part number ' || i note
        from generate_series(1::bigint, 1000000) i;
        alter table parts add primary key (id);
        vacuum analyze parts)");
    return server;
}

void MeasureOpen(benchmark::State& state, CStringView sql, const std::string& keysSql)
{
    // Fetching the link here makes sure that the table exists before the clock starts. The timed
    // work covers connecting, opening, fetching the last row and closing again.
    const DataLink link = Server().Link();
    MeasureRatio(
        state, 2, [&] { Require(OpenCursor(link, sql)->FetchLast(), "no last row"); },
        [&] { Server().Run("\\copy (" + keysSql + ") to /dev/null"); });
}

void ServerOpenAndFetchLast(benchmark::State& state)
{
    MeasureOpen(state, u"select * from parts", "select id from parts order by id");
}

void ServerOpenSortedAndFetchLast(benchmark::State& state)
{
    MeasureOpen(state, kSortedRows, "select id from parts order by name");
}

void ServerPageAtAnyPosition(benchmark::State& state)
{
    // The cursor is opened once, outside the measurement, so the figure holds the reading of pages
    // alone.
    OpenCursor cursor(Server().Link(), kSortedRows);
    MeasurePages(state, cursor, kMillion);
}

// Of the whole process, since the ODBC driver's passing needs count too. A join is spooled, not read by key.
void ServerPeakMemory(benchmark::State& state)
{
    const DataLink link = Server().Link();
    while (state.KeepRunning())
        state.SetIterationTime(SecondsOf([&] { OpenCursor(link, u"select parts.* from parts, (select 1) one"); }));
    // The value is a high-water mark, so one reading after the loop covers all iterations. Linux
    // gives it in kilobytes: 102,400 becomes 100 MB, against a limit of 150.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    ReportFigure(state, "MB", static_cast<double>(usage.ru_maxrss) / 1024, 150);
}

} // namespace

SLOW_BENCHMARK(ServerOpenAndFetchLast);
SLOW_BENCHMARK(ServerOpenSortedAndFetchLast);
SLOW_BENCHMARK(ServerPageAtAnyPosition);
SLOW_BENCHMARK(ServerPeakMemory);
