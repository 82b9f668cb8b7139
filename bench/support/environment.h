#pragma once

#include <cstdlib>

// The first base of a fixture that runs the module off screen.
struct Environment {
    Environment()
    {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        setenv("KRVN", DBNEXUS_BIN_DIR, 1); // where the module finds its files
    }
};
