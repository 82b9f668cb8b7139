/*
 * Checks the SQLite provider on small databases: which files it opens, how it shows values that do
 * not suit their declared types, which row it writes, how it compares dates, and what it reports
 * about transactions and tables. Most tests call Make for a fresh database and then work through
 * the fixture's session. `source->Run` goes past that session, to change the database or to have a
 * second opinion on its contents.
 */
#include "provider_fixture.h"

using testing::HasSubstr;

namespace {

class Sqlite : public ProviderFixture {
protected:
    // Replaces the source and its session together, so a test may call it again for another
    // database, as the loop over table definitions does.
    void Make(const std::string& sql)
    {
        source = std::make_unique<SqliteSource>(sql);
        session = source->Connect();
    }
};

TEST_F(Sqlite, OnlyAnExistingDatabaseIsOpened)
{
    const TempFolder folder;
    folder.Write("notes.txt", "This is a text, though long enough to be taken for the header of a database.");
    // The folder is passed along with the settings, and the bare file names below are looked up in
    // it.
    const auto connect = [&](const CString& settings) {
        return ConnectDataLink(*DataLink::Parse(settings), folder.Path(), session);
    };
    // SQLite by itself would create the missing file, and would open a temporary database for the
    // empty name and for ":memory:"; the provider must refuse all of these.
    for (const CString file : {u"parc.db", u"", u":memory:", u"notes.txt"}) {
        EXPECT_TRUE(Failed(connect(u"Provider=SQLite;Data Source=" + file)));
        EXPECT_THAT(Errors(), HasSubstr(ToUtf8(file) + ": "));
    }
    // The refused attempt must not leave a new file behind.
    EXPECT_FALSE(std::filesystem::exists(folder / "parc.db"));
    EXPECT_TRUE(Failed(connect(u"Provider=Cards;Data Source=park.db")));
    EXPECT_THAT(Errors(), HasSubstr("Cards"));

    std::filesystem::copy(SqliteSource().Path(), folder / "park.db");
    // Keywords, provider and file name differ in case from what is expected or stored, and must be
    // found even where the file system tells cases apart.
    EXPECT_EQ(connect(u"provider=sqlite;data source=Park.DB"), S_OK);
}

TEST_F(Sqlite, ValuesThatDoNotFitTheirColumnAreShownAsStored)
{
    // SQLite lets any of these columns hold any kind of value: VARCHAR(2) does not limit the
    // length, and 2024-02-30 is kept though there is no such day. The last column has no type, so
    // 5 stays a number and '5' a text.
    Make("CREATE TABLE t (n INT, d DATE, s VARCHAR(2), b BLOB, any);"
         "INSERT INTO t VALUES ('many', 20240101, 'longer', 'cafe', 5), (1.5, '2024-02-30', NULL, NULL, '5')");
    const auto rows = Open("select * from t");
    EXPECT_THAT(Values(*rows, 0),
                testing::ElementsAre(QorValue(u"many"), Int(20240101), QorValue(u"longer"), QorValue(u"cafe"), Int(5)));
    EXPECT_THAT(Values(*rows, 1),
                testing::ElementsAre(QorValue(1.5), QorValue(u"2024-02-30"), QorValue(), QorValue(), QorValue(u"5")));
}

TEST_F(Sqlite, ADecimalThatWouldBeRoundedIsRefused)
{
    // 9007199254740993 is 2^53 + 1, which a 64-bit integer holds exactly. With .25 added it could
    // only be kept as a double, which would lose digits, so that row is refused and the listing
    // still has one row.
    Make("CREATE TABLE t (amount NUMERIC)");
    const auto rows = Edit("select * from t");
    EXPECT_EQ(Insert(*rows, {u"9007199254740993"}), S_OK);
    EXPECT_TRUE(Failed(Insert(*rows, {u"9007199254740993.25"})));
    EXPECT_THAT(Errors(), HasSubstr("digits"));
    EXPECT_EQ(Text(*rows), "9007199254740993");
}

TEST_F(Sqlite, TheRightRowIsWrittenWhateverItsTableCallsItsColumns)
{
    // Both rows are equal, so only SQLite's hidden row number tells them apart. The second table
    // hides two names of that number behind its own columns. In the last two the primary key is
    // null in both rows, as SQLite allows for a key that is not the row number itself; INTEGER
    // PRIMARY KEY DESC is such a key.
    for (const char* columns :
         {"(a, b)", "(rowid, _rowid_)", "(a TEXT PRIMARY KEY, b)", "(a INTEGER PRIMARY KEY DESC, b)"}) {
        Make(std::string("CREATE TABLE t ") + columns + "; INSERT INTO t VALUES (NULL, 'x'), (NULL, 'x')");
        EXPECT_EQ(Set(*Edit("select * from t"), 1, 2, u"y"), S_OK) << columns;
        EXPECT_EQ(Text(*Open("select * from t")), "NULL|x\nNULL|y") << columns;
    }
}

TEST_F(Sqlite, AKeyMayChangeItsKind)
{
    // Without a row number the key is the row's only address, and this write changes it from a
    // number to a text. SQLite sorts texts after numbers, so finding "two" still between 1 and 3
    // shows that the rowset keeps its place for the row.
    Make("CREATE TABLE t (k PRIMARY KEY) WITHOUT ROWID; INSERT INTO t VALUES (1), (2), (3)");
    const auto rows = Edit("select * from t");
    EXPECT_EQ(Set(*rows, 1, 1, u"two"), S_OK);
    EXPECT_EQ(Text(*rows), "1\ntwo\n3");
}

// However a date is kept (with or without fractions of the second, with a 'T', a day alone, a number of days), a
// comparison with a date literal finds the rows whose value is that moment as sqlite3 reads dates; a value that is no
// date matches nothing.
TEST_F(Sqlite, ADateComparisonFindsTheMomentWhateverFormTheDateIsKeptIn)
{
    // Day number 2450268.5 is midnight of 1996-07-04, so row 3 goes with 10248 below. Rows 1 and 2
    // hold no date and appear in no result, not even for NOT BETWEEN or <>.
    Make("CREATE TABLE orders (id INT PRIMARY KEY, day DATETIME, at TIME); INSERT INTO orders VALUES "
         "(10248, '1996-07-04 00:00:00.000', '10:00:00.000'), (10249, '1996-07-05T00:00:00', '10:00'), "
         "(10250, '1996-07-08', NULL), (10251, '1996-07-08 00:00', NULL), (10252, '1996-07-09 12:30:00.5', NULL), "
         "(10253, '1996-07-10 00:00:00.000', NULL), (10254, '1996-07-11 00:00:00', NULL), (1, 'soon', 'noon'), "
         "(2, NULL, NULL), (3, 2450268.5, NULL)");
    // Comparing texts would fail here: '1996-07-10 00:00:00.000' sorts after '1996-07-10
    // 00:00:00', so the second case would lose 10253. In the case with substr, 10252 is cut back
    // to midnight of July 9 and is therefore not later than that day.
    const std::pair<const char*, const char*> cases[] = {
        {"day = TIMESTAMP '1996-07-04 00:00:00'", "3\n10248"},
        {"(day >= TIMESTAMP '1996-07-04 00:00:00' AND day <= TIMESTAMP '1996-07-10 00:00:00')",
         "3\n10248\n10249\n10250\n10251\n10252\n10253"},
        {"orders.\"day\" = DATE '1996-07-08'", "10250\n10251"},
        {"day BETWEEN DATE '1996-07-05' AND TIMESTAMP '1996-07-09 12:30:00.500'", "10249\n10250\n10251\n10252"},
        {"day NOT BETWEEN DATE '1996-07-05' AND DATE '1996-07-10'", "3\n10248\n10254"},
        {"day IN (DATE '1996-07-05', TIMESTAMP '1996-07-04 00:00:00', DATE '1996-07-11')", "3\n10248\n10249\n10254"},
        {"TIMESTAMP '1996-07-10 00:00:00' < day", "10254"},
        {"substr(day, 1, 10) || ' 00:00' > DATE '1996-07-09' AND id > 10000", "10253\n10254"},
        {"at = TIME '10:00:00'", "10248\n10249"},
        {"day <> TIMESTAMP '1996-07-04 00:00:00' AND day < DATE '1996-07-09'", "10249\n10250\n10251"},
    };
    for (const auto& [condition, ids] : cases) {
        const std::string sql = std::string("select id from orders where ") + condition + " order by id";
        EXPECT_EQ(Text(*Open(sql)), ids) << condition;
    }
    // As sqlite3 compares the moments.
    EXPECT_EQ(source->Run("SELECT id FROM orders WHERE julianday(day) >= julianday('1996-07-04') AND julianday(day) <= "
                          "julianday('1996-07-10') ORDER BY id"),
              "3\n10248\n10249\n10250\n10251\n10252\n10253");

    // A date literal that is a value, not a side of a comparison, is kept as its text.
    Execute("update orders set day = TIMESTAMP '1996-07-12 00:00:00', at = TIME '09:30:00' where id = 2 and "
            "day is null");
    Execute("insert into orders (id, day) select 4, DATE '1996-07-13'");
    EXPECT_EQ(Text(*Open("select day = TIMESTAMP '1996-07-12 00:00:00', typeof(day) from orders where id = 2")),
              "1|text");
    // The changes belong to the session's transaction; they are committed before Run looks at the
    // table from outside the session.
    Execute("COMMIT WORK");
    EXPECT_EQ(source->Run("SELECT day, at FROM orders WHERE id IN (2, 4) ORDER BY id"),
              "1996-07-12 00:00:00|09:30:00\n1996-07-13|NULL");
}

TEST_F(Sqlite, ALostTransactionIsReported)
{
    // With this clause SQLite itself ends the whole transaction on a duplicate, so the first
    // insert is lost too. The session must notice this and not go on as if its transaction were
    // open.
    Make("CREATE TABLE t (k UNIQUE ON CONFLICT ROLLBACK)");
    Execute("insert into t values (1)");
    EXPECT_EQ(Try("insert into t values (1)"), DB_E_INTEGRITYVIOLATION);
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_FALSE(session->InTransaction());
}

TEST_F(Sqlite, ListsFollowOtherProgramsAndMarkInternalTables)
{
    // AUTOINCREMENT makes SQLite add the table sqlite_sequence, which the listing must mark as
    // internal.
    Make("CREATE TABLE b (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    // Looks at b while it has one column, so that a remembered, outdated description would show
    // below.
    Prepare("select * from b");
    source->Run("CREATE VIEW A AS SELECT 1; ALTER TABLE b ADD x");
    // After the change b has the columns id and x, and naming it twice gives four.
    EXPECT_EQ(Prepare("select * from b, b c")->GetColumnInfo().size(), 4U);
    EXPECT_EQ(Listing(DBSCHEMA_TABLES), "NULL|NULL|A|VIEW\nNULL|NULL|b|TABLE\nNULL|NULL|sqlite_schema|SYSTEM TABLE\n"
                                        "NULL|NULL|sqlite_sequence|SYSTEM TABLE");
    EXPECT_EQ(Listing(DBSCHEMA_SCHEMATA), "");
    // SQLite refuses VACUUM inside a transaction, so success also shows that the statements above
    // left none open.
    EXPECT_EQ(Try("VACUUM"), S_OK);
}

} // namespace
