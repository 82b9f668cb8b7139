// A drafter's work from end to end, by script.
#include "journeys/park_journey.h"

using testing::AllOf;
using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

namespace {

// Most tests take a Report after each step and compare the list at the end, so an expected entry
// belongs to the step at the same position in the script.
class WorkJourney : public ParkJourney {
protected:
    // The words of the texts that `list` printed.
    static Lines Texts(const JourneyResult& result)
    {
        // The blanks on both sides make "object 4 text Old oak" yield "Old oak". The first match
        // is the kind, even if the words themselves contain " text ".
        constexpr std::string_view kKind = " text ";
        Lines texts;
        for (const std::string& object : result.Objects()) {
            if (const size_t at = object.find(kKind); at != std::string::npos)
                texts.push_back(object.substr(at + kKind.size()));
        }
        return texts;
    }

    // Without `fields` the last prompt gets an empty answer, which asks for every column except
    // long data. The file name is relative to the test folder.
    static std::string Export(const std::string& linkTemplate, const std::string& file, const std::string& fields = {})
    {
        return Say({"dbnExportLinks", linkTemplate, file, fields});
    }
};

TEST_F(WorkJourney, ATableIsConfiguredConnectedAndViewed)
{
    const auto result = RunScript(Configure() + Report() + Say({"dbnConnect", "park"}) + Report() +
                                  OnTable("dbnViewTable", "trees") + Report() + OnTable("dbnViewTable", "missing") +
                                  Report() + OnTable("dbnViewTable", "") + Report() + Say({"dbnDisconnect", "park"}) +
                                  Report() + Say({"dbnConnect", "elsewhere"}) + Report() + "dbnOpenStats\n");
    // In order: configured, connected, viewed, an unknown table, an empty table name,
    // disconnected, an unknown source.
    EXPECT_THAT(Results(result), ElementsAre("1", "1", "1", "0", "0", "1", "0"));
    EXPECT_EQ(Results(result, 3).at(2), "1 1 0 0");
    EXPECT_EQ(Results(result, 3).at(4), "0 0 1 0") << "nothing ran";
    // Connecting and viewing share one connection, and the failed attempt for "elsewhere" is not
    // counted.
    EXPECT_THAT(result.output, HasSubstr("Connections made: 1."));
    EXPECT_THAT(result.output, Not(HasSubstr("message:")));
}

TEST_F(WorkJourney, StoredQueriesRunInALaterSessionAndReportTheirCounts)
{
    // The semicolon stands inside a quoted string and must not split the statement. Bad is not
    // valid SQL, which has to show when it is executed.
    RunScript(Configure() + StoreQuery("Mark", "UPDATE trees SET note = 'a;b' WHERE species = 'Oak'") +
              StoreQuery("Bad", "UPDATE nowhere SET") + "save park.kvd\n");
    const auto execute = [](const std::string& name) { return Say({"dbnExecuteQry", name}) + Report(); };
    // "mark" finds Mark although the case differs. Bad runs once it has been edited, and Mark,
    // once deleted, reports the same as a name that never existed.
    const auto result = RunScript("set CMDDIA 0\n" + execute("mark") + execute("Bad") + execute("Unknown") +
                                      Say({"dbnEditQry", "Bad", "delete from trees where id = 3", "", ""}) +
                                      execute("Bad") + Say({"dbnDeleteQry", "Mark"}) + execute("Mark"),
                                  "park.kvd");
    // The second entry leaves USERI1 open, and the next line checks its USERI5.
    EXPECT_THAT(Results(result, 3), ElementsAre("1 1 0 2", EndsWith(" 1 0"), "0 0 1 0", "1 1 0 1", "0 0 1 0"));
    EXPECT_EQ(Results(result).at(1), "0");
    EXPECT_EQ(park.Run("select id, note from trees"), "1|a;b\n2|NULL\n4|a;b");
}

TEST_F(WorkJourney, RowsAreLinkedUnderTheTemplateOfExactlyThatName)
{
    // ROOM2 is defined first and starts with ROOM, so a search by prefix would pick the wrong
    // template.
    const auto result = RunScript(Configure() + Say({"circle 0 0 1", "circle 10 0 1"}) +
                                  OnTable("dbnDefineLT", "rooms", {"ROOM2", "id"}) +
                                  OnTable("dbnDefineLT", "rooms", {"ROOM", "code"}) + OnTable("dbnViewTable", "rooms") +
                                  Say({"dvSelectLT", "ROOM", "dvSelectRows", "R", "2-4,7", "select 1,2", "dvLink"}) +
                                  Report() + Export("ROOM", "room.csv", "code") + Export("ROOM2", "room2.csv", "id"));
    // Four rows are selected, but row 3 has no code and a null key cannot be linked. Three rows
    // times two objects make the six links in the export.
    EXPECT_THAT(Results(result, 2), ElementsAre("1 3 2"));
    EXPECT_EQ(folder.Read("room.csv"), "object_id,code\r\n1,B\r\n1,D\r\n1,G\r\n2,B\r\n2,D\r\n2,G\r\n");
    EXPECT_EQ(folder.Read("room2.csv"), "object_id,id\r\n");
    EXPECT_THAT(result.output, AllOf(HasSubstr("6 link(s) of ROOM exported to the file room.csv."),
                                     HasSubstr("0 link(s) of ROOM2 exported to the file room2.csv.")));
}

TEST_F(WorkJourney, LinksAreFoundBothWaysAfterARestart)
{
    // The circle at 900,900 becomes object 4. Row 2 is linked to the objects 1 to 3, and row 3 to
    // object 4.
    RunScript(Furnish() + "circle 900 900 1\n" + OnTable("dbnViewTable", "trees") + Link("2", "1-3") + Link("3", "4") +
              Say({"dvAutoZoom", "1", "save park.kvd"}));
    const auto result = RunScript(Say({"set CMDDIA 0", "dbnViewLinkedTable", "Trees", "get VIEWSIZE", "dvSelectRows",
                                       "R", "2", "dvViewLObjects"}) +
                                      Report() + Say({"list selected", "get VIEWSIZE", "select 4", "dvViewLRecords"}) +
                                      Report() + Say({"dvSelectRows", "V", "3", "1", "1"}) + Report() +
                                      Say({"dvSelectRows", "V", "2", "", ""}) + Report(),
                                  "park.kvd");
    EXPECT_THAT(Results(result, 1), ElementsAre("1 3", "1 1", "1 1", "0 0"));
    EXPECT_THAT(result.Objects(), ElementsAre("object 1 circle", "object 2 circle", "object 3 circle"));
    const Lines viewSizes = result.Values("VIEWSIZE");
    // The three circles near the origin span about 20 units, the whole drawing about 900. A
    // tenfold smaller view shows that dvAutoZoom was kept in the saved drawing and zoomed to the
    // linked objects.
    EXPECT_LT(std::stod(viewSizes.at(1)), std::stod(viewSizes.at(0)) / 10);
}

TEST_F(WorkJourney, KeysOfEveryKindStillFindTheirOwnRowAfterARestart)
{
    // Each key of the second row is as near to that of the first as its type allows.
    park.Run("create table meters (serial bigint, price decimal(10,2), since date, street text, pole integer);"
             "insert into meters values (9007199254740992, 12345678.90, '2001-04-03', 'Elm', 1),"
             "(9007199254740993, 12345678.91, '2001-03-04', 'Elm', 2), (1, 1, '2001-01-01', 'Ash', 2)");
    // Two scripts grow side by side: `linking` runs first and saves the drawing, `finding` runs in
    // a second session. The first serial is 2^53, and a double cannot tell it from the next
    // integer. The dates differ only by swapping day and month, and the rows Elm 2 and Ash 2 share
    // a pole, so both parts of that key are needed.
    std::string linking = Configure() + "circle 0 0 1\n";
    std::string finding = "set CMDDIA 0\n";
    for (const char* showAll : {"0", "1"}) {
        for (const std::string keys : {"serial", "price", "since", "street,pole"}) {
            // "street,pole" and "0" give "By street0". Without a comma, find returns npos and the
            // whole key is taken.
            const std::string name = "By " + keys.substr(0, keys.find(',')) + showAll;
            const std::string open = Say({"dbnViewLinkedTable", name, "dvSelectLT", name});
            linking += OnTable("dbnDefineLT", "meters", {name, keys}) + open + Link("2", "1");
            // Looks both ways: from circle 1 to its row, then from the row with the second serial
            // to its circle. The selection is cleared in between, so that the circle can only come
            // from the link.
            finding += Say({"dvShowAllRecords", showAll}) + open + Say({"select 1", "dvViewLRecords"}) + Report() +
                       Say({"dvSelectRows", "V", "9007199254740993", "1", "1", "select none", "dvViewLObjects"}) +
                       Report();
        }
    }
    RunScript(linking + "save park.kvd\n");
    // Two settings, four keys and two reports each make 16 entries.
    EXPECT_EQ(Results(RunScript(finding, "park.kvd"), 2), Lines(16, "1 1 1"));
}

TEST_F(WorkJourney, LabelsShowTheirRowAndFollowItWhenReloaded)
{
    // With dvLinkPlace the label goes to the selected object. With dvPlace it is free, and dvLink
    // asks for a point instead.
    const auto placed = RunScript(
        Furnish() + OnTable("dbnViewTable", "trees") + Say({"dvSelectLLT", "Species", "dvLinkPlace"}) + Link("2", "1") +
        Say({"dvPlace", "dvSelectRows", "R", "3", "dvLink", "30,30", "list", "save park.kvd"}));
    EXPECT_THAT(Texts(placed), ElementsAre("Lime", "Birch"));

    // Changed between the two runs, so the saved drawing still says "Lime".
    park.Run("update trees set species = 'Elm' where id = 2");
    const auto reloaded = RunScript(Say({"set CMDDIA 0", "dbnReloadLabels", "species"}) + Report() +
                                        Say({"list", "dbnReloadLabels", "Unknown"}) + Report() +
                                        Say({"dbnDeleteLLT", "Species"}) + Report(),
                                    "park.kvd");
    EXPECT_THAT(Texts(reloaded), ElementsAre("Elm", "Birch"));
    // Both labels are reloaded. The unknown template fails, and so does deleting a template whose
    // labels are still in the drawing. Both failures leave USERI1 at 2.
    EXPECT_THAT(Results(reloaded, 1), ElementsAre("1 2", "0 2", "0 2"));
}

TEST_F(WorkJourney, CancellingTheSecondFreeLabelLeavesNoLabelAndNoLink)
{
    // Two rows ask for two points, and only the first is given. Trees can be deleted afterwards,
    // which would fail if the first label had left its link behind.
    const auto result = RunScript(Furnish() + OnTable("dbnViewTable", "trees") +
                                  Say({"dvPlace", "dvSelectRows", "R", "1-2", "dvLink", "30,30", "!cancel"}) +
                                  Report() + Say({"list", "dbnDeleteLT", "Trees"}) + Report());
    EXPECT_THAT(Results(result), ElementsAre("0", "1"));
    EXPECT_THAT(Texts(result), IsEmpty());
}

TEST_F(WorkJourney, TheDataViewIsSortedAndSearched)
{
    const auto result =
        RunScript(Furnish() + OnTable("dbnViewTable", "trees") + Say({"dvSort", "species,id", "desc"}) + Report() +
                  Say({"dvSelectColumn", "SPECIES"}) + Report() + Say({"dvSelectRows", "value", "oa", "0", "1"}) +
                  Report() + Say({"dvSelectRows", "V", "oa", "1", ""}) + Report() + Say({"dvSelectRows", "ALLES"}) +
                  Report() + Say({"dvSelectRows", "x"}) + Report() + Say({"dvSort", "nothing", ""}) + Report() +
                  Say({"dvSelectRows", "first", "select 1", "dvLink"}) + Export("Trees", "first.csv", "species"));
    // "oa" finds both oaks while case is ignored and nothing once it has to match. "ALLES" selects
    // all four rows, whereas an unknown choice and an unknown sort column fail.
    EXPECT_THAT(Results(result, 1), ElementsAre("1 1", "1 2", "1 2", "0 0", "1 4", "0 0", "0 0"));
    // The descending order applies to both columns, so oak 4 comes before oak 1. Only species was
    // asked for, but the key column id comes with it.
    EXPECT_EQ(folder.Read("first.csv"), "object_id,id,species\r\n1,4,Oak\r\n");
}

TEST_F(WorkJourney, AnExportHoldsEveryColumnButLongDataAndQuotesWhatNeedsIt)
{
    // The second export names an unknown column and the third a missing folder. The second has the
    // same file name as the first, whose content must survive the failure.
    const auto result = RunScript(FurnishAndLink() + Export("Trees", "all.csv") + Report() +
                                  Export("Trees", "all.csv", "species,nothing") + Report() +
                                  Export("Trees", "missing/all.csv") + Report());
    EXPECT_THAT(Results(result), ElementsAre("1", "0", "0"));
    // The blob column photo is left out. Quotes are doubled, and the line break inside the note
    // stays a bare \n while records end in \r\n.
    EXPECT_EQ(folder.Read("all.csv"), "object_id,id,species,note\r\n1,1,Oak,\"old, \"\"hollow\"\"\nfenced\"\r\n");
}

TEST_F(WorkJourney, ThePaletteComesAndGoesAndEachCommandIsOneUndoStep)
{
    // The first undo brings back the link, so Trees cannot be deleted. After the links are deleted
    // again it can, and the last undo restores the template alone, which is enough for
    // dbnEditLinkedTable. Then every drawing is closed while the palette is open.
    const auto result =
        RunScript(FurnishAndLink() +
                  Say({"dbNexus", "get DBNSTATE", "call mnuDeleteLinks TREES", "undo", "dbnDeleteLT", "Trees"}) +
                  Report() + Say({"call mnuDeleteLinks TREES", "dbnDeleteLT", "Trees"}) + Report() +
                  Say({"undo", "dbnEditLinkedTable", "Trees"}) + Report() +
                  Say({"new", "switch 1", "close", "close", "new", "dbnClose", "get DBNSTATE"}));
    EXPECT_THAT(Results(result), ElementsAre("0", "1", "1"));
    EXPECT_THAT(result.Values("DBNSTATE"), ElementsAre("1", "0"));
}

} // namespace
