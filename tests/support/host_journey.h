// Runs the built korvane, which loads the module from its file, on scripts. All runs of one test share a temporary
// folder, which is their working folder and holds their profile.
#pragma once

#include "support/base_files.h"

#include <gmock/gmock.h>
#include <optional>
#include <string>
#include <vector>

struct JourneyResult {
    int exitStatus = -1; // 128 and the signal's number when it was killed
    std::string output;
    std::string errors;

    // What followed "NAME = " in each line that `get NAME` printed.
    std::vector<std::string> Values(const std::string& name) const;
    // The lines that `list` printed.
    std::vector<std::string> Objects() const;
};

class Journey : public testing::Test {
protected:
    // Fails the test unless the exit status is 0.
    JourneyResult RunScript(const std::string& script, const std::string& drawing = {}) const;
    JourneyResult TryScript(const std::string& script, const std::string& drawing = {}) const;

    std::filesystem::path Profile() const { return folder / "profile"; }

    TempFolder folder;
    // Another copy of the program may be named here.
    std::filesystem::path program = DBNEXUS_BIN_DIR "/korvane";
    // When set, the system kills the program in the middle of the write that takes a file beyond this size.
    std::optional<size_t> killAtFileSize;
};
