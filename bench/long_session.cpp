// The built program through a long script: once a table has been opened a few times, opening it again costs no memory.
#include "support/base_files.h"
#include "support/measure.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// Memory is first read at this opening, so that what the program sets up once and keeps is already
// in the figure and does not count as growth.
constexpr int kFirstOpenings = 100;
constexpr int kOpenings = 10000;
constexpr std::string_view kOpening = "Command: dbnViewTable";
constexpr std::string_view kLastLine = "USERI5 = 1";

// The memory that the process holds now, in MB.
double ResidentMegabytes(pid_t process)
{
    std::ifstream status("/proc/" + std::to_string(process) + "/status");
    for (std::string line; std::getline(status, line);) {
        // The kernel gives this value in kB, so "VmRSS: 204800 kB" becomes 200. A process that has
        // ended has no such line; the 0 returned then fails the caller's check on the last
        // reading.
        if (line.starts_with("VmRSS:"))
            return std::stod(line.substr(line.find_first_of("0123456789"))) / 1024;
    }
    return 0;
}

// Memory after the first openings and at the end of one script that opens the park's trees and disconnects, again
// and again.
std::pair<double, double> MemoryOfTheSession()
{
    const TempFolder folder;
    Require(std::system(("cd '" + folder.Path().string() + "' && '" DBNEXUS_SOURCE_DIR "/samples/set_up' . >/dev/null")
                            .c_str()) == 0,
            "the park could not be set up");
    std::string script = "set CMDDIA 0\n";
    for (int i = 0; i < kOpenings; ++i)
        script += "dbnViewTable\npark\n\n\ntrees\ndbnDisconnect\npark\n";
    // The closing command prints the line that kLastLine waits for, which marks the moment for the
    // second reading.
    folder.Write("script", script + "get USERI5\n");

    int output[2];
    Require(pipe(output) == 0, "no pipe");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child writes its standard output into the pipe, so its lines can be followed while it
    // runs and its memory read at a chosen one.
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    const std::string profile = folder.Path().string(), scriptFile = (folder / "script").string();
    const char* arguments[] = {DBNEXUS_BIN_DIR "/korvane", "--profile", profile.c_str(), "--script",
                               scriptFile.c_str(),         nullptr};
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    pid_t process = 0;
    Require(posix_spawn(&process, arguments[0], &actions, nullptr, const_cast<char**>(arguments), environ) == 0,
            "korvane did not start");
    posix_spawn_file_actions_destroy(&actions);
    // The parent must give up its own copy of the writing end. Otherwise the pipe would still have
    // a writer after the child's exit, and the loop below would wait forever for the end of the
    // output.
    close(output[1]);

    std::pair<double, double> memory;
    int openings = 0;
    FILE* lines = fdopen(output[0], "r");
    for (char line[256]; std::fgets(line, sizeof line, lines);) {
        const std::string_view text(line);
        // The counter goes up just for lines that begin with the command, and it equals
        // kFirstOpenings once, so the first reading is not overwritten later.
        if (text.starts_with(kOpening) && ++openings == kFirstOpenings)
            memory.first = ResidentMegabytes(process);
        if (text.starts_with(kLastLine))
            memory.second = ResidentMegabytes(process);
    }
    std::fclose(lines);
    int exitStatus = 0;
    waitpid(process, &exitStatus, 0);
    // A raw status of 0 means a normal exit with code 0, not a signal. The count of openings shows
    // that no command was skipped.
    Require(exitStatus == 0 && openings == kOpenings && memory.second > 0, "the script did not run to its end");
    return memory;
}

void MemoryOfTenThousandOpenings(benchmark::State& state)
{
    std::pair<double, double> memory;
    while (state.KeepRunning())
        state.SetIterationTime(SecondsOf([&] { memory = MemoryOfTheSession(); }));
    state.counters["MB_after_100"] = memory.first;
    // The limit of 3 MB is spread over the 9,900 openings between the readings, so a steady loss
    // of about 320 bytes per opening is enough to reach it.
    ReportFigure(state, "MB_more_at_the_end", memory.second - memory.first, 3);
}

BENCHMARK(MemoryOfTenThousandOpenings)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
