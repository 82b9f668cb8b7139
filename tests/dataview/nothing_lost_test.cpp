// What becomes of the user's edits when the disk, another program or the program itself lets them down.
#include "dataview/command_ids.h"
#include "platform/base/files.h"
#include "support/module_data_view.h"

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;

enum Column { kId, kName };

constexpr char kNames[] = "select group_concat(name) from trees";
constexpr char kNamesAtFirst[] = "oak,elm,ash";
constexpr CStringView kLost = u"not yet committed are lost";

// More than the database keeps in memory, so that it writes to its file before the commit.
constexpr char kLargeWriteOnDelete[] = R"(
    create trigger large after delete on trees begin insert into ballast values (zeroblob(8000000)); end)";

// The view and the database member use separate connections. What the member reads is therefore
// only what has been committed, and it can play the other program that holds a lock.
class NothingLost : public DataViewFixture {
protected:
    NothingLost()
        : DataViewFixture(R"(create table trees (id integer primary key, name text);
                             insert into trees (name) values ('oak'), ('elm'), ('ash');
                             create table ballast (data blob))")
    {
        Open(TablePath(u"trees"));
    }

    // Return writes the row to the database, but inside the view's open transaction; only Commit
    // or closing the bar makes it permanent.
    static void Enter(int row, CStringView name)
    {
        User().TypeInto(row, kName, name);
        User().Press(Key::Return);
    }

    void Commit() { ChooseFromMenu(UiGrid::Corner(), ID_ROWS_COMMIT); }
    size_t DatabaseSize() const { return std::filesystem::file_size(database.Path()); }

    // The database is as at first, and can be edited again.
    void ExpectAFreshStart()
    {
        EXPECT_EQ(database.Run("pragma integrity_check"), "ok");
        EXPECT_EQ(database.Run(kNames), kNamesAtFirst);
        Open(TablePath(u"trees"));
        // Row 2 is ash, so the names end as oak,elm,yew.
        Enter(2, u"yew");
        Commit();
        EXPECT_EQ(database.Run(kNames), "oak,elm,yew");
    }
};

TEST_F(NothingLost, BeingKilledWithUncommittedEditsLeavesTheOldRows)
{
    database.Run(kLargeWriteOnDelete);
    // Measured after the trigger is created, so that any growth seen later comes from the delete
    // alone.
    const size_t size = DatabaseSize();
    const pid_t copy = fork();
    if (copy == 0) { // it has no threads to paint with, so it passes the grid by
        DataView().GetView()->Source().Run([](CJexRecordset& rows) {
            return rows.Edit(1) && rows.SetFieldText(kName, u"birch") && rows.Update() && rows.DeleteRow(2);
        });
        // SIGKILL cannot be caught, so no destructor or exit handler gets to roll back or commit,
        // and recovery is left to whoever opens the file next.
        raise(SIGKILL);
    }
    waitpid(copy, nullptr, 0);
    EXPECT_GT(DatabaseSize(), size); // the file was left half written
    ExpectAFreshStart();
}

TEST_F(NothingLost, AFullDiskThatCostsEarlierEditsSaysSoOnceAndClosesTheView)
{
    database.Run(kLargeWriteOnDelete);
    Enter(0, u"birch");
    {
        // The trigger's blob of 8000000 bytes cannot fit. SQLite may answer a full disk by rolling
        // back the whole transaction, which takes the earlier edit to birch with it; hence the
        // second message.
        const FullDisk full(1000000);
        User().ClickAt(UiGrid::RowHeader(1));
        ui.ExpectMessage(u"Delete", IDYES);
        ui.ExpectMessage(kLost);
        User().Press(Key::Delete);
        ui.Pump();
    }
    EXPECT_THAT(ToUtf8(ui.Messages().back()), HasSubstr("full"));
    EXPECT_FALSE(Bar().IsOpen());
    ExpectAFreshStart();
}

TEST_F(NothingLost, AFullDiskAtTheCommitIsReported)
{
    // At 200000 bytes the blob is small enough to stay in memory while the row is written, so the
    // disk is found full only at the commit.
    database.Run("create trigger grow after update on trees begin insert into ballast values (zeroblob(200000)); end");
    Enter(0, u"birch");
    {
        const FullDisk full(100000);
        ui.ExpectMessage(u"are not saved");
        Commit();
    }
    EXPECT_THAT(ToUtf8(ui.Messages().back()), HasSubstr("full"));
    ExpectAFreshStart();
}

TEST_F(NothingLost, EditsThatAStatementRollsBackAreNotShownOn)
{
    Enter(0, u"birch");
    ui.ExpectMessage(u"UNIQUE");
    ui.ExpectMessage(kLost);
    // Row 1 exists, and "or rollback" makes the conflict undo the whole transaction, birch
    // included. One message gives the error, the other tells of the lost edits.
    OpenQuery(u"insert or rollback into trees (id) values (1)");
    EXPECT_FALSE(Bar().IsOpen());
    ExpectAFreshStart();
}

TEST_F(NothingLost, EditsThatAStatementCommitsAreSafeFromLaterFailures)
{
    Enter(0, u"birch");
    ui.ExpectMessage(u"UNIQUE");
    ui.ExpectMessage(u"failed: 1");
    // The commit comes first and makes birch permanent, so the rollback that follows has nothing
    // of the user's to take. The view stays open and accepts the next edit.
    OpenQuery(u"commit; insert or rollback into trees (id) values (1)");
    Enter(1, u"fir");
    Commit();
    EXPECT_EQ(database.Run(kNames), "birch,fir,ash");
}

TEST_F(NothingLost, AReadOnlyFolderIsNamedAndTheRowStaysInEdit)
{
    {
        // SQLite creates its journal beside the database, so a folder without write permission
        // stops even a write to a writable file. The guard ends with the block, and closing the
        // bar can then write the row that stayed in edit.
        const ReadOnlyFolder readOnly(database.Path().parent_path());
        ui.ExpectMessage(u"its folder is read-only");
        Enter(0, u"birch");

        const auto drawing = database.Path().parent_path() / "park.kvd";
        // Gives the drawing an unsaved change, which the failed save must leave marked as unsaved.
        AddCircles(1);
        EXPECT_THAT(ToUtf8(RunFailing(u"save " + FromPath(drawing))), HasSubstr("Permission denied"));
        EXPECT_TRUE(Drawing().isModified());
    }
    Bar().Close();
    EXPECT_EQ(database.Run(kNames), "birch,elm,ash");
}

TEST_F(NothingLost, ARowThatMeetsAnotherProgramsLockStaysInEdit)
{
    // Takes the write lock before the view has written anything, so the row itself is refused, not
    // the commit.
    database.Run("begin immediate");
    ui.ExpectMessage(u"locked by another program");
    Enter(0, u"birch");
    database.Run("commit");
    Bar().Close();
    EXPECT_EQ(database.Run(kNames), "birch,elm,ash");
}

TEST_F(NothingLost, ACommitThatMeetsAnotherProgramsLockCanBeTriedAgain)
{
    Enter(0, u"birch");
    // An open read does not hinder writing the row, but it keeps SQLite from completing the
    // commit.
    database.Run("begin; select * from trees");
    ui.ExpectMessage(u"Try again?", IDNO);
    ui.ExpectMessage(u"are not saved");
    Commit();
    database.Run("commit");
    EXPECT_EQ(database.Run(kNames), kNamesAtFirst);

    Open(TablePath(u"trees"));
    Enter(0, u"birch");
    database.Run("begin; select * from trees");
    DataView().Post([this] { database.Run("commit"); }); // runs while the question is up
    ui.ExpectMessage(u"Try again?", IDYES);
    EXPECT_TRUE(DataView().Commit());
    EXPECT_EQ(database.Run(kNames), "birch,elm,ash");
}

TEST_F(NothingLost, ATableDroppedUnderTheViewIsNamedWhenItIsEditedOrSorted)
{
    User().TypeInto(0, kName, u"birch");
    // The typed text has not been written yet, so the view holds no write lock that would stop the
    // drop.
    database.Run("drop table trees");
    ui.ExpectMessage(u"not saved, and the data view closes");
    User().Press(Key::Return);
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
    EXPECT_THAT(ToUtf8(ui.Messages().back()), testing::HasSubstr("no such table"));

    database.Run("create table trees (id integer primary key, name text)");
    Open(TablePath(u"trees"));
    database.Run("drop table trees");
    ui.ExpectMessage(u"no such table");
    EXPECT_FALSE(DataView().GetView()->SortRows({{kName, false}}));
    ui.Pump();
    EXPECT_FALSE(Bar().IsOpen());
}

} // namespace
