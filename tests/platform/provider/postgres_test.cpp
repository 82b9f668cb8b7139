/*
 * Runs the provider against a live PostgreSQL server: schemas, scans, writable tables, logins,
 * refused settings and a lost connection. SetUp creates two schemas with like-named tables and
 * opens a session, which the tests use through the fixture's helpers. Statements given to the
 * source run outside that session, so they see its changes once these are committed. Tests that
 * log in anew pass the same session to ConnectDataLink, and later queries go to the new login.
 */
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
        // The two tables differ in their first text, so a result shows which schema was read.
        // "Name" and name are separate columns, because PostgreSQL folds unquoted names to lower
        // case. INCLUDING ALL copies the primary key too.
        source = std::make_unique<PostgresSource>(R"(
            CREATE SCHEMA north; CREATE SCHEMA "South";
            CREATE TABLE north."Parts" (id INT PRIMARY KEY, "Name" TEXT, name TEXT);
            CREATE TABLE "South"."Parts" (LIKE north."Parts" INCLUDING ALL);
            INSERT INTO north."Parts" VALUES (1, 'bolt', '-'); INSERT INTO "South"."Parts" VALUES (1, 'nut', '-'))");
        session = source->Connect();
    }

    // The cast holds because SetUp stores a PostgresSource and nothing else here replaces it.
    PostgresSource& Server() { return static_cast<PostgresSource&>(*source); }
};

TEST_F(Postgres, EachSchemaHasItsOwnTables)
{
    const std::string catalog = Server().Name();
    EXPECT_TRUE(session->GetCapabilities().catalogs && session->GetCapabilities().schemas);
    EXPECT_EQ(Listing(DBSCHEMA_CATALOGS), catalog);
    // South comes last, so the order is not by bytes, where a capital S would stand before the
    // small letters.
    EXPECT_EQ(Listing(DBSCHEMA_SCHEMATA), catalog + "|north\n" + catalog + "|public\n" + catalog + "|South");
    EXPECT_EQ(Listing(DBSCHEMA_TABLES), catalog + "|north|Parts|TABLE\n" + catalog + "|South|Parts|TABLE");
    EXPECT_EQ(Try("SET CATALOG '" + catalog + "'"), S_OK);
    EXPECT_TRUE(Failed(Try("SET CATALOG 'other'")));

    Execute("SET SCHEMA 'north'");
    const auto north = Edit(R"(select "Name", NAME from "Parts")");
    EXPECT_EQ(Set(*north, 0, 2, u"+"), S_OK);
    // The rowset was opened while north was the schema, and its later write must still go there,
    // not to the table of the same name in South.
    Execute("SET SCHEMA 'South'");
    EXPECT_EQ(Set(*north, 0, 1, u"screw"), S_OK);
    EXPECT_EQ(Text(*north), "screw|+");
    Execute("ROLLBACK WORK");
    EXPECT_EQ(Text(*Open(R"(select "Name" from "Parts")")), "nut");

    std::shared_ptr<IRowset> byName;
    // A full name is found whatever schema is set, and the rollback has brought bolt back.
    ASSERT_EQ(session->OpenRowset({FromUtf8(catalog), u"north", u"Parts"}, {}, byName), S_OK);
    EXPECT_EQ(Text(*byName), "1|bolt|-");
    Execute("SET SCHEMA ''");
    EXPECT_EQ(Try(R"(select * from "Parts")"), DB_E_NOTABLE);
    // The pattern matches sessions idle in a transaction: reading must not leave one open, as it
    // would hold locks and old row versions on the server.
    EXPECT_EQ(source->Run(
                  "SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() AND state LIKE 'idle in%'"),
              "0");
}

// A scan reads the rows as the server sends them, where it can be sure of giving what reading them through ODBC gives.
TEST_F(Postgres, AScanGivesWhatReadingThroughOdbcGivesOfEveryType)
{
    constexpr int kRows = 3000;    // far more pages than a scan reads before it streams, at row 2000
    constexpr int kOddFrom = 2500; // values that ODBC's driver writes otherwise than the server come after this row
    // plain and odd are lists of SQL values; where odd is given, it takes over from plain after
    // row kOddFrom.
    struct Kind {
        const char* type;
        const char* plain;
        const char* odd = nullptr;
    };
    const Kind kinds[] = {
        {"bool", "true, false"},
        {"int2", "-32768, 32767, 0"},
        {"int8", "-9223372036854775808, 9223372036854775807"},
        {"float4", "0.1, '-0', 'NaN', 'Infinity', 3.4e38, 1e-45"},
        {"float8", "0.1, 1 / 3.0, 1e300, 'NaN', '-Infinity', 5e-324"},
        {"numeric", "10.00, -0.5, 'NaN', 123456789012345678901234567890.123456789"},
        {"numeric(10,2)", "10, 5.9"},
        {"text", R"('a', '', E'line\nbreak\r\n\ttab', 'back\slash ''quote"', '🌳ß', repeat('x', 5000))"},
        {"char(5)", "'ab', ''"},
        {"varchar(10)", "'ab ', ''"},
        {"bytea", R"('\x', '\x00ff10', decode(repeat('ab', 3000), 'hex'))"},
        {"date", "'2024-02-29', '0001-01-01'", "'infinity', '0044-03-15 BC', '12345-01-01'"},
        {"time", "'00:00', '23:59:59.999999', '24:00:00', '12:00:00.5'"},
        {"timestamp", "'2024-02-29 13:45', '2000-01-01 00:00:00.000001'", "'-infinity', '0044-03-15 12:00 BC'"},
        {"timestamptz", "'2024-01-01 12:00+02'"},
        {"uuid", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'"},
        {"interval", "'1 day 02:00'"},
        {"money", "12.5"},
    };
    // Builds an SQL expression that picks an example by row number i. For column 1 with two
    // examples, row 14 gives 14 * 7 + 14 / 13 * 1 = 99, and 99 % 2 = 1, so the second is taken.
    // The factor column lets columns of equally many examples fall out of step.
    const auto oneOf = [](const std::string& type, const std::string& examples, int column) {
        const std::string array = "(ARRAY[" + examples + "]::" + type + "[])";
        return array + "[1 + (i * 7 + i / 13 * " + std::to_string(column) + ") % cardinality(" + array + ")]";
    };
    std::string columns;
    std::string values;
    std::vector<std::string> plain; // the columns of the types that ODBC's driver can give as the server writes them
    int column = 0;
    for (const Kind& kind : kinds) {
        const std::string name = "c" + std::to_string(++column);
        columns += ", " + name + " " + kind.type;
        // The test for null comes first, so every eleventh row is null among the odd values as
        // well.
        values += ", CASE WHEN i % 11 = 0 THEN NULL" +
                  (kind.odd ? " WHEN i > " + std::to_string(kOddFrom) + " THEN " + oneOf(kind.type, kind.odd, column)
                            : std::string()) +
                  " ELSE " + oneOf(kind.type, kind.plain, column) + " END";
        // The first 14 kinds, up to timestamp; a kind inserted above shifts this limit and the
        // names c5, c12 and c14 used below.
        if (column <= 14)
            plain.push_back(name);
    }
    source->Run("CREATE TABLE north.kinds (k INT PRIMARY KEY" + columns + "); INSERT INTO north.kinds SELECT i" +
                values + " FROM generate_series(1, " + std::to_string(kRows) + ") i");
    // Counts the client sessions on this database except the one that asks.
    const auto sessions = [this] {
        return source->Run("SELECT count(*) FROM pg_stat_activity WHERE datname = current_database() "
                           "AND backend_type = 'client backend' AND pid <> pg_backend_pid()");
    };
    // Scanning is switched off again, so the rowset is left as it was found.
    const auto scanned = [](IRowsetLocate& rows) {
        rows.SetScanning(true);
        std::string text = Text(rows);
        rows.SetScanning(false);
        return text;
    };

    // In the settings that the session was given: a schema, and fewer digits of floating-point numbers.
    Execute("SET search_path = north");
    // With 0 extra digits a float8 is written with 15 significant ones, so 1 / 3.0 reads
    // 0.333333333333333.
    Execute("SET extra_float_digits = 0");
    // PostgreSQL undoes a SET when its transaction rolls back; the commit makes both settings last
    // for the session.
    Execute("COMMIT WORK");
    EXPECT_EQ(sessions(), "1");
    // Each kind of value that the driver writes otherwise ends the stream, the dates before the times.
    const auto plainBut = [&plain](const std::string& left) {
        // Each name brings its own leading comma, so the list can follow k directly, even when one
        // name is left out.
        std::string list;
        for (const std::string& name : plain)
            list += name == left ? "" : ", " + name;
        return list;
    };
    // Without c14 the odd dates are what the scan meets after row 2500; without c12 it is the odd
    // timestamps. The third query repeats c3 often, so k settles the order, without which two
    // readings could differ rightly.
    std::vector<std::string> queries = {"select k" + plainBut("c14") + " from kinds order by k",
                                        "select k" + plainBut("c12") + " from kinds order by k",
                                        "select * from kinds order by c3, k desc"};
    for (int other = 15; other <= column; ++other) // and the types whose values the driver writes otherwise
        queries.push_back("select k, c" + std::to_string(other) + " from kinds order by k");
    for (const std::string& query : queries) {
        // The same rowset is read twice, first in the ordinary way, which sets what the scan must
        // give.
        const auto rows = Open(query);
        const std::string expected = Text(*rows);
        // Looks for the column by name, so the query with * is passed over although it returns c5
        // too.
        if (query.find("c5") != std::string::npos) {
            EXPECT_THAT(expected, HasSubstr("|0.333333333333333|")) << query;
        }
        EXPECT_EQ(scanned(*rows), expected) << query;
    }
    EXPECT_EQ(sessions(), "2"); // the second reads what the first sees

    // Where another session would see other rows.
    Execute("CREATE TEMPORARY TABLE kinds AS SELECT * FROM north.kinds WHERE k % 2 = 0");
    Execute("COMMIT WORK");
    // The unqualified name now finds the temporary table, which hides north.kinds and exists for
    // this session alone. It holds even keys, so a row starting with 1 would show that another
    // session had read the permanent table.
    const auto temporary = Open("select k" + plainBut({}) + " from kinds order by k");
    const std::string expected = Text(*temporary);
    EXPECT_THAT(expected, Not(HasSubstr("\n1|")));
    EXPECT_EQ(scanned(*temporary), expected);
}

TEST_F(Postgres, OnlyAKeyThatCoversEveryRowMakesATableWritable)
{
    // The writable tables have keys that the server fills in, among them a time, a REAL and an
    // identity column that takes no value from outside. JSON has no equality operator, so that
    // column cannot help to find a row. Of the others, one has no key, one allows many nulls, and
    // the last has an index that leaves out rows with a up to 5.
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
        // The assertion ends the test on a mismatch, so a null here belongs to a table that was
        // meant to be read-only.
        ASSERT_EQ(rows != nullptr, writable) << definition;
        if (!rows)
            continue;
        // No value is given for b, so the new row's key is made by the server, and the next line
        // can change the row only if that key was learned.
        EXPECT_EQ(Insert(*rows, {Int(2), {}}), S_OK) << Errors();
        EXPECT_EQ(Set(*rows, 1, 1, Int(3)), S_OK) << Errors();
        EXPECT_THAT(Text(*rows), testing::MatchesRegex("1\\|.*\n3\\|.*")) << definition;
        Execute("COMMIT WORK");
    }
}

TEST_F(Postgres, AFailedLoginGivesItsRealReason)
{
    // Changes one setting of a link that otherwise works, so the error can come from that setting
    // alone.
    const auto failure = [this](CStringView key, CStringView value, HRESULT expected) {
        DataLink link = source->Link();
        link.Set(key, value);
        EXPECT_EQ(ConnectDataLink(link, {}, session), expected);
        return Errors();
    };
    // The message must name the cause without repeating the password that was tried.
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
    // Besides the marks of a driver string, the password holds + and %41, which decoding as in a
    // URL would turn into a space and an A.
    source->Run("CREATE USER " + user + " PASSWORD 'a;b}=+%41 \"ä{'");
    DataLink link = source->Link();
    link.Set(kLinkUserId, FromUtf8(user));
    link.Set(kLinkPassword, u"a;b}=+%41 \"ä{");
    ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK) << Errors();
    // The refusal comes from the server after login: this user was granted nothing on north.
    EXPECT_EQ(Try(R"(select * from north."Parts")"), DB_SEC_E_PERMISSIONDENIED);
}

TEST_F(Postgres, AnyUserNameThatTheServerTakesLogsIn)
{
    const std::string prefix = Server().Name();
    // The second text is added to the driver string. The last case sets a libpq option there,
    // which must survive alongside a user name with a semicolon.
    const std::pair<std::string, CStringView> cases[] = {
        {";semi;colon", u""}, {"{braced}", u""}, {"a}b{", u""},
        {"q'uo\\te;", u""},   {" spaced ", u""}, {";options", u";pqopt={application_name=plan}"},
    };
    for (const auto& [name, extra] : cases) {
        const std::string user = prefix + name;
        std::string quoted = user;
        // A quote inside a quoted SQL name is written twice, as a"b becomes a""b. Stepping by 2
        // passes the pair; a smaller step would find the same quote again and not end.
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
    // The session is still the one of the last case, so its option can be read back.
    EXPECT_EQ(Text(*Open("select current_setting('application_name')", {})), "plan");

    DataLink link = source->Link();
    link.Set(kLinkUserId, u"");
    link.Set(kLinkPassword, u"pw");
    // Here the user name comes from UID in the driver string, in braces because of its semicolons,
    // while the password still comes from the link.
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
    // 1001 characters are refused up front, while 1000 in the next check get as far as the driver
    // manager, which then fails to load such a driver.
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver={" + CString(1001, u'x') + u"}"),
                AllOf(HasSubstr("HY090"), HasSubstr("driver is too long")));
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver=" + CString(1000, u'x')), HasSubstr("Can't open lib"));
    EXPECT_THAT(attempt(kLinkUserId, CString(32767, u'u')), AllOf(HasSubstr("HY090"), HasSubstr("32767")));
    // 16,500 letters é are fewer than 32,767 characters but 33,000 bytes in UTF-8.
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + u";Comment=" + CString(16500, u'é')),
                HasSubstr("too long for ODBC"));
    // A long name below the limit must reach the server, which is what turns it down.
    EXPECT_THAT(attempt(kLinkUserId, CString(32000, u'u')), HasSubstr("authentication failed"));

    // The driver manager stops at a NUL, reads "Driverؽ" as "Driver=", and sizes its copy for a driver without
    // Unicode too short.
    const CString ansi = ReplaceAll(driverString, u"Unicode", u"ANSI");
    // The length 15 is given so that the text runs on past its NUL instead of ending there.
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + CString(u";a=\0;Driver={x}", 15)), HasSubstr("NUL"));
    // The low byte of U+063D is 3D, the equals sign, so narrowing the character to one byte turns
    // it into the end of "Driver=".
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver\u063D;" + driverString), HasSubstr("only ASCII"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, u"Driver=;Server=127.0.0.1"), HasSubstr("Name the ODBC driver"));
    EXPECT_THAT(attempt(kLinkExtendedProperties, ansi + u";Comment=\u00E9"), HasSubstr("Use its Unicode version"));
    // The ANSI driver is named in a second Driver item, so looking at the first alone would miss
    // it.
    EXPECT_THAT(attempt(kLinkExtendedProperties, driverString + u";Driver={PostgreSQL ANSI};Comment=\u00E9"),
                HasSubstr("Use its Unicode version"));
    // U+0341 has the low byte 41, an A, so a narrowed name would read ANSI after a check for that
    // word had let it pass.
    EXPECT_THAT(attempt(kLinkExtendedProperties, ReplaceAll(ansi, u"ANSI", u"\u0341NSI") + u";Comment=\u00E9"),
                HasSubstr("names of drivers and data sources"));
    DataLink link = source->Link();
    link.Set(kLinkExtendedProperties, ansi);
    // The ANSI driver itself is accepted as long as the settings are ASCII.
    EXPECT_EQ(ConnectDataLink(link, {}, session), S_OK) << Errors();
}

TEST_F(Postgres, ALostConnectionIsNoticed)
{
    // Committed, so this row outlives the lost connection, unlike the change to row 1 below.
    Execute(R"(INSERT INTO north."Parts" VALUES (2, 'nut', '-'))");
    Execute("COMMIT WORK");
    const auto rows = Edit(R"(select * from north."Parts" order by id)");
    ASSERT_EQ(Set(*rows, 0, 2, u"screw"), S_OK);
    // Rows read since the write are not read again: what the view shows stays at hand without the server.
    for (int pass = 0; pass < 2; ++pass) {
        EXPECT_EQ(Text(*rows, RowAt(*rows, 0)), "1|screw|-");
        EXPECT_EQ(Text(*rows, RowAt(*rows, 1)), "2|nut|-");
        // Dropped between the passes: the first reads with the server there, the second must show
        // the same without it.
        if (pass == 0)
            Server().DropConnections();
    }

    // The commit is the first call to need the server again. The open change died with the
    // connection, so this must fail and not pass for success on a new one.
    EXPECT_TRUE(Failed(Try("COMMIT WORK")));
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_FALSE(session->InTransaction());
    // The session has connected again, and its rows are the table's as it is now.
    EXPECT_TRUE(session->IsConnected());
    // The same rowset goes on working after the new login: screw is gone, and an edit can be made
    // and committed.
    EXPECT_EQ(Text(*rows, RowAt(*rows, 0)), "1|bolt|-");
    EXPECT_EQ(Set(*rows, 0, 2, u"nail"), S_OK);
    Execute("COMMIT WORK");
    EXPECT_EQ(Text(*Open(R"(select "Name" from north."Parts" order by id)")), "nail\nnut");
}

} // namespace
