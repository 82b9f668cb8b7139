#pragma once

#include <filesystem>
#include <memory>

class MainWindow;
struct HostState;

// The running host: its state and its window, at first without a drawing or a module. At most one exists at a time,
// inside the life of the CWinApp and after the profile folder has been chosen.
class Korvane {
public:
    // The folder holds the modules, the menu files and the guide.
    explicit Korvane(const std::filesystem::path& hostFolder);
    // Unloads the modules and drops the drawings, saved or not.
    ~Korvane();
    Korvane(const Korvane&) = delete;
    Korvane& operator=(const Korvane&) = delete;

private:
    std::unique_ptr<HostState> m_state;
    std::unique_ptr<MainWindow> m_window;
};

// The program: korvane [--profile DIR] [--script FILE] [DRAWING]. Answers the exit status.
int RunKorvane(int argc, char** argv);
