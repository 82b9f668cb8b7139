/*
 * Runs the provider against a live MariaDB server to check the SQL mode of its sessions, which
 * tables can be edited, how miscounted texts are refused and how odd user names log in. SetUp
 * creates a source with one table and opens the session that the helpers work on. Changes made
 * through a session are committed before the source is asked for them on its own.
 */
#include "platform/provider/drivers/odbc/odbc_connection.h"
#include "platform/provider/drivers/odbc/odbc_statement.h"
#include "provider_fixture.h"

using testing::HasSubstr;

namespace {

class MariaDb : public ProviderFixture {
protected:
    void SetUp() override
    {
        // The skip returns from SetUp and the test body is not run, so no test meets an empty
        // source or session.
        if (!MariaDbSource::IsAvailable())
            GTEST_SKIP() << MariaDbSource::kHowToStart;
        source = std::make_unique<MariaDbSource>(R"(
            CREATE TABLE "order lines" ("order" INT, line INT, note VARCHAR(20), PRIMARY KEY ("order", line));
            INSERT INTO "order lines" VALUES (1, 1, 'a\b'), (1, 2, 'c'))");
        session = source->Connect();
    }
};

// In its own mode the server would take "order" for a text, and every row would match.
TEST_F(MariaDb, TheSessionReadsStandardSqlWhateverTheUserSets)
{
    // Each statement would drop the quoting of names, the joining with || or the plain backslash,
    // so all three are tried after it.
    for (const char* sql : {"SET sql_mode = ''", "SET SESSION sql_mode = 'TRADITIONAL'"}) {
        Execute(sql);
        EXPECT_EQ(Text(*Open(R"(select "note" || '!' from "order lines" where "line" = 1)")), "a\\b!") << sql;
        EXPECT_EQ(Text(*Open(R"(select note from "order lines" where note = 'a\b')")), "a\\b") << sql;
    }
    const auto rows = Edit(R"(select * from "order lines" order by "line" desc)");
    // Rows count from 0 and columns from 1: this changes line, part of the primary key, from 2 to
    // 3 in the first row shown.
    EXPECT_EQ(Set(*rows, 0, 2, Int(3)), S_OK) << Errors();
    EXPECT_EQ(Text(*rows), "1|3|c\n1|1|a\\b");
}

TEST_F(MariaDb, OnlyAKeyThatCoversEveryRowMakesATableWritable)
{
    // UNIQUE (c) does not count because c may be null, but UNIQUE (b, a) does. In the last case a
    // may be null, and b(3) compares just the first three characters, so neither key tells all
    // rows apart.
    const std::pair<const char*, bool> cases[] = {
        {"(a INT NOT NULL, b VARCHAR(10) NOT NULL, c INT, UNIQUE (c), UNIQUE (b, a))", true},
        {"(a INT NOT NULL, b INT NOT NULL, UNIQUE (a, b), PRIMARY KEY (b))", true},
        {"(a INT, b TEXT NOT NULL, UNIQUE (a), UNIQUE (b(3)))", false},
    };
    for (const auto& [columns, writable] : cases) {
        source->Run(std::string("DROP TABLE IF EXISTS t; CREATE TABLE t ") + columns +
                    "; INSERT INTO t (a, b) VALUES (1, 2)");
        const auto rows = Open("select a, b from t");
        EXPECT_EQ(std::dynamic_pointer_cast<IRowsetChange>(rows) != nullptr, writable) << columns;
        if (const auto change = std::dynamic_pointer_cast<IRowsetChange>(rows)) {
            EXPECT_EQ(Set(*change, 0, 2, u"3"), S_OK) << Errors();
            Execute("COMMIT WORK");
            EXPECT_EQ(source->Run("SELECT a, b FROM t"), "1|3") << columns;
        }
    }
}

// Its driver, asked for texts in UTF-16, gives a length two bytes short for each 'Ú', while it hands the whole text
// over. Read so, a value is a failure, never a shorter text: whether rows are read one at a time or many to a call.
TEST_F(MariaDb, ATextThatTheDriverCountsShortIsRefused)
{
    // Overriding this one answer makes the connection read in blocks, so both ways of reading run
    // against the same driver.
    class ReadingInBlocks final : public OdbcConnection {
    public:
        using OdbcConnection::OdbcConnection;
        bool ReadsAgainInBlocks() const override { return true; }
    };
    for (const bool inBlocks : {false, true}) {
        OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
        // ODBC wants the version set before a connection handle is allocated from the environment.
        SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, OdbcNumber(SQL_OV_ODBC3), 0);
        OdbcHandle connection(SQL_HANDLE_DBC, environment.Get());
        const DataLink link = source->Link();
        const CString settings =
            link.Get(kLinkExtendedProperties) + u";UID=" + link.Get(kLinkUserId) + u";PWD=" + link.Get(kLinkPassword);
        // The login is made by hand, not through ConnectDataLink, so that the test can choose the
        // connection class that takes over the handles.
        ASSERT_TRUE(SQL_SUCCEEDED(SQLDriverConnectW(connection.Get(), nullptr, OdbcText(settings), SQL_NTS, nullptr, 0,
                                                    nullptr, SQL_DRIVER_NOPROMPT)));
        OdbcLogin login{std::move(environment), std::move(connection), {}};
        const std::unique_ptr<OdbcConnection> plain = inBlocks
                                                          ? std::make_unique<ReadingInBlocks>(std::move(login), false)
                                                          : std::make_unique<OdbcConnection>(std::move(login), false);
        const auto statement = plain->Prepare(u"SELECT 'Último Pau-De-Arara', 'ÀÉÑ'");
        std::vector<DbRow> rows;
        try {
            // Run must throw before it hands over a row; getting past this call is the failure,
            // reported with the text that was read.
            statement->Run({}, [&rows](DbRow& row) { rows.push_back(row); });
            ADD_FAILURE() << "read as " << ToUtf8(QorValueText(rows.at(0).at(0))) << ", in blocks: " << inBlocks;
        } catch (const DbError& error) {
            EXPECT_EQ(error.records.at(0).description, kMiscountedText) << inBlocks;
        }
        EXPECT_TRUE(rows.empty()) << inBlocks;
    }
}

// Each goes to the server as it was typed, whichever characters the driver string would take for its own.
TEST_F(MariaDb, AnyUserNameThatTheServerTakesLogsIn)
{
    // Semicolons and braces separate and enclose values in a driver string, so an unquoted name
    // would be cut short or changed.
    for (const std::string user : {";semi;colon", "{braced}", "a}b{", "semi;{both};"}) {
        source->Run("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'pw'; GRANT SELECT ON `" +
                    static_cast<ServerSource&>(*source).Name() + "`.* TO '" + user + "'@'127.0.0.1'");
        DataLink link = source->Link();
        link.Set(kLinkUserId, FromUtf8(user));
        link.Set(kLinkPassword, u"pw");
        ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << user << ": " << Errors();
        // current_user() gives user@host; the part before the first @ is the name, as none of
        // these names holds one.
        EXPECT_EQ(Text(*Open("select substring_index(current_user(), '@', 1)")), user);
    }
}

} // namespace
