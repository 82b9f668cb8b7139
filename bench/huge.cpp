// A hundred million rows: the whole program opening, sorting and going to the end against the sqlite3 shell, and a
// find, a jump and select all in the data view. Not one of the usual benchmarks: the table takes 2.5 GB, is made once
// in the benchmarks' build folder, and a run takes some minutes. Run it with "scripts/bench huge".
#include "support/environment.h"
#include "support/korvane_run.h"
#include "support/module_data_view.h"
#include "support/plain_sqlite.h"

#include <random>
#include <unistd.h>

namespace {

constexpr int kHundredMillion = 100'000'000;
constexpr int kNameColumn = 1;
constexpr double kMegabyte = 1024.0 * 1024.0;

// parts (id integer primary key, name text, quantity integer): the ids run from 1, the names are all different and in
// no order. Change the name together with the content, or earlier runs' files will be used.
std::filesystem::path HugeDatabase()
{
    const auto folder = std::filesystem::canonical("/proc/self/exe").parent_path() / "data";
    const auto file = folder / "huge-100000000-1.db";
    if (!exists(file)) {
        create_directories(folder);
        const auto partial = folder / ("partial-" + std::to_string(getpid()));
        PlainSqlite(partial).Execute(
            "pragma journal_mode = off; pragma synchronous = off;"
            "create table parts (id integer primary key, name text, quantity integer);"
            "with recursive n(i) as (select 1 union all select i + 1 from n where i < " +
            std::to_string(kHundredMillion) +
            ") insert into parts select i, printf('part %08x', i * 2654435761 % 4294967296), i % 1000 from n;");
        rename(partial, file);
    }
    return file;
}

void Shell(const std::string& statements)
{
    const std::string command = "sqlite3 '" + HugeDatabase().string() + "' " + statements + " >/dev/null";
    Require(std::system(command.c_str()) == 0, "the sqlite3 shell failed");
}

// Open, sort by the text and go to the last row, in a script, against the shell's count and keys in that order; and
// what the whole program needed meanwhile.
void OpenSortAndGoToTheEnd(benchmark::State& state)
{
    double peak = 0;
    MeasureRatio(
        state, 1.5, [&] { peak = RunKorvane(HugeDatabase(), std::string(kOpenSortAndGoToTheEnd)).peakBytes; },
        [] { Shell("'select count(*) from parts' 'select rowid from parts order by name'"); });
    state.counters["MB"] = peak / kMegabyte;
    state.counters["MB_at_most"] = 1024;
    if (peak / kMegabyte > 1024)
        state.SetLabel("OVER THE LIMIT");
}

// The data view in this process, with the rows sorted by name; made once for the benchmarks that follow.
class Session : private Environment, public DataViewFixture {
public:
    Session() : DataViewFixture({})
    {
        Require(UseDatabaseFile(HugeDatabase()), "cannot write the data link");
        Open(TablePath(u"parts"));
        Require(CJexDataViewManager::GetDataView() && Grid().RealRowCount() == kHundredMillion, "rows are missing");
        Require(DataView().GetView()->SortRows({{kNameColumn}}), "cannot sort");
        ShowRow(0);
    }

    static Session& Get()
    {
        if (!s_session)
            s_session = std::make_unique<Session>();
        return *s_session;
    }
    // Before the program ends, while all that the session uses is still there.
    static void End() { s_session.reset(); }

    using DataViewFixture::Grid;

    static void ShowRow(int row)
    {
        Grid().SetCurrentCellAndKeepSelection({row, kNameColumn});
        User().Paint();
    }

    // From the first row, as "dvSelectRows V" finds a whole value.
    void FindByValue(const CString& value) const
    {
        ShowRow(0);
        int selected = 0;
        Require(DataView().SelectRows(CJexDataView::eSelectType::Value, value, selected, true, false) &&
                    Grid().GetCurrentRow() == kHundredMillion - 1,
                "the value was not found");
    }

private:
    void TestBody() override {}

    static inline std::unique_ptr<Session> s_session;
};

// From the first row, the value of the last, as a find by value looks for it, against the database's filter for it.
void FindTheLastValue(benchmark::State& state)
{
    Session& session = Session::Get();
    const CString name = FromUtf8(PlainSqlite::LastName(HugeDatabase()));
    MeasureRatio(
        state, 1.5, [&] { session.FindByValue(name); },
        [&] { Shell("\"select id from parts where name = '" + ToUtf8(name) + "'\""); });
    Session::End(); // the last of them
}

// Reports the time that four runs in five stay under.
void MeasureMilliseconds(benchmark::State& state, const Work& work)
{
    std::vector<double> times;
    while (state.KeepRunning()) {
        times.push_back(SecondsOf(work));
        state.SetIterationTime(times.back());
    }
    std::ranges::sort(times);
    ReportFigure(state, "ms", 1000 * times[times.size() * 4 / 5], 30);
}

void JumpAndRepaint(benchmark::State& state)
{
    Session::Get();
    std::mt19937 random;
    MeasureMilliseconds(state, [&] { Session::ShowRow(static_cast<int>(random() % kHundredMillion)); });
}

void SelectAllAndRepaint(benchmark::State& state)
{
    Session::Get();
    MeasureMilliseconds(state, [] {
        Session::Grid().ClearSelection();
        Session::Grid().SelectAll();
        Session::ShowRow(kHundredMillion - 1);
    });
}

#define ONCE(function) BENCHMARK(function)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond)
#define QUICK_BENCHMARK(function) BENCHMARK(function)->Iterations(50)->UseManualTime()->Unit(benchmark::kMillisecond)

ONCE(OpenSortAndGoToTheEnd);
QUICK_BENCHMARK(JumpAndRepaint);
QUICK_BENCHMARK(SelectAllAndRepaint);
ONCE(FindTheLastValue);

} // namespace
