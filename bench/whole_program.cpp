// The whole program on tables of millions of rows: its memory for each row, and a search through ten million, against
// the sqlite3 shell. A program of its own, so that the benchmark's own memory stays out of what its children use.
#include "support/base_files.h"
#include "support/measure.h"
#include "support/plain_sqlite.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

namespace {

constexpr int kTenMillion = 10'000'000;
constexpr double kMegabyte = 1024.0 * 1024.0;

// What the whole program needs, and how long it takes.
struct Run {
    double seconds = 0;
    double peakBytes = 0;
};

// Korvane on a script, with a data source "big" for RowDatabase(rows).
Run RunKorvane(int rows, const std::string& script)
{
    const TempFolder folder;
    folder.Write("datalinks/big.UDL", "[oledb]\nProvider=SQLite;Data Source=" + RowDatabase(rows).string());
    folder.Write("script", script);
    const std::string profile = folder.Path().string();
    const std::string scriptFile = (folder.Path() / "script").string();
    const std::string output = (folder.Path() / "output").string();
    const char* argv[] = {DBNEXUS_BIN_DIR "/korvane", "--profile", profile.c_str(), "--script",
                          scriptFile.c_str(),         nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    setenv("QT_QPA_PLATFORM", "offscreen", 1);

    Run run;
    pid_t child = 0;
    int status = 0;
    rusage usage = {};
    run.seconds = SecondsOf([&] {
        Require(posix_spawn(&child, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ) == 0,
                "korvane does not start");
        Require(wait4(child, &status, 0, &usage) == child, "korvane was lost");
    });
    posix_spawn_file_actions_destroy(&actions);
    Require(WIFEXITED(status) && WEXITSTATUS(status) == 0, "korvane failed");
    const std::string printed = folder.Read("output");
    Require(printed.find("USERI1 = 1") != std::string::npos, "the script did not select its row");
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return run;
}

constexpr std::string_view kOpenAndSort = R"(set CMDDIA 0
dbnViewTable
big


parts
dvSort
name

dvSelectRows
Last
get USERI1
)";

// The growth of the whole program from one million rows to three, open and sorted, for each row more.
void BytesPerRow(benchmark::State& state)
{
    constexpr int kFewer = 1'000'000;
    constexpr int kMore = 3'000'000;
    double perRow = 0;
    while (state.KeepRunning()) {
        const Run fewer = RunKorvane(kFewer, std::string(kOpenAndSort));
        const Run more = RunKorvane(kMore, std::string(kOpenAndSort));
        state.SetIterationTime(fewer.seconds + more.seconds);
        perRow = (more.peakBytes - fewer.peakBytes) / (kMore - kFewer);
    }
    ReportFigure(state, "bytes", perRow, 12);
}

// Opens ten million rows, sorts them by text, goes to the last row, and then finds its value from the first row,
// against the shell counting them, listing their keys in that order and filtering them for that value.
void WholeSearchScript(benchmark::State& state)
{
    const std::string script = std::string(kOpenAndSort) + "dvSelectColumn\nname\ndvSelectRows\nFirst\n" +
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
