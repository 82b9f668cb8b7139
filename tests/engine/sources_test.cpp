/*
 * Tests how the engine finds data sources, connects to them and lists their catalogs, schemas and
 * tables. A source is a data link file in the workspace folder, and its file name is the first
 * level of a path, by which its session is found too. Two tests run on the SQLite park database
 * alone; the other two also need a PostgreSQL server and skip the rest without one. They change
 * files, connections or the case of names, and then check what the engine still finds.
 */
#include "host/api/application.h"
#include "host/api/variables.h"
#include "park_fixture.h"
#include "platform/base/files.h"
#include "platform/ui/wnd.h"
#include "res/dialogs/qel_login.h"
#include "sqlsupport/session.h"

using namespace testing;

namespace {

class Sources : public ParkFixture {
protected:
    static std::vector<CString> Paths(const std::optional<CQelDbSys::PathList>& list)
    {
        std::vector<CString> texts;
        for (const CQelPath& path : list.value_or(CQelDbSys::PathList()))
            texts.push_back(path.getPath());
        return texts;
    }

    CQelDbSys& db = CQelObj::getDb();
};

TEST_F(Sources, ListsDataLinksAndTablesAfresh)
{
    // Only Alpha.udl counts here: a.b has a dot in its name, notes.txt another extension, and
    // folder.UDL is a folder. The link called park comes from the fixture.
    for (const char* file : {"Alpha.udl", "a.b.UDL", "notes.txt", "folder.UDL/x"})
        folder.Write(getDbWorkSpaceFilesLocation() / file, "");
    EXPECT_THAT(Paths(db.getEnvList()), ElementsAre(u"Alpha", u"park"));
    EXPECT_EQ(QelDataLinkPath(u"ALPHA")->filename(), "Alpha.udl");
    // A name is refused before it can lead to a file: ../park would leave the folder, and a.b is
    // refused although its file exists.
    for (const CStringView name : {u"", u"../park", u"a.b", u"*", u" park", u"a\nb"}) {
        EXPECT_FALSE(QelDataLinkPath(name));
        EXPECT_FALSE(db.openSession(CQelPath(name)));
    }

    const CQelPath source(u"park");
    // AUTOINCREMENT makes SQLite add a table of its own, sqlite_sequence, which the list below
    // must leave out.
    park.Run("CREATE TABLE \"Order Details\" (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    // SQLite gives no catalogs or schemas here, and the answer is no list at all, not an empty
    // one.
    EXPECT_FALSE(db.getCatList(source));
    EXPECT_FALSE(db.getSchList(source));
    EXPECT_THAT(Paths(db.getTabList(source)), ElementsAre(u"park...Order Details", u"park...trees"));
    EXPECT_TRUE(db.checkExist(TestPark::Table(u"TREES")));
    EXPECT_FALSE(db.checkExist(TestPark::Table(u"lamps")));

    ASSERT_TRUE(CQelDwgATables().AddATable(CQelATable(TestPark::Table())));
    EXPECT_FALSE(CQelDwgATables().AddATable(CQelATable(TestPark::Table())));
    // The list is sorted, so its last entry is trees, the table just attached.
    EXPECT_EQ(db.getTabList(source)->back().GetStatus(), kQelStatusAttached);
}

TEST_F(Sources, ASessionOutlivesClosingAndRereadsItsDataLink)
{
    CQelDbSession& session = TestPark::Session();
    CQorSession* sql = session.getQorSession();
    // Closing does not destroy the session: the same object is found again, whatever the case of
    // the name, and its sql still runs.
    db.closeSession(&session);
    EXPECT_EQ(db.getSession(CQelPath(u"PARK")), &session);
    EXPECT_TRUE(QorExecuteImmediate(*sql, u"DELETE FROM trees"));

    session.disconnect();
    // The DELETE was never committed, so disconnecting takes it back and all five trees are there.
    EXPECT_EQ(park.Run("SELECT count(*) FROM trees"), "5");
    EXPECT_FALSE(session.getQorSession());
    ASSERT_FALSE(ReplaceFile(*QelDataLinkPath(u"park"), "[oledb]\nProvider=SQLite;Data Source=missing.db\n"));
    // The data link now names a missing database. Connecting must fail, which shows that the file
    // is read again and not remembered.
    EXPECT_FALSE(db.connectedSession(TestPark::Table()));
    EXPECT_GT(session.errQty(), 0);

    CWnd& window = *ykedGetKrvnFrame();
    std::vector<CString> refreshed;
    window.MapMessage(kQelRefreshDataSourceMessage,
                      [&](const std::any& name) { refreshed.push_back(std::any_cast<CString>(name)); });
    qelUpiSetDbNxsHwnd(&window);
    park.source.WriteDataLink(getDbWorkSpaceFilesLocation(), u"park");
    EXPECT_TRUE(session.connect());
    // The same CQorSession serves the new connection, so the pointer taken at the start still
    // matches.
    EXPECT_EQ(session.getQorSession(), sql);
    EXPECT_EQ(session.errQty(), 0);
    // The message waits in the queue, so the window hears nothing until Pump runs.
    EXPECT_THAT(refreshed, IsEmpty());
    ui.Pump();
    qelUpiSetDbNxsHwnd(nullptr);
    EXPECT_THAT(refreshed, ElementsAre(u"park"));
    EXPECT_EQ(GetOpenStats().connections, 2);
}

TEST_F(Sources, AServerAsksForItsLoginOnceAndListsItsSchemas)
{
    if (!PostgresSource::IsAvailable())
        GTEST_SKIP() << PostgresSource::kHowToStart;
    PostgresSource server(
        "CREATE SCHEMA east; CREATE SCHEMA west;"
        "CREATE TABLE east.\"Parts\" (code CHAR(6) PRIMARY KEY, \"Name\" TEXT);"
        "CREATE TABLE west.\"Parts\" (code CHAR(6) PRIMARY KEY, \"Name\" TEXT);"
        "INSERT INTO east.\"Parts\" VALUES ('A', 'bolt'); INSERT INTO west.\"Parts\" VALUES ('A', 'nut')");
    server.WriteDataLink(getDbWorkSpaceFilesLocation(), u"server");
    const CQelPath table(u"server", FromUtf8(server.Name()), u"west", u"Parts");
    CQelDbSession& session = *db.openSession(table);
    EXPECT_FALSE(session.connect({}, {}, false));
    Run(u"set CMDDIA 0");
    // Neither attempt may open a dialog: the first passes false, and this one runs with CMDDIA at
    // 0. Both fail instead of asking.
    EXPECT_FALSE(session.connect());
    Run(u"set CMDDIA 1");

    for (const CString& password : {CString(u"wrong"), server.Link().Password()}) {
        // The dialogs open only in the connect below, after this loop has ended, so password is
        // captured by value. The wrong one brings the dialog back, and the right one ends it.
        ui.ExpectDialog(IDD_QEL_LOGIN, [&, password](UiWindow& dialog) {
            EXPECT_EQ(dialog.Text(IDC_QEL_LOGIN_USER), server.Link().Get(kLinkUserId));
            dialog.SetText(IDC_QEL_LOGIN_PASSWORD, password);
            dialog.Click(IDOK);
        });
    }
    ASSERT_TRUE(session.connect());
    EXPECT_THAT(Paths(db.getCatList(table)), Contains(table.getPath(kQelCatName)));
    EXPECT_THAT(Paths(db.getSchList(table)), Contains(table.getPath(kQelSchemaName)));
    // The schema east has a Parts as well, but the path names west, so one table is listed.
    EXPECT_THAT(Paths(db.getTabList(table)), ElementsAre(table.getPath()));

    // A server that restarts costs the lists, the rows read by key and the export nothing.
    server.DropConnections();
    EXPECT_THAT(Paths(db.getTabList(table)), ElementsAre(table.getPath()));
    EXPECT_TRUE(session.isConnected());

    TestPark::AddLinkTemplate(u"Parts", table, {u"code"});
    TestPark::Link(circles[0], TestPark::Key({u"A"}, u"Parts"));
    CQelCTable parts;
    CQelCTable target;
    ASSERT_TRUE(parts.init(table) && target.init(table.withName(kQelTableName, u"Parts List")));
    server.DropConnections();
    EXPECT_EQ(parts.getLinkSel(u"\"Name\" = 'nut'")->length(), 1);
    // The first round creates Parts List and the second replaces it, each starting on a dropped
    // connection. A single row is left in the end, and its nut shows that it was read from west
    // and not from east.
    for (int time = 0; time < 2; ++time) {
        server.DropConnections();
        EXPECT_TRUE(parts.exportLinks(LinksOfTemplate(u"Parts"), target, {{u"Name"}}, *qelUpiLpnDsc(u"Parts")));
    }
    EXPECT_EQ(server.Run("SELECT object_id, \"Name\" FROM west.\"Parts List\""), "1|nut");
}

TEST_F(Sources, NamesCompareAsTheirSourceComparesThem)
{
    // For this SQLite source neither the case nor the catalog and schema levels tell tables apart.
    EXPECT_TRUE(TestPark::Table().isSameTable(CQelPath(u"PARK", u"old", u"public", u"TREES")));
    if (!PostgresSource::IsAvailable())
        GTEST_SKIP() << PostgresSource::kHowToStart;
    // PostgreSQL keeps quoted names apart by case, so Parts and parts are two tables, and id and
    // ID two columns.
    PostgresSource server("CREATE TABLE \"Parts\" (id INTEGER, \"ID\" TEXT); INSERT INTO \"Parts\" VALUES (1, 'one');"
                          "CREATE TABLE parts (id INTEGER); CREATE VIEW shown AS SELECT * FROM parts");
    server.WriteDataLink(getDbWorkSpaceFilesLocation(), u"server");
    const CQelPath upper(u"server", FromUtf8(server.Name()), u"public", u"Parts");
    const CQelPath lower = upper.withName(kQelTableName, u"parts");
    ASSERT_TRUE(db.openSession(upper)->connect({}, server.Link().Password()));

    // The template leaves the catalog out, yet must be found by the full path below.
    TestPark::AddLinkTemplate(u"Parts", upper.withName(kQelCatName, {}), {u"id"});
    TestPark::Link(circles[0], TestPark::Key({std::int64_t{1}}, u"Parts"));
    EXPECT_THAT(getQelCSys().getLNames(upper), ElementsAre(u"Parts"));
    EXPECT_THAT(getQelCSys().getLNames(lower), IsEmpty());
    EXPECT_TRUE(CQelDwgATables().AddATable(CQelATable(upper)) && CQelDwgATables().AddATable(CQelATable(lower)));
    EXPECT_FALSE(CQelDwgATables().AddATable(CQelATable(lower)));

    const auto exportTo = [&](CStringView name) {
        CQelCTable parts;
        CQelCTable target;
        return parts.init(upper) && target.init(upper.withName(kQelTableName, name)) &&
               parts.exportLinks(LinksOfTemplate(u"Parts"), target, {{u"id", u"ID"}}, *qelUpiLpnDsc(u"Parts"));
    };
    // PARTS differs from both tables by case alone and so becomes a third one. Its row holds the
    // object number, then id, then ID.
    EXPECT_TRUE(exportTo(u"PARTS"));
    EXPECT_EQ(server.Run("SELECT * FROM \"PARTS\""), "1|1|one");
    // Parts is the table being read, so it cannot be replaced.
    EXPECT_FALSE(exportTo(u"Parts"));
    EXPECT_FALSE(exportTo(u"parts")); // the view depends on it
    // Both refused exports must have ended their transactions. That the view can still be read
    // shows that parts is in place.
    EXPECT_FALSE(qelUpiGetTransactionState(upper));
    EXPECT_EQ(server.Run("SELECT count(*) FROM shown"), "0");
}

} // namespace
