#include "provider_fixture.h"

using testing::HasSubstr;

namespace {

class MariaDb : public ProviderFixture {
protected:
    void SetUp() override
    {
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
    for (const char* sql : {"SET sql_mode = ''", "SET SESSION sql_mode = 'TRADITIONAL'"}) {
        Execute(sql);
        EXPECT_EQ(Text(*Open(R"(select "note" || '!' from "order lines" where "line" = 1)")), "a\\b!") << sql;
        EXPECT_EQ(Text(*Open(R"(select note from "order lines" where note = 'a\b')")), "a\\b") << sql;
    }
    const auto rows = Edit(R"(select * from "order lines" order by "line" desc)");
    EXPECT_EQ(Set(*rows, 0, 2, Int(3)), S_OK) << Errors();
    EXPECT_EQ(Text(*rows), "1|3|c\n1|1|a\\b");
}

TEST_F(MariaDb, OnlyAKeyThatCoversEveryRowMakesATableWritable)
{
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

// Each goes to the server as it was typed, whichever characters the driver string would take for its own.
TEST_F(MariaDb, AnyUserNameThatTheServerTakesLogsIn)
{
    for (const std::string user : {";semi;colon", "{braced}", "a}b{", "semi;{both};"}) {
        source->Run("CREATE USER '" + user + "'@'127.0.0.1' IDENTIFIED BY 'pw'; GRANT SELECT ON `" +
                    static_cast<ServerSource&>(*source).Name() + "`.* TO '" + user + "'@'127.0.0.1'");
        DataLink link = source->Link();
        link.Set(kLinkUserId, FromUtf8(user));
        link.Set(kLinkPassword, u"pw");
        ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << user << ": " << Errors();
        EXPECT_EQ(Text(*Open("select substring_index(current_user(), '@', 1)")), user);
    }
}

} // namespace
