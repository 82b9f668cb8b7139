// The main road on a database server.
#include "commands/data_sources/connection.h"
#include "dataview/command_ids.h"
#include "engine/tables/synch.h"
#include "platform/base/files.h"
#include "platform/ui/application.h"
#include "res/dialogs/select_ds.h"
#include "support/engine_park.h"
#include "support/module_data_view.h"
#include "support/ui_tree.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

// The order is that of the columns in the create table statements of SetUp, because the values
// serve as column indexes in the grid.
enum Column { kId, kName, kPrice, kDay, kAt, kOk };

// Every test runs once for each server name, on a Parts table that SetUp fills with two rows:
// washer, whose id is 1, and O'Bolt. Tests rely on that order, so grid row 0 is washer, row 1 is
// O'Bolt and row 2 is the empty row for a new record.
class Server : public DataViewFixture, public testing::WithParamInterface<std::string> {
protected:
    Server() : DataViewFixture({}) {}

    // MariaDB has no schemas: its table is in the database alone.
    void SetUp() override
    {
        server = ServerDataSource(GetParam(), u"server",
                                  IsMariaDb() ? R"(
            create table "Parts" (id bigint primary key, "Name" text, price decimal(12,2), day date, at datetime(6),
                                  ok boolean);)"
                                              : R"(
            create schema east; create schema west;
            create table east."Parts" (id bigint primary key, "Name" text, price numeric(12,2), day date, at timestamp,
                                       ok boolean);
            create table west."Parts" (like east."Parts" including all);
            insert into west."Parts" values (1, 'nut');)");
        // Without a server the pointer stays null, so the skip must come before the insert that
        // uses it.
        if (!server)
            GTEST_SKIP() << WhyNoServer(GetParam());
        // 9007199254740993 is 2 to the power of 53 plus 1, which a double cannot hold: a key that
        // passed through one would end in 2 and miss its row. The quote in O'Bolt and the quarter
        // second test quoting and fractions in the same way.
        server->Run("insert into " + Table() + R"( values (1, 'washer', 1, '2020-01-01', '2020-01-01 00:00', false),
                (9007199254740993, 'O''Bolt', 12345678.90, '2024-02-29', '2024-02-29 10:00:00.25', true))");
    }

    bool IsMariaDb() const { return GetParam() == "MariaDB"; }
    // The table of parts as SQL, and where it is.
    std::string Table(const std::string& name = "Parts") const
    {
        // The name is quoted because PostgreSQL would otherwise fold Parts to lower case and not
        // find the table.
        return (IsMariaDb() ? "\"" : "east.\"") + name + "\"";
    }
    CQelPath Parts(CStringView schema = u"east") const
    {
        // On MariaDB the schema argument is dropped, so a test can name east and still run on both
        // kinds of server.
        return CQelPath(u"server", FromUtf8(server->Name()), IsMariaDb() ? CStringView() : schema, u"Parts");
    }

    static void Enter(int row, int column, CStringView text)
    {
        User().TypeInto(row, column, text);
        User().Press(Key::Return);
    }

    std::unique_ptr<ServerSource> server;
};

INSTANTIATE_TEST_SUITE_P(Servers, Server, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

TEST_P(Server, TheChooserShowsBothSchemasAndEachOpensItsOwnRows)
{
    if (IsMariaDb())
        GTEST_SKIP() << "MariaDB has no schemas";
    ui.ExpectDialog(IDD_SELECT_DS, [&](UiWindow& chooser) {
        UiTree tree(chooser, IDC_SELECT_DS_TREE);
        const CString source = tree.Children().at(0) + u"/server";
        const CString catalog = source + u"/" + FromUtf8(server->Name());
        tree.DoubleClick(source);
        tree.Click(catalog + u"/east/Parts");
        // PostgreSQL puts a schema named public into a new database, so it is listed beside the
        // two that SetUp creates.
        EXPECT_THAT(tree.Children(catalog), ElementsAre(u"east", u"public", u"west"));
        tree.Click(catalog + u"/west/Parts");
        chooser.Click(IDOK);
    });
    EXPECT_TRUE(ConnectDataSource());

    Open(Parts(u"west"));
    EXPECT_EQ(User().ColumnTexts(kName), "nut");
    Open(Parts(u"east"));
    // This makes west the session's default schema. Sorting reads the rows anew, so a statement
    // that named the table without its schema would now show nut from the other Parts.
    ASSERT_TRUE(
        QorExecuteImmediate(*CQelObj::getDb().getSession(Parts(u"east"))->getQorSession(), u"SET SCHEMA 'west'"));
    User().ClickAt(UiGrid::ColumnHeader(kName));
    EXPECT_EQ(User().ColumnTexts(kName), "O'Bolt,washer");
}

TEST_P(Server, ADuplicateKeyBetweenTwoEditsCostsNeither)
{
    Open(Parts());
    Enter(0, kPrice, u"2.25");
    // Row 1 is O'Bolt, and giving it the id of washer breaks the primary key. PostgreSQL refuses
    // further statements in a transaction after a failed one until it is rolled back, at least to
    // a savepoint, so both the price entered before and the edits made after have to outlive this
    // failure.
    ui.ExpectMessage(IsMariaDb() ? u"Duplicate entry" : u"duplicate key");
    Enter(1, kId, u"1");
    // Escape gives up the refused id, so that row 0 can be edited again.
    User().Press(Key::Escape);
    Enter(0, kDay, u"2021-03-04");
    Enter(0, kAt, u"2021-03-04 05:06:07");
    Enter(0, kOk, u"1");
    Enter(2, kId, u"3");
    ChooseFromMenu(UiGrid::Corner(), ID_ROWS_COMMIT);
    // The condition leaves out O'Bolt with its large id. MariaDB keeps a boolean as a number and
    // shows the six digits of datetime(6), hence the two expected texts.
    EXPECT_EQ(server->Run("select * from " + Table() + " where id < 9 order by id"),
              IsMariaDb() ? "1|washer|2.25|2021-03-04|2021-03-04 05:06:07.000000|1\n3|NULL|NULL|NULL|NULL|NULL"
                          : "1|washer|2.25|2021-03-04|2021-03-04 05:06:07|t\n3|NULL|NULL|NULL|NULL|NULL");
}

TEST_P(Server, AKeyOfEveryTypeFindsItsRow)
{
    const CQelPath parts = Parts();
    // Each value occurs in the row of O'Bolt and not in that of washer, so a wrong conversion of a
    // key finds no row or the wrong one.
    const std::pair<CString, CString> keys[] = {
        {u"id", u"9007199254740993"},       {u"Name", u"O'Bolt"}, {u"price", u"12345678.90"}, {u"day", u"2024-02-29"},
        {u"at", u"2024-02-29 10:00:00.25"}, {u"ok", u"1"},
    };
    TestPark::AddLabelTemplate(u"Names", parts, {u"Name"});
    for (const auto& [column, value] : keys) {
        SCOPED_TRACE(ToUtf8(column));
        const CString name = u"By" + column;
        TestPark::AddLinkTemplate(name, parts, {column});
        TestPark::Link(AddCircles(1)[0], TestPark::Key({value}, name));
        CQelLLinkSel links = qelUpiLSelFilterByLinkTemplate(name).value();

        const auto linkTemplate = qelUpiLpnDsc(name);
        CJexQueryExecutor executor;
        ASSERT_TRUE(executor.init(linkTemplate.get(), false, false, &links));
        executor.Execute(eQueryInfoState::Table);
        EXPECT_EQ(User().ColumnTexts(kName), "O'Bolt");

        ASSERT_TRUE(qelUpiLabelLinks(links, *qelUpiLabelDsc(u"Names")));
        const YkDbObjectIdArray objects = Drawing().objects();
        // The label template shows Name, so the text is the same whichever column served as the
        // key.
        EXPECT_EQ(TestPark::TextOf(objects.end()[-2]), "O'Bolt"); // its leader comes last
    }

    CQelCTable table;
    CQelCTable target;
    CQelCSynch problems;
    ASSERT_TRUE(table.init(parts) && target.init(parts.withName(kQelTableName, u"Linked Parts")));
    ASSERT_TRUE(table.synch(problems));
    EXPECT_EQ(problems.getQty(), 0);
    // The exported columns leave out id, but the row expected below has it, after a leading 1: it
    // is the key column of the link template. Only O'Bolt has ok set, so the condition picks that
    // one row to compare with.
    EXPECT_TRUE(table.exportLinks(*qelUpiLSelFilterByLinkTemplate(u"Byid"), target,
                                  {{u"Name", u"price", u"day", u"at", u"ok"}}, *qelUpiLpnDsc(u"Byid")))
        << ToUtf8(Join(getQelCSys().getRes(), u"\n"));
    EXPECT_EQ(server->Run("select * from " + Table("Linked Parts")),
              "1|" + server->Run("select * from " + Table() + " where ok"));
}

// The data link keeps no password, and none is remembered for this source: the command line asks for it.
TEST_P(Server, ALoginAskedOnTheCommandLineIsShownWrittenAndKeptNowhere)
{
    const DataLink link = server->Link();
    const std::string password = ToUtf8(link.Password());
    server->WriteDataLink(QelDataLinkPath(u"server")->parent_path(), u"guarded");
    Run(u"set CMDDIA 0");
    TakeOutput();
    // The wrong answer contains the right password, so the search for the password further down
    // would also find an echo of this attempt.
    Run(u"dbnConnect", {u"guarded", u"not" + link.Password()});
    EXPECT_EQ(UserI(5), 0);
    std::string output = TakeOutput();
    EXPECT_THAT(output, HasSubstr("Password for " + ToUtf8(link.Get(kLinkUserId)) + " on guarded: ********\n"));
    EXPECT_THAT(output, HasSubstr(IsMariaDb() ? "Access denied" : "password authentication failed"));

    Run(u"dbnViewTable",
        {u"guarded", link.Password(), FromUtf8(server->Name()), IsMariaDb() ? u"" : u"east", u"Parts"});
    EXPECT_EQ(UserI(5), 1);
    EXPECT_EQ(User().ColumnTexts(kName), "washer,O'Bolt");
    // Saved into the test's folder, so that the search through the files covers the drawing too.
    const auto drawing = folder / "guarded.kvd";
    Run(u"save " + FromPath(drawing));
    // A script asks on the command line whatever CMDDIA says, since no one would see the dialog.
    server->WriteDataLink(QelDataLinkPath(u"server")->parent_path(), u"scripted");
    Run(u"set CMDDIA 1");
    AfxGetApp()->onUnattendedMessage = [](CStringView) {};
    Answer({link.Password()});
    EXPECT_TRUE(EnsureSessionConnected(CQelPath(u"scripted")));
    // Cleared once the connection is made, so that the handler does not stay on the application
    // for what follows.
    AfxGetApp()->onUnattendedMessage = nullptr;
    output += TakeOutput();
    EXPECT_THAT(output, HasSubstr("on scripted: ********"));
    EXPECT_THAT(output, Not(HasSubstr(password)));
    // The restart comes before the search, so that files written while the module unloads are
    // searched as well.
    Restart();
    for (const auto& file : std::filesystem::recursive_directory_iterator(folder.Path())) {
        if (file.is_regular_file()) {
            EXPECT_THAT(folder.Read(file.path()), Not(HasSubstr(password))) << file.path();
        }
    }
}

TEST_P(Server, AServerThatGoesAwayIsReportedOnceAndCanBeConnectedAgain)
{
    Open(Parts());
    // This edit is not committed when the connections drop, which is why the reopened table shows
    // washer again and not lost.
    Enter(0, kName, u"lost");
    server->DropConnections();
    // One message is expected for the edit that meets the dropped connection, and the view closes
    // with it.
    ui.ExpectMessage(u"connection");
    Enter(1, kName, u"too late");
    EXPECT_FALSE(Bar().IsOpen());

    Open(Parts());
    EXPECT_EQ(User().ColumnTexts(kName), "washer,O'Bolt");
}

} // namespace
