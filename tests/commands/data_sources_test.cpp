/*
 * Tests how data sources are configured, connected, disconnected and repaired, both from a script
 * that answers command-line prompts and through dialogs driven by handlers. The fixture writes a
 * link file named Park for a small SQLite database, and the tests compare results, USERI5, the
 * stored link files and the state of the sessions. Handlers and messages are queued with ui before
 * the step that brings them up, because that step does not return until they are answered. Tests
 * against database servers are skipped where the server cannot be had.
 */
#include "commands/data_sources/configuration.h"
#include "commands/data_sources/connection.h"
#include "commands/entries.h"
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/query_executor.h"
#include "engine/engine.h"
#include "host/api/variables.h"
#include "platform/base/files.h"
#include "res/dialogs/connection_failed.h"
#include "res/dialogs/data_link.h"
#include "res/dialogs/data_source_name.h"
#include "sqlsupport/session.h"
#include "support/data_source.h"
#include "support/module_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace {

class DataSources : public ModuleFixture {
protected:
    DataSources() { park.WriteDataLink(Links(), u"Park"); }

    static std::filesystem::path Links() { return getDbWorkSpaceFilesLocation(); }
    static CQelDbSys& Sources() { return getQelCSys().getDb(); }

    // The file's connection string, with any password that it holds.
    static CString Stored(const char* file)
    {
        // A file that is missing or cannot be read gives the string of a default DataLink, so a
        // comparison with a real link fails without an exception.
        std::error_code error;
        return ReadDataLinkFile(Links() / file, error).value_or(DataLink()).ToString();
    }

    static bool IsConnected(CStringView name)
    {
        // A source without a session counts as not connected.
        const CQelDbSession* session = Sources().getSession(CQelPath(name));
        return session && session->isConnected();
    }

    // Runs a command-line form, whose result must be in USERI5 too.
    bool Script(bool (*form)(), const std::vector<CString>& answers)
    {
        // Must come before the form runs: it makes the form prompt on the command line, where the
        // queued answers are taken.
        Run(u"set CMDDIA 0");
        Answer(answers);
        const bool result = form();
        EXPECT_EQ(UserI(5), result ? 1 : 0);
        return result;
    }

    SqliteSource park{"CREATE TABLE trees (id INTEGER PRIMARY KEY, name TEXT); INSERT INTO trees VALUES (1, 'oak')"};
};

TEST_F(DataSources, AScriptConfiguresConnectsAndDisconnects)
{
    // The note of 600 characters shows that a long connection string is stored whole.
    const CString link = u"Provider=SQLite;Data Source=" + FromPath(park.Path()) + u";Note=" + CString(600, u'x');
    EXPECT_TRUE(Script(ConfigureDataSourceCmdLine, {u"My Park", link}));
    EXPECT_EQ(Stored("My Park.UDL"), link);
    EXPECT_FALSE(Script(DisconnectDataSource, {u"My Park"}));
    // The source is found although its name is typed in another case. Before this the disconnect
    // fails, as nothing is connected yet.
    EXPECT_TRUE(Script(ConnectDataSource, {u"my park"}));

    // A connected source cannot be configured, whether it is named with or without the extension,
    // and its file stays as it was.
    for (const CString name : {u"My Park", u"my park.udl"})
        EXPECT_FALSE(Script(ConfigureDataSourceCmdLine, {name, u"Provider=ODBC"}));
    EXPECT_EQ(Stored("My Park.UDL"), link);

    EXPECT_TRUE(Script(DisconnectDataSource, {u"My Park"}));
    EXPECT_FALSE(IsConnected(u"My Park"));
    // An extension that is typed is not doubled. Configuring does not look for the database, so
    // missing.db is accepted here and fails only when connecting.
    EXPECT_TRUE(Script(ConfigureDataSourceCmdLine, {u"Parts.udl", u"Provider=SQLite;Data Source=missing.db"}));
    EXPECT_TRUE(exists(Links() / "Parts.udl"));
    EXPECT_FALSE(Script(ConnectDataSource, {u"Parts"}));
    EXPECT_FALSE(Script(ConnectDataSource, {kCancel}));
}

TEST_F(DataSources, AScriptCannotWriteOutsideTheFolderOrWriteNonsense)
{
    // Names with a path, a drive, a further extension or nothing before the extension are refused.
    // That none of them left a file behind is checked by the list of names at the end.
    for (const CString name : {u"../Park", u"a.UDL.b", u".UDL", u"C:"})
        EXPECT_FALSE(Script(ConfigureDataSourceCmdLine, {name, u"Provider=SQLite"})) << ToUtf8(name);
    for (const CString link : {u"park.db", u"", kCancel})
        EXPECT_FALSE(Script(ConfigureDataSourceCmdLine, {u"New", link})) << ToUtf8(link);
    {
        // While this object lives, writing fails as on a full disk. Park must keep its old
        // content, which shows that a failed write does not truncate the file.
        const FullDisk full(0);
        EXPECT_FALSE(Script(ConfigureDataSourceCmdLine, {u"Park", u"Provider=ODBC"}));
    }
    EXPECT_THAT(QelDataSourceNames(), ElementsAre(u"Park"));
    EXPECT_EQ(Stored("Park.UDL"), park.Link().ToString());
}

class DataSourcesOnAServer : public DataSources, public testing::WithParamInterface<std::string> {};

// The server's name becomes the last part of the test's name, so a failure tells which server it
// was.
INSTANTIATE_TEST_SUITE_P(Servers, DataSourcesOnAServer, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

TEST_P(DataSourcesOnAServer, APasswordFromAScriptLogsInButIsNeitherWrittenNorShown)
{
    const auto server = MakeServerSource(GetParam());
    if (!server)
        GTEST_SKIP() << WhyNoServer(GetParam());
    const DataLink link = server->Link();
    EXPECT_TRUE(Script(ConfigureDataSourceCmdLine, {u"Server", link.ToString()}));
    // The password is taken out before the file is written, yet the connection below succeeds, so
    // it must be remembered in memory.
    EXPECT_EQ(Stored("Server.UDL"), link.WithoutPassword().ToString());
    EXPECT_TRUE(Script(ConnectDataSource, {u"Server"}));
    EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("User ID="), Not(HasSubstr(ToUtf8(link.Password())))));

    // A restart forgets the remembered password, and the file holds none, so the login now fails.
    Restart();
    EXPECT_FALSE(Script(ConnectDataSource, {u"Server"}));
}

TEST_F(DataSources, ATablePathIsAskedForLevelByLevel)
{
    CQelPath path;
    // The answers are source, catalog, schema and table. With no table named, the prompt fails and
    // puts 0 in USERI5; in the second round the blank catalog stays empty in the path.
    Answer({u"Park", u"", u"", u""});
    EXPECT_FALSE(PromptTablePath(path));
    EXPECT_EQ(UserI(5), 0);
    Answer({u"Park", u"", u"main", u"trees"});
    EXPECT_TRUE(PromptTablePath(path));
    EXPECT_EQ(UserI(5), 1);
    EXPECT_EQ(path.getPath(), CQelPath(u"Park", {}, u"main", u"trees").getPath());
    EXPECT_TRUE(IsConnected(u"Park"));
}

TEST_F(DataSources, DisconnectingCommitsTheDataViewFirstUnlessItIsInUse)
{
    const CQelPath trees(u"Park", {}, {}, u"trees");
    ASSERT_TRUE(EnsureSessionConnected(trees));
    CJexQueryExecutor executor;
    ASSERT_TRUE(executor.init(&trees, true, false, nullptr));
    executor.Execute(eQueryInfoState::Table);
    // The update goes through the session that the data view uses and is left uncommitted, so the
    // disconnect has something to commit.
    ASSERT_TRUE(QorExecuteImmediate(*Sources().getSession(trees)->getQorSession(), u"update trees set name = 'elm'"));

    // A view in use refuses the disconnect and the session stays connected. Once it is free, the
    // same command succeeds, and reading elm afterwards shows a commit, not a rollback.
    CJexDataViewManager::GetDataView()->m_bInUse = true;
    EXPECT_FALSE(Script(DisconnectDataSource, {u"Park"}));
    EXPECT_TRUE(IsConnected(u"Park"));
    CJexDataViewManager::GetDataView()->m_bInUse = false;
    EXPECT_TRUE(Script(DisconnectDataSource, {u"Park"}));
    EXPECT_EQ(park.Run("SELECT name FROM trees"), "elm");
}

TEST_F(DataSources, ANewSourceIsNamedBrowsedForAndTested)
{
    ui.ExpectDialog(IDD_DATA_SOURCE_NAME, [&](UiWindow& dialog) {
        EXPECT_THAT(dialog.Items(IDC_SOURCE_LIST), ElementsAre(u"Park"));
        // Each bad name brings the message and leaves the dialog open, so the next can be typed
        // into the same dialog.
        for (const CStringView bad : {u"", u"a.b", u"x/y"}) {
            dialog.SetText(IDC_SOURCE_NAME, bad);
            ui.ExpectMessage(u"Type a name");
            dialog.Click(IDOK);
        }
        dialog.SetText(IDC_SOURCE_NAME, u"My Data");
        dialog.Click(IDOK);
    });
    ui.ExpectDialog(IDD_DATA_LINK, [&](UiWindow& sheet) {
        // Without a file, OK asks for its location. A bare file name is then looked for in the
        // folder of the link files, as the path in the message shows.
        ui.ExpectMessage(u"location");
        sheet.Click(IDOK);
        sheet.SetText(IDC_LINK_FILE, u"parc.db");
        const CString missing = u"There is no file " + FromPath(Links() / "parc.db") + u". The file must exist";
        ui.ExpectMessage(missing); // at once, not only when connecting
        sheet.Click(IDOK);
        ui.ExpectMessage(missing);
        sheet.Click(IDC_LINK_TEST);
        ui.ExpectFileDialog(FromPath(park.Path()));
        sheet.Click(IDC_LINK_BROWSE);
        ui.ExpectMessage(u"works");
        sheet.Click(IDC_LINK_TEST);
        // Read-only access is stored as Mode=Read at the end of the connection string.
        sheet.SetChecked(IDC_LINK_READ_ONLY, true);
        sheet.Click(IDOK);
    });
    EXPECT_TRUE(ConfigureNewDataSource());
    EXPECT_TRUE(g_bDataSourceFileCreated);
    EXPECT_EQ(Stored("My Data.UDL"), park.Link().ToString() + u";Mode=Read");

    // Double-clicking a listed name reopens that source. OK without a change keeps Mode=Read, and
    // the flag for a newly created file is false this time.
    ui.ExpectDialog(IDD_DATA_SOURCE_NAME, [](UiWindow& dialog) { dialog.DoubleClick(IDC_SOURCE_LIST, u"My Data"); });
    ui.ExpectDialog(IDD_DATA_LINK, [](UiWindow& sheet) { sheet.Click(IDOK); });
    EXPECT_TRUE(ConfigureNewDataSource());
    EXPECT_FALSE(g_bDataSourceFileCreated);
    EXPECT_EQ(Stored("My Data.UDL"), park.Link().ToString() + u";Mode=Read");
}

TEST_F(DataSources, TheSheetKeepsPasswordsOutOfSightAndOutOfTheFile)
{
    // ReplaceFile answers an error, so false means that it was written. The password sits inside
    // the driver string, from where the sheet moves it to its own field.
    ASSERT_FALSE(ReplaceFile(Links() / "Old.UDL", "Provider=ODBC;Extended Properties=\"DSN=a;PWD=old\";Other=kept"));
    ui.ExpectDialog(IDD_DATA_LINK, [](UiWindow& sheet) {
        EXPECT_EQ(sheet.Text(IDC_LINK_DRIVER_STRING), u"DSN=a");
        EXPECT_EQ(sheet.Text(IDC_LINK_PASSWORD), u"old");
        sheet.Focus(IDC_LINK_DRIVER_STRING);
        // The braces quote the semicolon, so the password is n;ew and not just n. It is taken out
        // of the driver string when the focus moves to another field.
        sheet.SetText(IDC_LINK_DRIVER_STRING, u"DSN=b;Pwd={n;ew}");
        sheet.Focus(IDC_LINK_USER);
        EXPECT_EQ(sheet.Text(IDC_LINK_DRIVER_STRING), u"DSN=b");
        sheet.Click(IDOK);
    });
    EXPECT_TRUE(ConfigureDataSource(u"Old"));
    EXPECT_EQ(Stored("Old.UDL"), u"Provider=ODBC;Extended Properties=\"DSN=b\";Other=kept");
    EXPECT_EQ(Sources().rememberedPassword(u"Old"), u"n;ew");
}

TEST_F(DataSources, ConfiguringThatFailsOrIsCancelledLeavesTheFile)
{
    ui.ExpectDialog(IDD_DATA_LINK, [](UiWindow& sheet) {
        sheet.SetText(IDC_LINK_FILE, u"other.db");
        sheet.Click(IDCANCEL);
    });
    EXPECT_FALSE(ConfigureDataSource(u"Park"));
    {
        const FullDisk full(0);
        ui.ExpectDialog(IDD_DATA_LINK, [](UiWindow& sheet) { sheet.Click(IDOK); });
        ui.ExpectMessage(u"could not be written");
        EXPECT_FALSE(ConfigureDataSource(u"Park"));
    }
    EXPECT_EQ(Stored("Park.UDL"), park.Link().ToString());

    // A folder with the name of a link file exists but cannot be read as one, which must give a
    // message and not an empty sheet.
    create_directory(Links() / "Folder.UDL");
    ui.ExpectMessage(u"cannot be read");
    EXPECT_FALSE(ConfigureDataSource(u"Folder"));
    ui.ExpectMessage(u"Type a name");
    EXPECT_FALSE(ConfigureDataSource(u"../Park"));
}

TEST_F(DataSources, ABrokenSourceShowsItsReasonAndCanBeRepaired)
{
    ASSERT_FALSE(ReplaceFile(Links() / "Broken.UDL", "no settings"));
    const CQelPath broken(u"Broken");
    ASSERT_FALSE(EnsureSessionConnected(broken));
    // Fetched after the failed attempt, because the dialog shows the reason that the attempt left
    // in this session.
    const CQelDbSession* session = Sources().getSession(broken);

    ui.ExpectDialog(IDD_CONNECTION_FAILED, [&](UiWindow& dialog) {
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_FAILED_SOURCE)), testing::StartsWith("The data source \"Broken\""));
        EXPECT_EQ(dialog.Text(IDC_FAILED_REASONS), session->getDiagPar(0));
        dialog.Click(IDOK);
    });
    EXPECT_FALSE(OfferToRepairDataSource(u"Broken", session));

    // The dialogs nest: Configure reports the damaged file, Yes opens the sheet, and OK there
    // writes a new link. The offer then answers true, and the same source connects.
    ui.ExpectDialog(IDD_CONNECTION_FAILED, [&](UiWindow& dialog) {
        ui.ExpectMessage(u"damaged", IDYES);
        ui.ExpectDialog(IDD_DATA_LINK, [&](UiWindow& sheet) {
            sheet.SetText(IDC_LINK_FILE, FromPath(park.Path()));
            sheet.Click(IDOK);
        });
        dialog.Click(IDC_FAILED_CONFIGURE);
    });
    EXPECT_TRUE(OfferToRepairDataSource(u"Broken", session));
    EXPECT_TRUE(EnsureSessionConnected(broken));
}

} // namespace
