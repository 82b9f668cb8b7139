// The program is killed half way through writing; the next run finds everything whole.
#include "journeys/park_journey.h"

#include <csignal>

using testing::ElementsAre;

namespace {

class Killed : public ParkJourney {
protected:
    // The limit in bytes. What a test writes has to exceed it, or the program ends normally.
    static constexpr size_t kFatalSize = 20000;
    // 128 plus the signal number is the usual exit status for a death by signal. SIGXFSZ is raised
    // when a write passes the file size limit.
    static constexpr int kKilledForFileSize = 128 + SIGXFSZ;

    void RunUntilKilled(const std::string& script, const std::string& drawing)
    {
        killAtFileSize = kFatalSize;
        EXPECT_EQ(TryScript(script, drawing).exitStatus, kKilledForFileSize);
        // Without the reset the next run would be killed as well.
        killAtFileSize.reset();
    }
};

TEST_F(Killed, DuringASaveTheOldDrawingStaysWithItsLinks)
{
    // The long text alone makes the drawing pass the limit, so the second save cannot finish.
    RunScript(FurnishAndLink() + Say({"text 0 0 " + std::string(kFatalSize, 'x'), "save park.kvd"}));
    const std::string saved = folder.Read("park.kvd");
    RunUntilKilled(Say({"erase 1", "save"}), "park.kvd");
    // Compared with == so that a failure does not print both drawings.
    EXPECT_TRUE(folder.Read("park.kvd") == saved);

    // Circle 1 must still be there with its link to a tree. Object 4 is the long text, so erasing
    // 2 and 4 leaves the circles 1 and 3.
    const auto next = RunScript(Say({"set CMDDIA 0", "dbnViewLinkedTable", "Trees", "select 1", "dvViewLRecords"}) +
                                    Report() + Say({"erase 2,4", "save"}),
                                "park.kvd");
    EXPECT_THAT(Results(next), ElementsAre("1"));
    EXPECT_THAT(RunScript("list\n", "park.kvd").Objects(), ElementsAre("object 1 circle", "object 3 circle"));
}

// A small change is first written at its commit, a large one long before.
TEST_F(Killed, DuringAChangeTheNextRunFindsTheOldRows)
{
    for (const std::string bytes : {"100000", "4000000"}) {
        RunScript(Configure() +
                  StoreQuery("Grow", "update trees set species = 'Fir', photo = zeroblob(" + bytes + ")") +
                  StoreQuery("Touch", "update trees set note = '' where species = 'Oak'") + "save park.kvd\n");
        RunUntilKilled(Say({"set CMDDIA 0", "dbnExecuteQry", "Grow"}), "park.kvd");
        // Exactly the limit: the database file itself was cut off, not some other file.
        EXPECT_EQ(std::filesystem::file_size(park.Path()), kFatalSize) << "half written";

        // SQLite rolls the unfinished change back when the database is next used. Touch then
        // counts two oaks, where a surviving Grow would have left only firs.
        const auto next = RunScript(Say({"set CMDDIA 0", "dbnExecuteQry", "Touch"}) + Report(), "park.kvd");
        EXPECT_THAT(Results(next, 3), ElementsAre("1 1 0 2")) << bytes;
        EXPECT_EQ(park.Run("pragma integrity_check; select group_concat(species) from trees"),
                  "ok\nOak,Lime,Birch,Oak");
    }
}

} // namespace
