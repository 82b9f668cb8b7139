/*
 * Runs the host program on short scripts and checks its output, its exit status and the files it
 * leaves. Runs within a test share a folder, so a later run can open the drawing or find the
 * options of an earlier one. InstallWithout points `program` at an incomplete copy and therefore
 * has to come before the run it is meant for.
 */
#include "support/host_journey.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

namespace fs = std::filesystem;

class HostJourney : public Journey {
protected:
    // Runs a copy of the program from which one file is missing.
    void InstallWithout(const fs::path& missing)
    {
        fs::create_directory(folder / "bin");
        // Keeps lib in the same place relative to the program as in the build.
        fs::create_directory_symlink(program.parent_path() / ".." / "lib", folder / "lib");
        for (const fs::path name : {"korvane", "JexDlg.kvx", "Qel.kvx", "qelloc.dll", "korvane.cui", "dbnxs.cui"}) {
            // A name that is not in the list leaves nothing out, and the test would then run a
            // complete copy.
            if (name != missing)
                fs::copy_file(program.parent_path() / name, folder / "bin" / name);
        }
        program = folder / "bin" / "korvane";
    }
};

TEST_F(HostJourney, ASecondRunFindsWhatTheFirstSaved)
{
    // Objects are numbered 1 to 5 in order of creation. The block takes in 1 and 3, erase removes
    // 2, and undo takes back the last circle, so 4 and 5 remain. The line drawn after the save is
    // lost at quit.
    const auto first = RunScript(R"(# A comment, then a blank line.

line 0 0 10 0
circle 5 5 2.5
rect 0 0 4 3
text 1 1 Old oak, "north" side
block 1,3
erase 2
circle 9 9 1
undo
save park.kvd
list
line 1 1 2 2
quit
never reached
)");
    EXPECT_THAT(first.Objects(), ElementsAre("object 4 text Old oak, \"north\" side", "object 5 block"));
    EXPECT_EQ(RunScript("list\r\n", "park.kvd").Objects(), first.Objects());
}

TEST_F(HostJourney, AFailureEndsTheScriptAndNamesItsLine)
{
    const auto unknown = TryScript("dvZoomFactor\n40\nfly\nget CMDDIA\n");
    EXPECT_EQ(unknown.exitStatus, 1);
    EXPECT_THAT(unknown.errors, HasSubstr("line 3: Unknown command \"fly\""));
    EXPECT_THAT(unknown.Values("CMDDIA"), IsEmpty());

    folder.Write("bad.kvd", "not a drawing");
    // The script would save over the file that could not be opened, so its old content shows that
    // the script stopped first.
    const auto unreadable = TryScript("save bad.kvd\n", "bad.kvd");
    EXPECT_EQ(unreadable.exitStatus, 1);
    EXPECT_EQ(folder.Read("bad.kvd"), "not a drawing");
}

TEST_F(HostJourney, OptionsAreAskedForAndKept)
{
    const auto first = RunScript("dvMarkColor\n5\nget USERI1\n!cancel\ndvZoomFactor\n95\ndvSettings\ndvZoomFactor");
    EXPECT_THAT(first.Values("USERI1"), ElementsAre("5"));
    // An empty answer takes the value on offer, which USERI1 then shows. The colour 5 was kept,
    // whereas the 95 was not: 50 is offered.
    const auto second =
        RunScript("dvZoomFactor\n\nget USERI1\ndvMarkColor\n\nget USERI1\ndvShowAllRecords\n\nget USERI1\n");
    EXPECT_THAT(second.Values("USERI1"), ElementsAre("50", "5", "1"));
}

TEST_F(HostJourney, WithoutTheEngineTheHostStillDraws)
{
    InstallWithout("Qel.kvx");
    const auto result = RunScript("circle 0 0 1\nlist\n");
    EXPECT_THAT(result.output, testing::StartsWith("Unable to load qel.kvx. JexDlg will now unload\nCommand: circle"));
    EXPECT_THAT(result.Objects(), ElementsAre("object 1 circle"));
}

TEST_F(HostJourney, WithoutTheResourceLibraryNothingCrashes)
{
    InstallWithout("qelloc.dll");
    const auto result = RunScript("dvSettings\ndvMarkColor\n5\nget USERI1\nnew\nclose\nreload-menus\n");
    EXPECT_THAT(result.Values("USERI1"), ElementsAre("5"));
    EXPECT_THAT(result.output, Not(HasSubstr("Error")));
}

} // namespace
