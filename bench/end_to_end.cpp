// The built program from start to exit, against the sqlite3 shell.
#include "support/base_files.h"
#include "support/measure.h"
#include "support/plain_sqlite.h"

#include <cstdlib>
#include <sys/resource.h>

namespace {

// Runs the program as a separate process on a script, so that starting and exiting count too. Run
// prepares a temporary folder with the data link and the script, and both programs are started
// from there. The script prints a variable after the sort and another after the selection, and
// these prove that the work was done.
constexpr std::string_view kScript = R"(set CMDDIA 0
dbnViewTable
million


parts
dvSort
name

get USERI5
dvSelectRows
Last
get USERI1
)";

class Run {
public:
    Run()
    {
        m_folder.Write("datalinks/million.UDL",
                       "[oledb]\nProvider=SQLite;Data Source=" + MillionRowDatabase().string());
        m_folder.Write("script", kScript);
    }

    void Korvane() const
    {
        Execute("QT_QPA_PLATFORM=offscreen '" DBNEXUS_BIN_DIR "/korvane' --profile . --script script >output 2>&1");
        const std::string output = m_folder.Read("output");
        // Both values are looked for, since an exit code of 0 alone would not show that the sort
        // and the selection worked.
        Require(output.find("USERI5 = 1") != std::string::npos && output.find("USERI1 = 1") != std::string::npos,
                "the script did not sort and select");
    }

    void SqliteShell() const
    {
        Execute("sqlite3 '" + MillionRowDatabase().string() +
                "' 'select count(*) from parts' 'select rowid from parts order by name' >/dev/null");
    }

private:
    void Execute(const std::string& command) const
    {
        // The change of folder comes first because the profile, script and output are given as
        // relative names.
        Require(std::system(("cd '" + m_folder.Path().string() + "' && " + command).c_str()) == 0, "a program failed");
    }

    TempFolder m_folder;
};

// Opens the million-row table, sorts it by a text column and selects the last row.
void WholeScript(benchmark::State& state)
{
    const Run run;
    MeasureRatio(
        state, 2.5, [&] { run.Korvane(); }, [&] { run.SqliteShell(); });
}

void WholeScriptPeakMemory(benchmark::State& state)
{
    const Run run;
    while (state.KeepRunning())
        state.SetIterationTime(SecondsOf([&] { run.Korvane(); }));
    rusage children = {};
    // This is the largest single child waited for so far, not a sum, and Linux gives it in
    // kilobytes.
    getrusage(RUSAGE_CHILDREN, &children);
    ReportFigure(state, "MB", static_cast<double>(children.ru_maxrss) / 1024, 100);
}

SLOW_BENCHMARK(WholeScript);
SLOW_BENCHMARK(WholeScriptPeakMemory);

} // namespace
