#include "provider_fixture.h"

using testing::HasSubstr;
using testing::Not;

namespace {

class Postgres : public ProviderFixture {
protected:
    void SetUp() override
    {
        if (!PostgresSource::IsAvailable())
            GTEST_SKIP() << PostgresSource::kHowToStart;
        source = std::make_unique<PostgresSource>(R"(
            CREATE SCHEMA north; CREATE SCHEMA "South";
            CREATE TABLE north."Parts" (id INT PRIMARY KEY, "Name" TEXT, name TEXT);
            CREATE TABLE "South"."Parts" (LIKE north."Parts" INCLUDING ALL);
            INSERT INTO north."Parts" VALUES (1, 'bolt', '-'); INSERT INTO "South"."Parts" VALUES (1, 'nut', '-'))");
        session = source->Connect();
    }

    PostgresSource& Server() { return static_cast<PostgresSource&>(*source); }
};

TEST_F(Postgres, EachSchemaHasItsOwnTables)
{
    const std::string catalog = Server().Name();
    EXPECT_TRUE(session->GetCapabilities().catalogs && session->GetCapabilities().schemas);
    EXPECT_EQ(Listing(DBSCHEMA_CATALOGS), catalog);
    EXPECT_EQ(Listing(DBSCHEMA_SCHEMATA), catalog + "|north\n" + catalog + "|public\n" + catalog + "|South");
    EXPECT_EQ(Listing(DBSCHEMA_TABLES), catalog + "|north|Parts|TABLE\n" + catalog + "|South|Parts|TABLE");
    EXPECT_EQ(Try("SET CATALOG '" + catalog + "'"), S_OK);
    EXPECT_TRUE(Failed(Try("SET CATALOG 'other'")));

    Execute("SET SCHEMA 'north'");
    const auto north = Edit(R"(select "Name", NAME from "Parts")");
    EXPECT_EQ(Set(*north, 0, 2, u"+"), S_OK);
    Execute("SET SCHEMA 'South'");
    EXPECT_EQ(Set(*north, 0, 1, u"screw"), S_OK);
    EXPECT_EQ(Text(*north), "screw|+");
    Execute("ROLLBACK WORK");
    EXPECT_EQ(Text(*Open(R"(select "Name" from "Parts")")), "nut");

    std::shared_ptr<IRowset> byName;
    ASSERT_EQ(session->OpenRowset({FromUtf8(catalog), u"north", u"Parts"}, {}, byName), S_OK);
    EXPECT_EQ(Text(*byName), "1|bolt|-");
    Execute("SET SCHEMA ''");
    EXPECT_EQ(Try(R"(select * from "Parts")"), DB_E_NOTABLE);
    EXPECT_EQ(source->Run(
                  "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND state LIKE 'idle in%'"),
              "0");
}

TEST_F(Postgres, OnlyAKeyThatCoversEveryRowMakesATableWritable)
{
    const std::pair<const char*, bool> cases[] = {
        {"(a INT NOT NULL, b UUID NOT NULL DEFAULT gen_random_uuid() UNIQUE)", true},
        {"(a INT, b TIMESTAMPTZ DEFAULT clock_timestamp(), c REAL DEFAULT 0.1, PRIMARY KEY (b, c))", true},
        {"(a INT, b INT GENERATED ALWAYS AS IDENTITY PRIMARY KEY, c JSON, d INT[], e MONEY DEFAULT 1)", true},
        {"(a INT)", false},
        {"(a INT UNIQUE)", false},
        {"(a INT NOT NULL); CREATE UNIQUE INDEX ON t (a) WHERE a > 5", false},
    };
    for (const auto& [definition, writable] : cases) {
        source->Run(std::string("DROP TABLE IF EXISTS t; CREATE TABLE t ") + definition +
                    "; INSERT INTO t (a) VALUES (1)");
        const auto rows = std::dynamic_pointer_cast<IRowsetChange>(Open("select * from t"));
        ASSERT_EQ(rows != nullptr, writable) << definition;
        if (!rows)
            continue;
        EXPECT_EQ(Insert(*rows, {Int(2), {}}), S_OK) << Errors();
        EXPECT_EQ(Set(*rows, 1, 1, Int(3)), S_OK) << Errors();
        EXPECT_THAT(Text(*rows), testing::MatchesRegex("1\\|.*\n3\\|.*")) << definition;
        Execute("COMMIT WORK");
    }
}

TEST_F(Postgres, AFailedLoginGivesItsRealReason)
{
    const auto failure = [this](CStringView key, CStringView value, HRESULT expected) {
        DataLink link = source->Link();
        link.Set(key, value);
        EXPECT_EQ(ConnectDataLink(link, {}, session), expected);
        return Errors();
    };
    EXPECT_THAT(failure(kLinkPassword, u"sesame", DB_SEC_E_AUTH_FAILED),
                AllOf(HasSubstr("authentication"), Not(HasSubstr("sesame"))));
    EXPECT_THAT(failure(kLinkPassword, u"", DB_SEC_E_AUTH_FAILED), HasSubstr("no password"));
    EXPECT_THAT(failure(kLinkExtendedProperties, u"Driver={Nobody's}", E_FAIL), HasSubstr("Nobody's"));
    EXPECT_THAT(
        failure(kLinkExtendedProperties, u"Driver={PostgreSQL Unicode};Server=127.0.0.1;Port=1;Database=a", E_FAIL),
        HasSubstr("refused"));
}

TEST_F(Postgres, APasswordMayHoldAnyCharacter)
{
    const std::string user = Server().Name() + "_user";
    source->Run("CREATE USER " + user + " PASSWORD 'a;b}=+%41 \"ä{'");
    DataLink link = source->Link();
    link.Set(kLinkUserId, FromUtf8(user));
    link.Set(kLinkPassword, u"a;b}=+%41 \"ä{");
    ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << Errors();
    EXPECT_EQ(Try(R"(select * from north."Parts")"), DB_SEC_E_PERMISSIONDENIED);
}

TEST_F(Postgres, AnyUserNameThatTheServerTakesLogsIn)
{
    const std::string prefix = Server().Name();
    const std::pair<std::string, CStringView> cases[] = {
        {";semi;colon", u""}, {"{braced}", u""}, {"a}b{", u""},
        {"q'uo\\te;", u""},   {" spaced ", u""}, {";options", u";pqopt={application_name=plan}"},
    };
    for (const auto& [name, extra] : cases) {
        const std::string user = prefix + name;
        std::string quoted = user;
        for (std::size_t at = 0; (at = quoted.find('"', at)) != std::string::npos; at += 2)
            quoted.insert(at, 1, '"');
        source->Run("CREATE USER \"" + quoted + "\" PASSWORD 'pw'; GRANT USAGE ON SCHEMA north TO \"" + quoted + "\"");
        DataLink link = source->Link();
        link.Set(kLinkUserId, FromUtf8(user));
        link.Set(kLinkPassword, u"pw");
        link.Set(kLinkExtendedProperties, link.Get(kLinkExtendedProperties) + CString(extra));
        ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << user << ": " << Errors();
        EXPECT_EQ(Text(*Open("select current_user", {})), user);
    }
    EXPECT_EQ(Text(*Open("select current_setting('application_name')", {})), "plan");

    DataLink link = source->Link();
    link.Set(kLinkUserId, u"");
    link.Set(kLinkPassword, u"pw");
    link.Set(kLinkExtendedProperties,
             link.Get(kLinkExtendedProperties) + u";UID={" + FromUtf8(prefix) + u";semi;colon}");
    ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << Errors();
    EXPECT_EQ(Text(*Open("select current_user", {})), prefix + ";semi;colon");
}

// Beyond these the driver manager or the driver crashes.
TEST_F(Postgres, SettingsThatOdbcCannotTakeAreRefusedBeforeItSeesThem)
{
    const auto attempt = [this](CStringView key, const CString& value) {
        DataLink link = source->Link();
        link.Set(key, value);
        EXPECT_TRUE(Failed(ConnectDataLink(link, {}, session)));
        return Errors();
    };
    const CString driverString = source->Link().Get(kLinkExtendedProperties);
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver={" + CString(1001, u'x') + u"}"),
                AllOf(HasSubstr("HY090"), HasSubstr("driver is too long")));
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver=" + CString(1000, u'x')), HasSubstr("Can't open lib"));
    EXPECT_THAT(attempt(kLinkUserId, CString(32767, u'u')), AllOf(HasSubstr("HY090"), HasSubstr("32767")));
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + u";Comment=" + CString(16500, u'é')),
                HasSubstr("too long for ODBC"));
    EXPECT_THAT(attempt(kLinkUserId, CString(32000, u'u')), HasSubstr("authentication failed"));

    // The driver manager stops at a NUL, reads "Driverؽ" as "Driver=", and sizes its copy for a driver without
    // Unicode too short.
    const CString ansi = ReplaceAll(driverString, u"Unicode", u"ANSI");
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + CString(u";a=\0;Driver={x}", 15)), HasSubstr("NUL"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver\u063D;" + driverString), HasSubstr("only ASCII"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver=;Server=127.0.0.1"), HasSubstr("Name the ODBC driver"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, ansi + u";Comment=\u00E9"), HasSubstr("Use its Unicode version"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + u";Driver={PostgreSQL ANSI};Comment=\u00E9"),
                HasSubstr("Use its Unicode version"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, ReplaceAll(ansi, u"ANSI", u"\u0341NSI") + u";Comment=\u00E9"),
                HasSubstr("names of drivers and data sources"));
    DataLink link = source->Link();
    link.Set(kLinkExtendedProperties, ansi);
    EXPECT_EQ(ConnectDataLink(link, {}, session), S_OK) << Errors();
}

TEST_F(Postgres, ALostConnectionIsNoticed)
{
    Execute(R"(INSERT INTO north."Parts" VALUES (2, 'nut', '-'))");
    Execute("COMMIT WORK");
    const auto rows = Edit(R"(select * from north."Parts" order by id)");
    ASSERT_EQ(Set(*rows, 0, 2, u"screw"), S_OK);
    // Rows read since the write are not read again: what the view shows stays at hand without the server.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Text(*rows, RowAt(*rows, 0)), "1|screw|-");
        EXPECT_EQ(Text(*rows, RowAt(*rows, 1)), "2|nut|-");
        if (pass == 0)
            Server().DropConnections();
    }

    EXPECT_TRUE(Failed(Try("COMMIT WORK")));
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_FALSE(session->IsConnected());
    EXPECT_FALSE(session->InTransaction());
    EXPECT_TRUE(Failed(Set(*rows, 0, 2, u"nail")));

    session = source->Connect();
    EXPECT_EQ(Text(*Open(R"(select "Name" from north."Parts" order by id)")), "bolt\nnut");
}

} // namespace
