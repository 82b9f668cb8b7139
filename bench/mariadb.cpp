// A cursor on a million rows in MariaDB, against the server sending the same keys to its own client.
#include "support/data_source.h"
#include "support/open_cursor.h"
#include "support/plain_sqlite.h"

namespace {

constexpr CStringView kSortedRows = u"select * from parts order by name";

MariaDbSource& Server()
{
    Require(MariaDbSource::IsAvailable(), MariaDbSource::kHowToStart);
    static MariaDbSource server(R"(
        create table parts (id int primary key, name varchar(40), kind varchar(20), quantity int, price decimal(10,2),
                            weight double, made date, note varchar(60));
        insert into parts
        select seq, 'part ' || lower(hex(seq * 2654435761 % 4294967296)), 'kind ' || (seq % 50), seq % 1000,
               seq % 100000 / 100.0, seq % 7919 / 8.0, date '2000-01-01' + interval (seq % 9000) day,
               'a remark on part number ' || seq
        from seq_1_to_1000000;
        analyze table parts)");
    return server;
}

// Opens the query and fetches its last row, against the client reading the keys in the order of the rows.
void MariaDbOpen(benchmark::State& state, CStringView sql, const std::string& keysSql, double atMost)
{
    const DataLink link = Server().Link();
    const Work open = [&] { Require(OpenCursor(link, sql)->FetchLast(), "no last row"); };
    MeasureRatio(state, atMost, open, [&] { Server().Run(keysSql); });
}

void MariaDbPageAtAnyPosition(benchmark::State& state)
{
    OpenCursor cursor(Server().Link(), kSortedRows);
    MeasurePages(state, cursor, kMillion);
}

} // namespace

// As SLOW_BENCHMARK, for a function that takes arguments.
#define SLOW_BENCHMARK_CAPTURE(function, name, ...)                                                                    \
    BENCHMARK_CAPTURE(function, name, __VA_ARGS__)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond)

SLOW_BENCHMARK_CAPTURE(MariaDbOpen, AndFetchLast, u"select * from parts", "select id from parts order by id", 2);
SLOW_BENCHMARK_CAPTURE(MariaDbOpen, SortedAndFetchLast, kSortedRows, "select id from parts order by name", 2);
// As the data view sorts by a column.
SLOW_BENCHMARK_CAPTURE(MariaDbOpen, SortedByNumberAndFetchLast, u"select * from parts order by 2",
                       "select id from parts order by name", 1.5);
SLOW_BENCHMARK(MariaDbPageAtAnyPosition);
