#include "provider_fixture.h"

using testing::HasSubstr;

namespace {

class Sqlite : public ProviderFixture {
protected:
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
    const auto connect = [&](const CString& settings) {
        return ConnectDataLink(*DataLink::Parse(settings), folder.Path(), session);
    };
    for (const CString file : {u"parc.db", u"", u":memory:", u"notes.txt"}) {
        EXPECT_TRUE(Failed(connect(u"Provider=SQLite;Data Source=" + file)));
        EXPECT_THAT(Errors(), HasSubstr(ToUtf8(file) + ": "));
    }
    EXPECT_FALSE(std::filesystem::exists(folder / "parc.db"));
    EXPECT_TRUE(Failed(connect(u"Provider=Cards;Data Source=park.db")));
    EXPECT_THAT(Errors(), HasSubstr("Cards"));

    std::filesystem::copy(SqliteSource().Path(), folder / "park.db");
    EXPECT_EQ(connect(u"provider=sqlite;data source=Park.DB"), S_OK);
}

TEST_F(Sqlite, ValuesThatDoNotFitTheirColumnAreShownAsStored)
{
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
    Make("CREATE TABLE t (amount NUMERIC)");
    const auto rows = Edit("select * from t");
    EXPECT_EQ(Insert(*rows, {u"9007199254740993"}), S_OK);
    EXPECT_TRUE(Failed(Insert(*rows, {u"9007199254740993.25"})));
    EXPECT_THAT(Errors(), HasSubstr("digits"));
    EXPECT_EQ(Text(*rows), "9007199254740993");
}

TEST_F(Sqlite, TheRightRowIsWrittenWhateverItsTableCallsItsColumns)
{
    for (const char* columns :
         {"(a, b)", "(rowid, _rowid_)", "(a TEXT PRIMARY KEY, b)", "(a INTEGER PRIMARY KEY DESC, b)"}) {
        Make(std::string("CREATE TABLE t ") + columns + "; INSERT INTO t VALUES (NULL, 'x'), (NULL, 'x')");
        EXPECT_EQ(Set(*Edit("select * from t"), 1, 2, u"y"), S_OK) << columns;
        EXPECT_EQ(Text(*Open("select * from t")), "NULL|x\nNULL|y") << columns;
    }
}

TEST_F(Sqlite, AKeyMayChangeItsKind)
{
    Make("CREATE TABLE t (k PRIMARY KEY) WITHOUT ROWID; INSERT INTO t VALUES (1), (2), (3)");
    const auto rows = Edit("select * from t");
    EXPECT_EQ(Set(*rows, 1, 1, u"two"), S_OK);
    EXPECT_EQ(Text(*rows), "1\ntwo\n3");
}

TEST_F(Sqlite, ALostTransactionIsReported)
{
    Make("CREATE TABLE t (k UNIQUE ON CONFLICT ROLLBACK)");
    Execute("insert into t values (1)");
    EXPECT_EQ(Try("insert into t values (1)"), DB_E_INTEGRITYVIOLATION);
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_FALSE(session->InTransaction());
}

TEST_F(Sqlite, ListsFollowOtherProgramsAndMarkInternalTables)
{
    Make("CREATE TABLE b (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    Prepare("select * from b");
    source->Run("CREATE VIEW A AS SELECT 1; ALTER TABLE b ADD x");
    EXPECT_EQ(Prepare("select * from b, b c")->GetColumnInfo().size(), 4U);
    EXPECT_EQ(Listing(DBSCHEMA_TABLES), "NULL|NULL|A|VIEW\nNULL|NULL|b|TABLE\nNULL|NULL|sqlite_schema|SYSTEM TABLE\n"
                                        "NULL|NULL|sqlite_sequence|SYSTEM TABLE");
    EXPECT_EQ(Listing(DBSCHEMA_SCHEMATA), "");
    EXPECT_EQ(Try("VACUUM"), S_OK);
}

} // namespace
