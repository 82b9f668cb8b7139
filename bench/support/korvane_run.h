// The whole program from start to exit on a script, as a child of the benchmark, so that the benchmark's own memory
// stays out of what it measures.
#pragma once

#include "support/base_files.h"
#include "support/measure.h"

#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char** environ;

// Opens the table "parts" of the data source "big", sorts it by its column "name" and selects the last row.
inline constexpr std::string_view kOpenSortAndGoToTheEnd = R"(set CMDDIA 0
dbnViewTable
big


parts
dvSort
name

dvSelectRows
Last
get USERI1
)";

// What the whole program needed, and how long it took.
struct KorvaneRun {
    double seconds = 0;
    double peakBytes = 0;
    std::string output; // of the command line
};

// Korvane on a script, off screen, with a data source "big" for the SQLite file. The script must succeed, and its
// output hold `expected`.
inline KorvaneRun RunKorvane(const std::filesystem::path& database, const std::string& script,
                             const std::string& expected = "USERI1 = 1")
{
    const TempFolder folder;
    folder.Write("datalinks/big.UDL", "[oledb]\nProvider=SQLite;Data Source=" + database.string());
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

    KorvaneRun run;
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
    run.output = folder.Read("output");
    Require(run.output.find(expected) != std::string::npos, "the script did not do its work");
    run.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024;
    return run;
}
