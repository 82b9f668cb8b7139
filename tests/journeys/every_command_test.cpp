// Every command and menu function where it is least expected. None may crash, hang, or change what it was not asked to.
#include "journeys/module_names.h"
#include "journeys/park_journey.h"

#include <set>

using testing::HasSubstr;
using testing::Not;

namespace {

// Each test joins its steps into one script and runs the program once, so state left by one
// command is met by the next.
class EveryCommand : public ParkJourney {
protected:
    // The second Escape is for a command that asks again; without a prompt it does nothing.
    static std::string Cancelled(const std::string& line) { return Say({line, "!cancel", "!cancel"}); }

    // Builds one sweep: for each value of CMDDIA, every command and then every menu function, bare
    // and with the argument "Unknown". For dvSort the piece is "dvSort", "!cancel", "!cancel",
    // each on its own line. The sweep ends with CMDDIA at 1, so a caller that goes on with
    // command-line answers has to set it back to 0.
    static std::string AllCancelledInBothForms()
    {
        std::string script;
        for (const char* form : {"set CMDDIA 0\n", "set CMDDIA 1\n"}) {
            script += form;
            // dbnClose only hides the palette, which goes on running the commands that are posted to it.
            for (const char* name : kCommandNames)
                script += Cancelled(name);
            // The names are copied into std::string because "call " + name does not compile for
            // two character pointers.
            for (const std::string name : kMenuFunctionNames)
                script += Cancelled("call " + name) + Cancelled("call " + name + " Unknown");
        }
        return script;
    }

    // Saves the drawing before and after `script` in the same run and compares the two files
    // whole. `setUp` has to store the query Oaks, as Furnish does: finding that name in the first
    // file rules out that two empty files pass as equal.
    void ExpectNoChangeFrom(const std::string& setUp, const std::string& script) const
    {
        RunScript(setUp + "save before.kvd\n" + script + "save after.kvd\n");
        EXPECT_THAT(folder.Read("before.kvd"), HasSubstr("Oaks"));
        EXPECT_EQ(folder.Read("after.kvd"), folder.Read("before.kvd"));
    }

    // What one command printed: from its echo up to the next.
    static std::string OutputOf(const JourneyResult& result, const std::string& name)
    {
        // The search runs backwards because the set-up has already used some of these commands,
        // such as dbnDefineLT, and only the last use counts. The line break in the pattern keeps a
        // name from matching a longer one that starts with it. For the last command no further
        // echo is found, and substr cuts the huge length at the end of the output. A name that was
        // never echoed makes substr throw, which fails the test.
        const size_t start = result.output.rfind("Command: " + name + "\n");
        return result.output.substr(start, result.output.find("Command: ", start + 1) - start);
    }
};

TEST_F(EveryCommand, WithoutADrawing)
{
    RunScript("close\n" + AllCancelledInBothForms());
}

TEST_F(EveryCommand, AfterTheDrawingOfTheDataViewHasBeenClosed)
{
    // The first sweep runs with no drawing open, the second in a new drawing that has none of the
    // templates or links.
    RunScript(FurnishAndLink() + "close\n" + AllCancelledInBothForms() + "new\n" + AllCancelledInBothForms());
}

TEST_F(EveryCommand, WithoutADataView)
{
    ExpectNoChangeFrom(Furnish(), AllCancelledInBothForms());
}

TEST_F(EveryCommand, WithItsPromptsAndDialogsCancelled)
{
    ExpectNoChangeFrom(FurnishAndLink(), AllCancelledInBothForms());
}

TEST_F(EveryCommand, DuringAReferenceEdit)
{
    // The commands that may run during a reference edit. The check below works in both directions,
    // so a command added to kCommandNames has to refuse or be listed here.
    const std::set<std::string> unguarded = {
        "dbNexus",
        "dbnClose",
        "dbnImportQry",
        "dbnShowLabels",
        "dbnPropsLT",
        "dbnPropsLblT",
        "dvAutoPan",
        "dvAutoZoom",
        "dvZoomFactor",
        "dvShowOnlyRecords",
        "dvShowAllRecords",
        "dvMarkRecords",
        "dvMarkColor",
        "dvAccumulateObjects",
        "dvAccumulateRecords",
        "dbnSendAsNative",
        "dbnAutoStoreQueries",
        "dvPrintSetup",
        "dvPageSetup",
        "dvSettings",
        "dbnOpenStats",
    };
    std::string script = FurnishAndLink() + "reference begin\n";
    for (const char* name : kCommandNames)
        script += Cancelled(name);
    // This menu function is not refused either: it must get as far as its first prompt.
    const auto result = RunScript(script + Cancelled("call mnuViewTable") + "reference end\n");

    for (const char* name : kCommandNames) {
        const bool refused = OutputOf(result, name).find("while a reference is being edited") != std::string::npos;
        EXPECT_EQ(refused, !unguarded.contains(name)) << name;
    }
    EXPECT_THAT(OutputOf(result, "call mnuViewTable"), HasSubstr("Data source name"));
}

TEST_F(EveryCommand, AnsweredInFullWithoutADrawing)
{
    // The definitions get every answer while no drawing is open. Deleting Trees in a new drawing
    // then has to fail, which shows that the template was not kept for a later drawing.
    const auto result =
        RunScript(Configure() + "close\n" + OnTable("dbnDefineLT", "trees", {"Trees", "id"}) +
                  OnTable("dbnDefineLLT", "trees", {"Species", "species"}) + StoreQuery("Oaks", "select * from trees") +
                  OnTable("dbnEditTable", "trees") + AllCancelledInBothForms() +
                  Say({"new", "set CMDDIA 0", "dbnDeleteLT", "Trees"}) + Report());
    EXPECT_THAT(Results(result), testing::ElementsAre("0"));
}

TEST_F(EveryCommand, FailsWhicheverOfItsPromptsIsCancelled)
{
    // A command with its answers. The last answer is never sent: it stands for the last prompt to
    // be cancelled.
    const std::vector<Lines> dialogues = {
        {"dbnConfigure", "other", "Provider=SQLite"},
        {"dbnDefineLT", "park", "", "", "trees", "New", "id"},
        {"dbnDefineLLT", "park", "", "", "trees", "New", "id"},
        {"dbnNewQryTable", "park", "", "", "trees", "New", "select 1", "1", "1"},
        {"dbnEditQry", "Oaks", "select 1", "1", "1"},
        {"dbnEditTable", "park", "", "", "trees"},
        {"dbnExportLinks", "Trees", "trees.csv", ""},
        {"dvSelectRows", "R", "1"},
        {"dvSelectRows", "V", "1", "0", "1"},
        {"dvSort", "id", "D"},
        {"dbnConnect", "park"},
        {"dbnDisconnect", "park"},
        {"dbnDeleteLT", "Trees"},
        {"dbnDeleteLLT", "Species"},
        {"dbnExecuteQry", "Oaks"},
        {"dbnDeleteQry", "Oaks"},
        {"dbnReloadLabels", "Species"},
        {"dbnViewLinkedTable", "Trees"},
        {"dvSelectLT", "Trees"},
        {"dvSelectLLT", "Species"},
        {"dvSelectColumn", "id"},
        {"dvAutoViewObjects", "1"},
        {"dvAutoViewRecords", "1"},
        {"dvLink", "2"},
        {"dvViewLRecords", "1"},
    };
    std::string script;
    for (const Lines& dialogue : dialogues) {
        // {"dvSort", "id", "D"} gives two scripts, one cancelled at the first prompt and one after
        // "id". USERI5 is set to 1 before each, so a command that leaves it alone is caught, and a
        // 0 from the round before cannot hide it.
        for (auto end = dialogue.begin() + 1; end != dialogue.end(); ++end)
            script += "set USERI5 1\n" + Say({dialogue.begin(), end}) + "!cancel\nget USERI5\n";
    }
    ExpectNoChangeFrom(FurnishAndLink(), script);
    EXPECT_THAT(folder.Read("journey.out"), Not(HasSubstr("USERI5 = 1")));
    // The export was cancelled at its last prompt, when the file name was already known, and must
    // not have created the file by then.
    EXPECT_FALSE(std::filesystem::exists(folder / "trees.csv"));
}

} // namespace
