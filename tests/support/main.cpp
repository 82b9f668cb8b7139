#include "platform/base/resources.h"

#include <cstdlib>
#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("KRVN", DBNEXUS_BIN_DIR, 1); // where the module, linked into a test program, finds its files
    testing::InitGoogleMock(&argc, argv);
    const auto resources = ResourceLibrary::Open(DBNEXUS_BIN_DIR "/qelloc.dll");
    return RUN_ALL_TESTS();
}
