// What every driver must do.
#include "platform/provider/rows/memory_budget.h"
#include "platform/sqldata/datetime.h"
#include "provider_fixture.h"

#include <future>

using testing::HasSubstr;
using testing::StartsWith;
using namespace std::chrono_literals;

namespace {

// Runs each test once for each driver named below. `session` is the driver under test, while
// `source` acts as another program on the same database: it sees what has been committed, and what
// it writes comes from outside the session.
class Provider : public ProviderFixture, public testing::WithParamInterface<std::string> {
protected:
    // A test whose server is not running is skipped here, before its body starts. The table is
    // filled before the session connects, so the session begins with committed rows and no
    // transaction.
    void SetUp() override
    {
        if (IsSqlite())
            source = std::make_unique<SqliteSource>();
        else if (IsMariaDb() && MariaDbSource::IsAvailable())
            source = std::make_unique<MariaDbSource>();
        else if (IsMariaDb())
            GTEST_SKIP() << MariaDbSource::kHowToStart;
        else if (PostgresSource::IsAvailable())
            source = std::make_unique<PostgresSource>();
        else
            GTEST_SKIP() << PostgresSource::kHowToStart;
        // The ids come out as 1, 2 and 3 in this order, and the tests rely on them. Ash is given
        // its NULL outright, as leaving the height out would store the default 1.5.
        source->Run("CREATE TABLE trees (id " + ForDriver("INTEGER", "SERIAL", "INT AUTO_INCREMENT") +
                    " PRIMARY KEY, name VARCHAR(10) NOT NULL UNIQUE, height NUMERIC(10,2) DEFAULT 1.5);"
                    "INSERT INTO trees (name, height) VALUES ('oak', 20), ('elm', 12.5), ('ash', NULL);");
        session = source->Connect();
    }

    // The names must match those of the suite below; whatever is neither of these two is taken for
    // PostgreSQL.
    bool IsSqlite() const { return GetParam() == "SQLite"; }
    bool IsMariaDb() const { return GetParam() == "MariaDB"; }
    // With two texts, MariaDB gets the one for PostgreSQL; pass three where the two servers
    // differ.
    std::string ForDriver(const std::string& sqlite, const std::string& postgres) const
    {
        return IsSqlite() ? sqlite : postgres;
    }
    std::string ForDriver(const std::string& sqlite, const std::string& postgres, const std::string& mariaDb) const
    {
        return IsMariaDb() ? mariaDb : ForDriver(sqlite, postgres);
    }
    // Reads through `source`, so changes that the session has not committed do not show. Tests use
    // this to tell a commit from a mere write.
    std::string Names() const { return source->Run("SELECT name FROM trees ORDER BY id"); }

    // Runs `work` on another thread, and cancels the command until it has ended.
    template <class Work>
    static HRESULT Cancelled(ICommandText& command, Work work)
    {
        // A single Cancel could come before the statement has begun and be lost, so it is repeated
        // every 30 ms until the work returns. std::launch::async forces a thread of its own: a
        // deferred task would never become ready, and the loop would not end.
        auto result = std::async(std::launch::async, work);
        while (result.wait_for(30ms) != std::future_status::ready)
            command.Cancel();
        return result.get();
    }
};

// The last argument makes the driver's name the end of each test's name, so these names must stay
// free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Drivers, Provider, testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         [](const auto& test) { return test.param; });

TEST_P(Provider, PrepareTellsTheKindAndExecutesNothing)
{
    using Kind = SqlStatementKind;
    // An insert that returns rows is still an Insert, and EXPLAIN counts as a Query like the
    // select it explains.
    const std::pair<const char*, Kind> cases[] = {
        {"select * from trees;", Kind::Query},
        {"EXPLAIN select * from trees", Kind::Query},
        {"delete from trees", Kind::Delete},
        {"update trees set height = 0", Kind::Update},
        {"insert into trees (name) values ('fir') returning id", Kind::Insert},
        {"drop table trees", Kind::DropTable},
    };
    for (const auto& [sql, kind] : cases)
        EXPECT_EQ(Prepare(sql)->GetKind(), kind) << sql;
    EXPECT_FALSE(session->InTransaction());
    // Had one of these statements run on being prepared, the rows would be changed or the table
    // gone.
    EXPECT_EQ(Names(), "oak\nelm\nash");
}

TEST_P(Provider, BadStatementsAreRefusedWithTheDatabasesReason)
{
    const auto command = session->CreateCommand();
    EXPECT_EQ(command->Prepare(u"select * from shrubs"), DB_E_NOTABLE);
    // The message starts with the SQLSTATE, whose class 42 stands for syntax errors and for names
    // that do not resolve.
    EXPECT_THAT(Errors(), testing::AllOf(StartsWith("42"), HasSubstr("shrubs")));
    // "nmae" is in the list because SQLite can read a double-quoted name that it does not know as
    // a plain string. The texts with two statements must be refused as a whole, or the second
    // would run along with the first.
    for (const CStringView sql : {u"select \"nmae\" from trees", u"update trees set girth = 1", u"selec 1", u" -- ",
                                  u"select 1; drop table trees", u"commit; drop table trees", u"set schema 'a' 'b'"}) {
        EXPECT_EQ(command->Prepare(sql), DB_E_ERRORSINCOMMAND) << ToUtf8(sql);
        EXPECT_THAT(Errors(), StartsWith("42"));
    }
    std::int64_t count = 0;
    // The failed Prepare has left no statement behind that could be executed.
    EXPECT_EQ(command->Execute({}, count), DB_E_NOTPREPARED);
    EXPECT_EQ(Try("delete from trees where id = ?"), DB_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Names(), "oak\nelm\nash");
}

TEST_P(Provider, AWriteOpensATransactionThatOpenRowsetsOutlive)
{
    for (const char* sql : {"SET CATALOG ''", "SET SCHEMA ''", "COMMIT WORK", "ROLLBACK WORK"})
        EXPECT_EQ(Try(sql), S_OK) << sql;
    const auto rows = Open("select name from trees");
    EXPECT_FALSE(session->InTransaction());

    // The value travels as a parameter, so its quote and comment sign simply end up in the names.
    // Rows 1 and 2 match, hence 2.
    EXPECT_EQ(Execute("update trees set name = name || ? where id < 3", {u"';--"}), 2);
    EXPECT_TRUE(session->InTransaction());
    // The rowset was opened before the update and still shows it, and after the rollback it shows
    // the old names again: it follows the state of its session, not that of the moment it was
    // opened.
    EXPECT_EQ(Text(*rows), "oak';--\nelm';--\nash");
    Execute("ROLLBACK WORK");
    EXPECT_EQ(Text(*rows), "oak\nelm\nash");

    EXPECT_EQ(Execute("update trees set name = 'fir' where id = 2"), 1);
    // A delete that matches no row is a success with a count of 0, and the transaction opened by
    // the update stays open.
    EXPECT_EQ(Execute("delete from trees where id = 9"), 0);
    if (IsMariaDb()) { // which would commit the update first
        EXPECT_TRUE(Failed(Try("create table shrubs (id int)")));
        EXPECT_THAT(Errors(), HasSubstr("Commit or restore them first"));
    } else {
        EXPECT_EQ(Execute("create table shrubs (id int)"), 0);
    }
    // The other program still sees the old names, so no statement in between has committed the
    // update on the way.
    EXPECT_EQ(Names(), "oak\nelm\nash");
    Execute("COMMIT WORK");
    EXPECT_FALSE(session->InTransaction());
    EXPECT_EQ(Names(), "oak\nfir\nash");
    EXPECT_EQ(Text(*rows), Names());
}

TEST_P(Provider, AFailureCostsNoEarlierWorkAndLeavesNoTransactionOfItsOwn)
{
    source->Run(
        "CREATE TABLE nests (tree INT, FOREIGN KEY (tree) REFERENCES trees (id)); INSERT INTO nests VALUES (3)");
    const auto rows = Edit("select * from trees");
    // Names are UNIQUE and row 2 is called elm. No transaction was open before this write, so
    // whatever was begun for it has to end with its failure.
    EXPECT_EQ(Set(*rows, 0, 2, u"elm"), DB_E_INTEGRITYVIOLATION);
    EXPECT_THAT(Errors(), StartsWith("23"));
    EXPECT_FALSE(session->InTransaction());

    // From here on a transaction is open, and the four failures that follow must leave this change
    // in place. PostgreSQL refuses further statements after an error until the transaction goes
    // back to a savepoint or ends, so the write of "yew" shows that the driver has dealt with
    // that.
    ASSERT_EQ(Set(*rows, 0, 2, u"fir"), S_OK);
    EXPECT_EQ(Set(*rows, 1, 1, Int(3)), DB_E_INTEGRITYVIOLATION);
    EXPECT_EQ(rows->DeleteRow(RowAt(*rows, 2)), DB_E_INTEGRITYVIOLATION);
    EXPECT_EQ(Try("select * from shrubs"), DB_E_NOTABLE);
    // For id 1 the difference is -9223372036854775808, whose absolute value is one more than a
    // signed 64-bit number can hold, so the query fails while it runs.
    EXPECT_TRUE(Failed(Try("select abs(-9223372036854775807 - id) from trees")));
    ASSERT_EQ(Set(*rows, 1, 2, u"yew"), S_OK);
    Execute("COMMIT WORK");
    EXPECT_EQ(Names(), "fir\nyew\nash");
}

TEST_P(Provider, AFailedCommitSaysWhatBecameOfTheChanges)
{
    if (IsMariaDb())
        GTEST_SKIP() << "MariaDB checks every constraint at once, so a commit does not fail for one";
    source->Run("CREATE TABLE nests (tree INT REFERENCES trees DEFERRABLE INITIALLY DEFERRED)");
    // Accepted although no tree has the id 99: the constraint is deferred and is checked at the
    // commit.
    Execute("insert into nests values (99)");
    EXPECT_EQ(Try("COMMIT WORK"), DB_E_INTEGRITYVIOLATION);
    // One comparison covers both outcomes. SQLite keeps the transaction open after such a commit
    // and PostgreSQL ends it, and the message has to say "rolled back" exactly when no transaction
    // is left.
    EXPECT_EQ(Errors().find("rolled back") == std::string::npos, session->InTransaction());
    Execute("ROLLBACK WORK");
    EXPECT_EQ(Text(*Open("select count(*) from nests")), "0");
}

TEST_P(Provider, UpdatesShowInPlaceInsertsComeLastAndDeletesCloseTheGap)
{
    // MariaDB tells the letter case of a table's alias apart.
    const auto rows = Edit(ForDriver("select T.ID", "select T.ID", "select t.ID") +
                           ", t.name as n, height, upper(name) from trees t order by 2");
    // A server shows a number of a fixed scale with all its decimals.
    ASSERT_EQ(Text(*rows), ForDriver("3|ash|NULL|ASH\n2|elm|12.5|ELM\n1|oak|20|OAK",
                                     "3|ash|NULL|ASH\n2|elm|12.50|ELM\n1|oak|20.00|OAK"));
    // The empty id is numbered by the database, and the height, left off the list, gets its
    // default.
    EXPECT_EQ(Insert(*rows, {{}, u"alder"}), S_OK);
    // "yew" would sort last, yet the row keeps position 0. The next line changes its key as well,
    // and the row must still be found by the new one.
    EXPECT_EQ(Set(*rows, 0, 2, u"yew"), S_OK);
    EXPECT_EQ(Set(*rows, 0, 1, Int(-7)), S_OK);
    // The handle stays with its row: a second delete through it reports a deleted row and does not
    // hit the one that has moved up into its place.
    const HROW elm = RowAt(*rows, 1);
    EXPECT_EQ(rows->DeleteRow(elm), S_OK);
    EXPECT_EQ(rows->DeleteRow(elm), DB_E_DELETEDROW);
    EXPECT_EQ(Text(*rows), ForDriver("-7|yew|NULL|YEW\n1|oak|20|OAK\n4|alder|1.5|ALDER",
                                     "-7|yew|NULL|YEW\n1|oak|20.00|OAK\n4|alder|1.50|ALDER"));

    // The key of a deleted row comes back on a new one.
    EXPECT_EQ(Insert(*rows, {Int(2), u"fir", {}, {}}), S_OK);
    // Id 2 was elm's, and the new row must not be mistaken for the deleted one. Its height was
    // given as empty and is stored as NULL, where alder's, not given at all, took the default.
    EXPECT_EQ(Text(*rows, RowAt(*rows, 3)), "2|fir|NULL|FIR");
    Execute("COMMIT WORK");
    EXPECT_EQ(Names(), "yew\noak\nfir\nalder");
}

TEST_P(Provider, ARowOfDefaultsAndAChangedPartOfAKeyAreWritten)
{
    source->Run("CREATE TABLE marks (id INT NOT NULL DEFAULT 5, code VARCHAR(3) NOT NULL DEFAULT 'a', "
                "note VARCHAR(10) DEFAULT 'x', PRIMARY KEY (id, code))");
    const auto rows = Edit("select * from marks");
    // An insert that names no column needs its own form of SQL, and the new row has to be found
    // again by a key that the caller did not supply.
    ASSERT_EQ(Insert(*rows, {}), S_OK) << Errors();
    EXPECT_EQ(Set(*rows, 0, 2, u"b"), S_OK) << Errors();
    EXPECT_EQ(Set(*rows, 0, 3, u"y"), S_OK) << Errors(); // found by its new key
    // The first row has moved to the key (5, b), so the default key (5, a) is free again;
    // otherwise this insert would violate the primary key.
    ASSERT_EQ(Insert(*rows, {}), S_OK) << Errors();
    EXPECT_EQ(Text(*rows), "5|b|y\n5|a|x");
    Execute("COMMIT WORK");
    EXPECT_EQ(source->Run("SELECT * FROM marks ORDER BY code"), "5|a|x\n5|b|y");
}

TEST_P(Provider, AnOpenRowsetHoldsNoLockAndNoticesARemovedRowOnWriting)
{
    const auto rows = Edit("select * from trees");
    const std::string oak = ForDriver("1|oak|20", "1|oak|20.00");
    EXPECT_EQ(Text(*rows, RowAt(*rows, 0)), oak);
    // These locks conflict with any that a reader keeps on the table, so the delete goes through
    // only if the open rowset holds none.
    source->Run(ForDriver("BEGIN EXCLUSIVE;", "BEGIN; LOCK trees NOWAIT;",
                          "SET lock_wait_timeout = 1; LOCK TABLES trees WRITE;") +
                "DELETE FROM trees WHERE id = 2; COMMIT" + ForDriver("", "", "; UNLOCK TABLES"));

    // The write finds no row any more, which must come out as a deleted row and not as a success
    // that changed nothing.
    EXPECT_EQ(Set(*rows, 1, 2, u"fir"), DB_E_DELETEDROW);
    EXPECT_EQ(rows->DeleteRow(RowAt(*rows, 1)), DB_E_DELETEDROW);
    EXPECT_THAT(Errors(), HasSubstr("removed"));
    EXPECT_EQ(Set(*rows, 2, 2, u"fir"), S_OK);
    // The removed row keeps its place and shows as NULLs, so the positions after it do not shift.
    EXPECT_EQ(Text(*rows), oak + "\nNULL|NULL|NULL\n3|fir|NULL");
}

TEST_P(Provider, ARowThatAnotherProgramChangedSinceItWasReadIsNotWritten)
{
    // As a double, 0.1 + 0.2 is 0.30000000000000004, the next number after the 0.3 that most rows
    // of the table hold.
    const std::string inexact = ForDriver("0.1E0 + 0.2E0", "0.1::float8 + 0.2::float8", "0.1E0 + 0.2E0");
    source->Run("CREATE TABLE kept (id INT PRIMARY KEY, note VARCHAR(10), ratio DOUBLE PRECISION, price DECIMAL(20,3),"
                " photo " +
                ForDriver("BLOB", "BYTEA", "BLOB") +
                "); INSERT INTO kept VALUES (1, 'Ext', 0.3, 1, NULL), (2, 'oak', 0.3, 1, NULL), (3, NULL, 0.3, 1, "
                "NULL), (4, 'a', 0.3, 1, NULL), (5, 'a', 0.3, 12345678901234.567, NULL), (6, 'a', 0.3, 1, " +
                ForDriver("X'0102'", "'\\x0102'::bytea", "X'0102'") + "), (7, 'a', 0.3, 1, NULL), (8, NULL, " +
                inexact + ", 12345678901234.567, " + ForDriver("X'0102'", "'\\x0102'::bytea", "X'0102'") + ")");
    // Column numbers as SetData counts them, from 1 with id first. 0 is no column and marks the
    // case that deletes its row.
    enum Column : std::size_t { kNote = 2, kRatio, kPrice, kPhoto, kDelete = 0 };
    struct Case {
        int id;
        std::string change; // by the other program
        Column written;
        QorValue value;
    };
    // Each differs from what was read only where a database's own comparison, or a double, would call them equal.
    const Case cases[] = {
        {1, "note = 'EXT'", kNote, u"Gui2"},
        {2, "note = 'oak '", kNote, u"Gui2"},
        {3, "note = ''", kNote, u"Gui2"},
        {4, "ratio = " + inexact, kRatio, 1.0},
        {5, "price = 12345678901234.568", kPrice, *QorDecimal::Parse("1")},
        {6, "photo = " + ForDriver("X'0103'", "'\\x0103'::bytea", "X'0103'"), kPhoto, QorBytes{9}},
        {7, "ratio = 0.4", kDelete, {}},
    };
    const auto rows = Edit("select * from kept order by id");
    const auto row = [&](int id) { return RowAt(*rows, id - 1); };
    const auto stored = [&](int id) { return source->Run("SELECT * FROM kept WHERE id = " + std::to_string(id)); };
    // Reads each row before anything changes, since a write is judged against the values that were
    // read.
    Text(*rows);
    for (const auto& [id, change, written, value] : cases) {
        Values(*rows, row(id)); // the last one read of its long values too
        source->Run("UPDATE kept SET " + change + " WHERE id = " + std::to_string(id));
        const std::string now = stored(id);
        DBBINDING binding{written, DBSTATUS_S_OK, value};
        // Cases 1 to 6 write the very column that the other program has changed; case 7 deletes
        // the row after a change to its ratio.
        EXPECT_EQ(written == kDelete ? rows->DeleteRow(row(id)) : rows->SetData(row(id), {&binding, 1}),
                  DB_E_CONCURRENCYVIOLATION)
            << change;
        EXPECT_THAT(Errors(), HasSubstr("another program has changed it")) << change;
        EXPECT_EQ(stored(id), now) << change;
        // On SQLite an open transaction would also keep `source` from writing in the next round.
        EXPECT_FALSE(session->InTransaction()) << change;
        // As it is now, and so the next write may go ahead.
        EXPECT_EQ(Values(*rows, row(id)), Values(*Open("select * from kept where id = " + std::to_string(id)), 0))
            << change;
    }

    // Nobody else touched these, and values that a database compares loosely are the same as read.
    std::vector<DBBINDING> typed = {{2, DBSTATUS_S_OK, u"fir"}, {3, DBSTATUS_S_OK, 2.5}};
    // Row 8 holds what could raise a false alarm: a NULL, which SQL's = does not match even with
    // another NULL, a double that needs 17 digits, and a long decimal.
    ASSERT_EQ(rows->SetData(row(8), typed), S_OK) << Errors();
    // Rows 7 and 1 were refused in the loop and have been read again since, so their present
    // values are now the expected ones and both writes go through.
    ASSERT_EQ(rows->DeleteRow(row(7)), S_OK) << Errors();
    ASSERT_EQ(Set(*rows, 0, kNote, u"Gui2"), S_OK) << Errors();
    if (!IsSqlite()) { // which lets no other program write while the transaction is open
        Values(*rows, row(2));
        source->Run("UPDATE kept SET note = 'Ext3' WHERE id = 2");
        EXPECT_EQ(Set(*rows, 1, kNote, u"Gui3"), DB_E_CONCURRENCYVIOLATION);
        // A refusal inside an open transaction leaves it open, so the three writes above can still
        // be committed.
        EXPECT_TRUE(session->InTransaction());
    }
    Execute("COMMIT WORK");
    // Row 7 is gone. Row 2 differs by driver, as SQLite skipped the block above and still has the
    // "oak " that the loop wrote.
    EXPECT_EQ(source->Run("SELECT id, note, ratio FROM kept WHERE id IN (1, 2, 7, 8) ORDER BY id"),
              "1|Gui2|0.3\n2|" + ForDriver("oak |0.3", "Ext3|0.3") + "\n8|fir|2.5");
}

// Some servers count the rows that a write changed, not those it found: a value written again is no missing row.
TEST_P(Provider, AValueWrittenAgainAsItStandsIsWritten)
{
    source->Run("CREATE TABLE same (id INT PRIMARY KEY, note VARCHAR(10)); INSERT INTO same VALUES (1, 'oak')");
    const auto rows = Edit("select * from same");
    Text(*rows);
    // If the driver took a count of 0 changed rows for a row that is gone, this would fail with
    // DB_E_DELETEDROW. The next line does the same with the key.
    ASSERT_EQ(Set(*rows, 0, 2, u"oak"), S_OK) << Errors();
    ASSERT_EQ(Set(*rows, 0, 1, Int(1)), S_OK) << Errors();
    Execute("COMMIT WORK");
    EXPECT_EQ(source->Run("SELECT * FROM same"), "1|oak");
}

TEST_P(Provider, ValuesThatDoNotFitAreRefusedNotCut)
{
    const auto rows = Edit("select id, name, height, id + 1 from trees");
    // "eleven long" is one character over the 10 allowed. NUMERIC(10,2) leaves 2 decimals, which
    // 1.005 exceeds, and 8 digits before the point, where 123456789 has 9. Column 4 is computed,
    // and column 5 does not exist.
    const std::pair<DBBINDING, DBSTATUS> cases[] = {
        {{1, {}, u"abc"}, DBSTATUS_E_CANTCONVERTVALUE},     {{1, {}, 1.5}, DBSTATUS_E_CANTCONVERTVALUE},
        {{2, {}, u"eleven long"}, DBSTATUS_E_DATAOVERFLOW}, {{3, {}, u"1.005"}, DBSTATUS_E_DATAOVERFLOW},
        {{3, {}, u"123456789"}, DBSTATUS_E_DATAOVERFLOW},   {{4, {}, Int(1)}, DBSTATUS_E_PERMISSIONDENIED},
        {{5, {}, Int(1)}, DBSTATUS_E_BADACCESSOR},
    };
    // Taken by value, as SetData writes its verdict into the binding. The call itself says no more
    // than that errors occurred; the status tells which.
    for (auto [binding, status] : cases) {
        EXPECT_EQ(rows->SetData(RowAt(*rows, 0), {&binding, 1}), DB_E_ERRORSOCCURRED);
        EXPECT_EQ(binding.status, status) << ToUtf8(QorValueText(binding.value));
    }
    EXPECT_FALSE(session->InTransaction());
}

TEST_P(Provider, EveryTypeComesBackExactlyAndIsFoundByItsLiteral)
{
    source->Run("CREATE TABLE kinds (id BIGINT PRIMARY KEY, price DECIMAL(12,2), ratio DOUBLE PRECISION, ok BOOLEAN,"
                "day DATE, hour TIME, moment " +
                ForDriver("TIMESTAMP", "TIMESTAMP", "DATETIME(6)") + ", note TEXT, empty VARCHAR(5), photo " +
                ForDriver("BLOB)", "BYTEA)", "BLOB)"));
    // Each value suffers if it is carried in the wrong type. 9007199254740993 is 2^53 + 1, which a
    // double would round. The text has a quote, a backslash, line ends, a character beyond 16
    // bits, and 20,000 letters of two bytes each in UTF-8. The bytes 0xFE are not valid UTF-8, and
    // the empty text must not turn into NULL.
    const std::vector<QorValue> values = {Int(9007199254740993),
                                          *QorDecimal::Parse("12345678.91"),
                                          0.1 + 0.2,
                                          Int(1),
                                          DBDATE{2024, 2, 29},
                                          DBTIME{23, 59, 1},
                                          DBTIMESTAMP{{1999, 12, 31}, {1, 2, 3, 456000000}},
                                          u" O'Brien\\n\r\n\U0001F333 " + CString(20000, u'ß'),
                                          u"",
                                          QorBytes(9000, 0xFE)};
    const auto rows = Edit("select * from kinds");
    ASSERT_EQ(Insert(*rows, values), S_OK) << Errors();
    EXPECT_EQ(Values(*rows, 0), values);
    // A join gives a rowset that cannot be written, and its rows must carry the same values.
    EXPECT_EQ(Values(*Open("select k.* from kinds k, trees where trees.id = 1"), 0), values);

    // A literal made from a value has to find that value again, which for 0.1 + 0.2 takes all of
    // its digits. iOrdinal counts from 1 and `values` from 0, hence the - 1.
    for (const DBCOLUMNINFO& column : rows->GetColumnInfo()) {
        if (column.wType == DBTYPE_BOOL || column.wType == DBTYPE_BYTES)
            continue;
        const std::string condition = ToUtf8(column.name + u" = " + QorValueLiteral(values[column.iOrdinal - 1]));
        EXPECT_EQ(Text(*Open("select id from kinds where ok = TRUE and " + condition)), "9007199254740993")
            << ToUtf8(column.name);
    }
    // A time typed without seconds, or a day alone.
    for (const char* typed : {"1999-12-31", "1999-12-31 01:02"}) {
        // Both texts stand for moments before 01:02:03 on that day, with what was not typed taken
        // as zero, so the stored moment is later than either.
        const std::string after = ToUtf8(QorValueLiteral(*QorParseTimestamp(typed)));
        EXPECT_EQ(Text(*Open("select id from kinds where moment > " + after)), "9007199254740993") << after;
    }
}

TEST_P(Provider, ApproximateNumbersShowAsTheDatabasesClientPrintsThemAndKeepEveryDigit)
{
    // Whole numbers, sums that binary fractions cannot hold exactly, the largest and the smallest.
    const auto real = [this](const std::string& number) {
        // A plain 0.1 is an exact decimal to the two servers, and 0.1 + 0.2 would then be exactly
        // 0.3; the cast makes the sum a double.
        return ForDriver(number, "CAST(" + number + " AS DOUBLE PRECISION)", "CAST(" + number + " AS DOUBLE)");
    };
    source->Run("CREATE TABLE floats (k INT PRIMARY KEY, x " + ForDriver("REAL", "DOUBLE PRECISION", "DOUBLE") +
                ", note VARCHAR(10)); INSERT INTO floats (k, x) VALUES (1, 0), (2, " + real("0.1") + " + " +
                real("0.2") + "), (3, " + real("12.614") + " * 100), (4, 1e300), (5, " + real("1") +
                " / 3), (6, 2.5e-7), (7, 1e15), (8, 1e16), (9, -0.5), (10, 123456), (11, 1e-300), "
                "(12, 9007199254740993e0)");
    // One table, one table with a computed column, and a join, each read in the normal way and
    // then as a scan; the numbers must look the same in each.
    for (const std::string sql : {"select k, x from floats order by k", "select k, x, x * 2 from floats order by k",
                                  "select f.k, x from floats f, trees where trees.id = 1 order by 1"}) {
        const std::string printed = source->Run(sql);
        EXPECT_EQ(Text(*Open(sql)), printed);
        const auto scanned = Open(sql);
        scanned->SetScanning(true);
        EXPECT_EQ(Text(*scanned), printed);
    }
    // Makes plain how the clients differ: SQLite's shortens 0.1 + 0.2 to 0.3, while the servers'
    // print enough digits to tell it from 0.3.
    EXPECT_EQ(source->Run("SELECT x FROM floats WHERE k IN (1, 2, 4) ORDER BY k"),
              ForDriver("0.0\n0.3\n1.0e+300", "0\n0.30000000000000004\n1e+300", "0\n0.30000000000000004\n1e300"));

    // Writing another column of the row keeps every digit of the number, and so does writing the number elsewhere.
    const std::string exact = "SELECT k FROM floats WHERE x = " + real("1") + " / 3 OR x = " + real("0.1") + " + " +
                              real("0.2") + " ORDER BY k";
    const auto rows = Edit("select k, x, note from floats order by k");
    // Positions 1 and 4 hold 0.1 + 0.2 and 1 / 3. If editing the note wrote the number back from
    // its printed text, SQLite's 0.3 would take the place of the first.
    for (const int position : {1, 4})
        ASSERT_EQ(Set(*rows, position, 3, u"edited"), S_OK) << Errors();
    const QorValue third = Values(*rows, RowAt(*rows, 4))[1];
    ASSERT_EQ(Set(*rows, 0, 2, third), S_OK) << Errors();
    Execute("COMMIT WORK");
    // Row 1 now holds the third copied from row 5, so it is found beside 2 and 5. A digit lost in
    // one of the writes would take its row off this list.
    EXPECT_EQ(source->Run(exact), "1\n2\n5");
    EXPECT_EQ(Text(*Open("select k from floats where x = " + ToUtf8(QorValueLiteral(third)) + " order by k")), "1\n5");
}

TEST_P(Provider, ColumnsAreDescribedAsDeclared)
{
    // MariaDB computes nothing from a column that it numbers itself.
    source->Run(
        "ALTER TABLE trees ADD note TEXT DEFAULT 'it''s'; ALTER TABLE trees ADD twice INT GENERATED ALWAYS AS " +
        ForDriver("(id * 2) VIRTUAL", "(id * 2) STORED", "(height * 2) VIRTUAL"));
    const std::vector<DBCOLUMNINFO> columns = Prepare("select * from trees")->GetColumnInfo();
    ASSERT_EQ(columns.size(), 5U);
    // The id counts as nullable although it is the key: an insert may leave it empty for the
    // database to number.
    EXPECT_EQ(columns[0].dwFlags, DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_KEYCOLUMN);
    EXPECT_EQ(columns[1].dwFlags, DBCOLUMNFLAGS_WRITE);
    EXPECT_EQ(columns[1].ulColumnSize, 10U);
    EXPECT_EQ(std::tuple(columns[2].wType, columns[2].bPrecision, columns[2].bScale),
              std::tuple(DBTYPE_NUMERIC, 10, 2));
    // MariaDB tells the default with the two decimals of the column, the others as it was
    // declared.
    EXPECT_EQ(columns[2].defaultValue, IsMariaDb() ? u"1.50" : u"1.5");
    EXPECT_EQ(columns[3].dwFlags, DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE);
    EXPECT_EQ(columns[3].ulColumnSize, kQorUnboundedLength);
    // The default is the text itself, without the quotes and the doubled apostrophe of its SQL
    // literal.
    EXPECT_EQ(columns[3].defaultValue, u"it's");
    // The column is generated, so the flag for writing is absent.
    EXPECT_EQ(columns[4].dwFlags, DBCOLUMNFLAGS_ISNULLABLE);
}

TEST_P(Provider, QueriesGiveTheDatabasesRowsAndOnlyThoseOfOneTableCanBeWritten)
{
    source->Run("CREATE VIEW tall AS SELECT name FROM trees WHERE height > 15");
    // A rowset can be written when each of its rows stands for one row of one table. Computed
    // columns, limits and subqueries do not stand in the way, and the key need not be among the
    // columns, as the first case shows. Aggregates, DISTINCT, window functions, joins, unions and
    // views lose that tie.
    const std::pair<const char*, bool> cases[] = {
        {"select name, id * 2 as d from trees where id > 1 order by d desc", true},
        {"select id, name from trees order by name limit 2 offset 1 -- the last two", true},
        {"select trees.name, (select max(id) from trees) from\"trees\"order by id", true},
        {"select * from trees order by 2 desc", true},
        {"select height, name as n, id from trees t order by 2, 3 desc", true},
        {"select id as name, name as id from trees order by 2 desc, name", true},
        {"select max(id) + 1 from trees", false},
        {"select distinct length(name) from trees", false},
        {"select name, row_number() over (order by name) from trees order by 2", false},
        {"select a.name, b.name from trees a join trees b on a.id = b.id + 1 order by 1", false},
        {"select name from trees union select 'fir' order by 1", false},
        {"select * from tall", false},
        {"select 1 where 1 = 0", false},
    };
    for (const auto& [sql, writable] : cases) {
        const auto rows = Open(sql);
        EXPECT_EQ(Text(*rows), source->Run(sql)) << sql;
        // Asked for without editing, the query must give the same rows.
        EXPECT_EQ(Text(*Open(sql, {})), source->Run(sql)) << sql;
        // Whether rows can be written is told by the interface, so a caller knows it before trying
        // a write.
        EXPECT_EQ(std::dynamic_pointer_cast<IRowsetChange>(rows) != nullptr, writable) << sql;
    }
    EXPECT_EQ(Text(*Open("select name from trees where id = ?", kEditing, {Int(2)})), "elm");
    // One parameter stands in the column list and one in the condition; they are bound in the
    // order of the text.
    EXPECT_EQ(Text(*Open("select name || ? from trees where id = ?", kEditing, {u"s", Int(2)})), "elms");
}

TEST_P(Provider, LargeResultsScrollWhateverTheirKey)
{
    constexpr int kRows = 30001; // the keys and rows that are spooled do not fit in memory
    source->Run("CREATE TABLE big (code " + ForDriver("TEXT", "TEXT", "VARCHAR(40)") +
                " NOT NULL, part INT NOT NULL, n INT UNIQUE, PRIMARY KEY (code, part))" +
                ForDriver(" WITHOUT ROWID;", ";") + "INSERT INTO big " + Numbers(kRows) +
                "SELECT 'a rather long code ' || (i % 97), i, i FROM n");
    // The first query can be followed by its key of two columns. DISTINCT leaves no key to go by,
    // so there the rows themselves are spooled.
    for (const char* sql :
         {"select n, code from big order by n desc", "select distinct n, code from big order by n desc"}) {
        const auto rows = Open(sql);
        // Jumps about instead of reading on, and takes both sides of position 100. n runs
        // downwards, so position 0 holds 30001 and the last position holds 1.
        for (const int position : {kRows - 1, 0, 99, 100, 15555, 3}) {
            const int n = kRows - position;
            EXPECT_EQ(Text(*rows, RowAt(*rows, position)),
                      std::to_string(n) + "|a rather long code " + std::to_string(n % 97));
        }
        std::vector<HROW> found;
        // From two before the last, 3 rows are left of the 32 asked for: they are given, with a
        // success code that tells of the end. A start before the first row is an error instead.
        EXPECT_EQ(rows->GetRowsAt(DBBMK_LAST, -2, 32, found), DB_S_ENDOFROWSET);
        EXPECT_EQ(found.size(), 3U);
        EXPECT_EQ(rows->GetRowsAt(DBBMK_FIRST, -1, 1, found), DB_E_BADSTARTPOSITION);
    }

    const auto rows = Edit("select n, code from big order by n");
    // Each delete moves the later rows up before the next position is looked up. Positions 5, 0, 4
    // and 3 therefore take n = 6, 1, 7 and 5, which leaves 2, 3, 4 and 8 in front.
    for (const int position : {5, 0, 4, 3})
        ASSERT_EQ(rows->DeleteRow(RowAt(*rows, position)), S_OK);
    // `code` is part of the primary key, so the row has to be read back by its changed key.
    ASSERT_EQ(Set(*rows, 3, 2, u"new"), S_OK);
    EXPECT_EQ(Text(*rows, RowAt(*rows, 2)), "4|a rather long code 4");
    EXPECT_EQ(Text(*rows, RowAt(*rows, 3)), "8|new");
}

// The keys of a keyset and the places of spooled rows alike; the rows past the memory are counted all the same.
TEST_P(Provider, AResultThatOutgrowsTheFreeMemoryIsRefusedWithItsSize)
{
    constexpr int kRows = 5000;
    // What the system has free is read, as no machine that runs the tests lacks the room for a few rows.
    EXPECT_GT(MemoryBudget::FreeBytes(), MemoryBudget::kReserve + 8 * kRows);
    source->Run("CREATE TABLE many (k INT PRIMARY KEY, name VARCHAR(20) NOT NULL); INSERT INTO many " + Numbers(kRows) +
                "SELECT i, 'name ' || i FROM n");
    for (const std::string sql : {"select * from many order by name", "select distinct name from many"}) {
        {
            // Leaves 10,000 bytes beyond the reserve, 2 for each row, which is too little for
            // either query; the ample one below leaves 8 for each. An override holds while its
            // object lives, so the inner block ends this one before the other begins.
            const MemoryBudget::Override scarce(MemoryBudget::kReserve + 4 * kRows / 2);
            std::shared_ptr<IRowset> rowset;
            EXPECT_EQ(Prepare(sql)->Open({}, kEditing, rowset), E_OUTOFMEMORY) << sql;
            EXPECT_THAT(Errors(), testing::MatchesRegex(".*The result has 5,000 rows, which need 65 MB of memory to "
                                                        "be shown, and 64 MB are free.*"))
                << sql;
        }
        const MemoryBudget::Override ample(MemoryBudget::kReserve + 8 * kRows);
        std::size_t count = 0;
        Require(Open(sql)->GetRowCount(count));
        EXPECT_EQ(count, kRows) << sql;
    }
}

TEST_P(Provider, AScanGivesWhatReadingRowByRowGivesAndEndsItsRead)
{
    constexpr int kRows = 6000; // far more pages than a scan reads before it streams
    source->Run(
        "CREATE TABLE parts (k INT PRIMARY KEY, name TEXT NOT NULL); INSERT INTO parts " + Numbers(kRows) +
        "SELECT i, " +
        ForDriver("'part ' || (i * 7919 % 700)", "'part ' || (i * 7919 % 700)", "CONCAT('part ', i * 7919 % 700)") +
        " FROM n");
    const std::string query = "select k, name, upper(name) from parts where k <> ? order by name desc";
    const auto rowByRow = [](IRowsetLocate& rows) {
        std::size_t count = 0;
        Require(rows.GetRowCount(count));
        constexpr std::size_t kStretch = 100; // the rows of a page, read in an order of pages that skips about
        // For 5,999 rows this is 60 stretches, and i * 7 % 60 visits each of them once, as 7 and
        // 60 share no divisor: 0, 7, 14 and so on to 56, then 3.
        const std::size_t stretches = (count + kStretch - 1) / kStretch;
        std::vector<std::string> texts(count);
        for (std::size_t i = 0; i < stretches; ++i) {
            const std::size_t first = i * 7 % stretches * kStretch;
            for (std::size_t position = first; position < std::min(first + kStretch, count); ++position)
                texts[position] = Text(rows, RowAt(rows, static_cast<std::int64_t>(position)));
        }
        std::string text;
        for (const std::string& row : texts)
            text += (text.empty() ? "" : "\n") + row;
        return text;
    };
    const auto scan = [](IRowsetLocate& rows) {
        rows.SetScanning(true);
        std::string text = Text(rows);
        // Ends the scan, and with it the read that was streaming rows.
        rows.SetScanning(false);
        return text;
    };
    const auto anotherProgramWrites = [&](const std::string& sql) {
        // SQLite and PostgreSQL refuse these locks while a read of the table is still open, so a
        // write after a scan also shows that the scan has let go.
        source->Run(ForDriver("BEGIN EXCLUSIVE;", "BEGIN; LOCK parts NOWAIT;", "BEGIN;") + sql + "; COMMIT");
    };

    // Many names are alike, and whichever order the database gives them, each row is the one its key names.
    const auto rows = Open(query, kEditing, {Int(3)});
    const std::string expected = rowByRow(*rows);
    EXPECT_EQ(scan(*rows), expected);
    anotherProgramWrites("UPDATE parts SET name = 'part 999' WHERE k = 4000");

    // Since the keys were read, another program has moved a row to the top, so that the order is no longer theirs.
    const auto moved = Open(query, kEditing, {Int(3)});
    std::size_t count = 0;
    Require(moved->GetRowCount(count));
    // "part 9999" sorts above each of the other names, so the query would now give row 5000 first,
    // while the keys read before still have it at its old place.
    anotherProgramWrites("UPDATE parts SET name = 'part 9999' WHERE k = 5000");
    const std::string expectedMoved = rowByRow(*moved);
    EXPECT_THAT(expectedMoved, HasSubstr("5000|part 9999|PART 9999"));
    // The scan has to notice that the streamed order no longer fits the keys, and still give each
    // position the row that its key names.
    EXPECT_EQ(scan(*moved), expectedMoved);
    anotherProgramWrites("DELETE FROM parts WHERE k = 1");
}

// A search asks the database which rows may hold a text. Whatever the letters, their case, blanks and signs of LIKE, no
// row that holds it is missed, and plain texts leave no other rows.
TEST_P(Provider, CandidatesOfASearchMissNoRowThatMatches)
{
    source->Run("CREATE TABLE words (k INT PRIMARY KEY, w VARCHAR(40), c CHAR(8), n INT)");
    // The words bring letters whose upper and lower case do not pair up one to one, such as
    // dotless i, long s and sharp s, letters beyond ASCII, the signs of LIKE, a backslash, and
    // blanks at the end.
    const std::vector<CString> words = {u"Oak tree",
                                        u"oak TREE",
                                        u"OAK",
                                        u"Lime",
                                        u"l\u0131me",
                                        u"\u0130stanbul",
                                        u"istanbul",
                                        u"Ma\u017Fse",
                                        u"masse",
                                        u"\u00C9cole",
                                        u"\u00E9cole",
                                        u"ECOLE",
                                        u"\u0395\u03BB\u03B9\u03AC",
                                        u"\u03B5\u03BB\u03B9\u03AC",
                                        u"100% _sure!",
                                        u"100x Xsure!",
                                        u"back\\slash",
                                        u"tree \U0001F333 top",
                                        u"end  ",
                                        u"end",
                                        u"\u00DFtra\u00DFe"};
    // k is the word's index, from 0. `c` gets the first 8 characters in a column of fixed width,
    // which PostgreSQL pads with blanks.
    for (std::size_t i = 0; i < words.size(); ++i)
        Execute("INSERT INTO words VALUES (?, ?, ?, ?)", {Int(static_cast<std::int64_t>(i)), words[i],
                                                          words[i].substr(0, 8), Int(static_cast<std::int64_t>(i))});
    Execute("INSERT INTO words VALUES (100, NULL, NULL, NULL)");
    if (IsSqlite()) { // which shows a blob as its hexadecimal digits, and a text in a column of numbers as it is
        Execute("INSERT INTO words VALUES (101, x'4F414B', 'c', 101)");
        Execute("INSERT INTO words VALUES (102, 'x', 'x', 'stray oak')");
    }
    // Sorted, filtered by a parameter, and with a row deleted, so that positions are not keys.
    const auto view = std::dynamic_pointer_cast<IRowsetChange>(
        Open("select k, w, c, n, upper(w) from words where k <> ? order by w desc", kEditing, {Int(3)}));
    ASSERT_TRUE(view);
    // From here on a row's position is neither its k nor its place in the query's result, so
    // candidates have to be given as positions in the rowset as it now stands.
    Require(view->DeleteRow(RowAt(*view, 2)));
    std::size_t count = 0;
    Require(view->GetRowCount(count));

    using Where = TextMatch::Where;
    const std::vector<TextMatch> searches = {
        {u"oak", Where::Anywhere, false},     {u"Oak tree", Where::Whole, true},
        {u"OAK", Where::Start, false},        {u"tree", Where::Anywhere, true},
        {u"lime", Where::Start, false},       {u"ISTANBUL", Where::Anywhere, false},
        {u"istanbul", Where::Whole, true},    {u"MASSE", Where::Anywhere, false},
        {u"\u00E9COLE", Where::Start, false}, {u"\u0395\u039B\u0399\u0386", Where::Whole, false},
        {u"% _", Where::Anywhere, false},     {u"100% _sure!", Where::Whole, true},
        {u"4f4", Where::Anywhere, false},     {u"4F414B", Where::Whole, true},
        {u"k\\s", Where::Anywhere, true},     {u"\U0001F333", Where::Anywhere, true},
        {u"end  ", Where::Whole, true},       {u"END ", Where::Start, false},
        {u"\u1E9E", Where::Anywhere, false},  {u"end", Where::Whole, true}};
    for (const TextMatch& search : searches) {
        for (const std::size_t column : {1, 2, 3}) {
            SCOPED_TRACE(ToUtf8(search.text) + " in column " + std::to_string(column));
            // For an ASCII text without % the database is expected to name candidates in both text
            // columns; for other texts it may decline.
            const bool plain = std::ranges::all_of(search.text, [](char16_t c) { return c < 0x80 && c != u'%'; });
            std::optional<std::vector<std::size_t>> candidates;
            Require(view->FindCandidates(std::vector{column}, search, candidates));
            if (!candidates) { // where each letter may be any characters, or a number could read as the text
                EXPECT_TRUE(!plain || column == 3);
                continue;
            }
            // The yardstick: each row is read and matched here by its text, and NULL matches
            // nothing.
            std::vector<std::size_t> matching;
            for (std::size_t position = 0; position < count; ++position) {
                const QorValue value = Values(*view, RowAt(*view, static_cast<std::int64_t>(position)))[column];
                if (!QorIsNull(value) && search.Matches(QorValueText(value)))
                    matching.push_back(position);
            }
            // A candidate too many merely costs a look at its row, but one left out would hide a
            // match from the user.
            EXPECT_THAT(matching, testing::IsSubsetOf(*candidates));
            // MariaDB compares texts without regard to case; trailing blanks count for little everywhere.
            if (plain && search.matchCase && search.where == Where::Whole && search.text.back() != u' ' &&
                column == 1 && !IsMariaDb()) {
                EXPECT_EQ(*candidates, matching);
            }
        }
    }
    // A number, an expression and a search that would take every row leave it to reading the rows.
    for (const auto& [column, text] : std::vector<std::pair<std::size_t, CString>>{{3, u"1"}, {4, u"OAK"}, {1, u""}}) {
        std::optional<std::vector<std::size_t>> candidates;
        Require(view->FindCandidates(std::vector{column}, {text}, candidates));
        // No list is not the same as an empty list: it says that the database cannot narrow the
        // search, so each row must be read.
        EXPECT_FALSE(candidates);
    }
    // Columns together give the rows of each.
    std::optional<std::vector<std::size_t>> inText;
    // "oak" can come from columns 1 and 3 alone: column 0 holds the numbers k, and column 2
    // repeats the start of column 1. Asking for the four together must therefore name the same
    // rows.
    Require(view->FindCandidates(std::vector<std::size_t>{1, 3}, {u"oak"}, inText));
    std::optional<std::vector<std::size_t>> candidates;
    Require(view->FindCandidates(std::vector<std::size_t>{0, 1, 2, 3}, {u"oak"}, candidates));
    EXPECT_EQ(candidates, inText);
}

TEST_P(Provider, IntegerKeysAndColumnsComeWholeInTheirOrder)
{
    // Far more digits than one read of the driver gives, of both signs and the extremes, out of key order.
    constexpr int kRows = 20000;
    // The factor brings the key for i = 20000 to 9223372036854760000, just within 64 bits, and odd
    // i give negative keys. n differs in each row, so ordering by it leaves no ties; m is NULL for
    // each third i. The least key is written as a difference, because its digits without the sign
    // pass the largest 64-bit number.
    source->Run("CREATE TABLE wide (k BIGINT PRIMARY KEY, n INT NOT NULL, m BIGINT); INSERT INTO wide " +
                Numbers(kRows) +
                "SELECT (1 - 2 * (i % 2)) * i * 461168601842738, (i * 7919) % 20011, "
                "NULLIF(i % 3, 0) * 1000000007 FROM n;"
                "INSERT INTO wide VALUES (-9223372036854775807 - 1, -1, NULL), (9223372036854775807, 20011, 0)");
    const std::string keys = source->Run("SELECT k FROM wide ORDER BY n");
    EXPECT_EQ(Text(*Open("select k from wide order by n")), keys);
    EXPECT_EQ(Text(*Open("select * from wide order by n")), source->Run("SELECT * FROM wide ORDER BY n"));
    EXPECT_EQ(Text(*Open("select m from wide order by n", {})), source->Run("SELECT m FROM wide ORDER BY n"));

    // No row, and one row of NULL.
    EXPECT_EQ(Text(*Open("select k from wide where n > ?", kEditing, {Int(kRows * 2)})), "");
    EXPECT_EQ(Text(*Open("select m from wide where n > ?", {}, {Int(kRows * 2)})), "");
    // n ends at 20011, so n > 40000 matches nothing. The two queries before give no row at all,
    // whereas an aggregate over nothing still gives one row, which holds NULL.
    EXPECT_EQ(Text(*Open("select max(m) from wide where n > ?", {}, {Int(kRows * 2)})), "NULL");
}

TEST_P(Provider, LongShortAndMissingValuesComeWholeFromEveryRowOfABlock)
{
    // Values wider than any buffer a driver would keep for them, now and then and anywhere in a block: a long text, a
    // declared width in characters that needs more room than that, long bytes; NULLs, and decimals with their scale.
    constexpr int kRows = 3000;
    const auto joined = [this](const std::string& first, const std::string& second) {
        return IsMariaDb() ? "CONCAT(" + first + ", " + second + ")" : first + " || " + second;
    };
    // Each 13th note has 300 letters or more of two bytes each, and of the other notes each 5th is
    // NULL. Each third code is four characters of four bytes, which fits VARCHAR(4) and still
    // takes 16 bytes. Photos run from 0 to 970 bytes.
    source->Run("CREATE TABLE odd (k INT PRIMARY KEY, note TEXT, code VARCHAR(4), price NUMERIC(10,2), photo " +
                ForDriver("BLOB", "BYTEA", "LONGBLOB") + "); INSERT INTO odd " + Numbers(kRows) +
                "SELECT i, CASE WHEN i % 13 = 0 THEN " +
                joined(ForDriver("replace(hex(zeroblob(150 + i % 7)), '0', 'ß')", "repeat('ß', 300 + i % 7)"), "i") +
                " WHEN i % 5 <> 0 THEN " + joined("'note '", "i") + " END, CASE WHEN i % 3 = 0 THEN '🌳🌳🌳🌳' ELSE " +
                joined("'c'", "(i % 10)") + " END, CASE WHEN i % 7 <> 0 THEN (i % 9 - 4) * 2.5 END, " +
                ForDriver("zeroblob(i % 11 * 97)", "decode(repeat('00', i % 11 * 97), 'hex')",
                          "unhex(repeat('00', i % 11 * 97))") +
                " FROM n");
    const std::string query = "select k, note, code, price from odd order by note desc, k";
    const std::string expected = source->Run(query);
    // Makes sure that the expected text itself shows a price in its scale: for i % 9 = 1 it is -3
    // * 2.5.
    EXPECT_THAT(expected, HasSubstr(ForDriver("|c1|-7.5", "|c1|-7.50"))); // as the database keeps it
    EXPECT_EQ(Text(*Open(query)), expected);
    EXPECT_EQ(Text(*Open("select odd.k, note, code, price from odd, trees where trees.id = 1 order by note desc, k")),
              expected);
    const auto scanned = Open(query);
    scanned->SetScanning(true);
    EXPECT_EQ(Text(*scanned), expected);

    const auto photos = Open("select k, photo from odd order by k");
    // The comma first fetches up to 50 rows and then tests whether there were any, so the loop
    // ends with the first empty block.
    for (std::vector<HROW> rows; Require(photos->GetNextRows(50, rows)), !rows.empty();) {
        for (const HROW row : rows) {
            const std::vector<QorValue> values = Values(*photos, row);
            const auto k = std::get<std::int64_t>(values[0]);
            // For k divisible by 11 this is a value of no bytes, which must not come back as NULL.
            ASSERT_EQ(values[1], QorValue(QorBytes(k % 11 * 97, 0))) << k;
        }
    }
}

TEST_P(Provider, EveryCharacterComesBackAsTheDatabasesClientHasItAndIsWrittenAsTyped)
{
    // Every character of the Basic Multilingual Plane that a text can hold (PostgreSQL's hold no NUL), one to a short
    // value and a thousand to a long one, and characters of the other planes; compared by their bytes in UTF-8, as the
    // database's own client prints them.
    const std::string character = ForDriver("char(i)", "chr(i)", "CONVERT(CHAR(i USING utf32) USING utf8mb4)");
    const std::string joined = ForDriver("group_concat(glyph, '')", "string_agg(glyph, '' ORDER BY k)",
                                         "GROUP_CONCAT(glyph ORDER BY k SEPARATOR '')");
    // i is turned into a code point first: up to 65536 it is i - 1, and beyond that steps of 250
    // begin at U+10000, since 250 + 65286 is 65536. The surrogates, 55296 to 57343, are no
    // characters and are left out, as is anything above 1114111. Grouping by thousands relies on
    // whole division, which MariaDB writes as DIV.
    source->Run(
        "CREATE TABLE glyphs (k INT PRIMARY KEY, glyph VARCHAR(2)); INSERT INTO glyphs " + Numbers(0x10000 + 4200) +
        "SELECT i, " + character +
        " || 'z' FROM (SELECT CASE WHEN i <= 65536 THEN i - 1 ELSE (i - 65536) * 250 + 65286 END AS i FROM n) m "
        "WHERE (i < 55296 OR i > 57343) AND i <= 1114111" +
        ForDriver("", " AND i > 0") + "; CREATE TABLE runs (k INT PRIMARY KEY, run TEXT); INSERT INTO runs SELECT g, " +
        joined + " FROM (SELECT " + ForDriver("k / 1000", "k / 1000", "k DIV 1000") +
        " AS g, k, glyph FROM glyphs ORDER BY k) x GROUP BY g");
    const auto hexOf = [this](const std::string& column) {
        return ForDriver("hex(", "upper(encode(convert_to(", "hex(") + column +
               ForDriver(")", ", 'UTF8'), 'hex'))", ")");
    };
    const auto hex = [](const CString& text) {
        std::string digits;
        // Read as unsigned, since a byte of 128 or more could otherwise give a negative index into
        // the digits.
        for (const unsigned char byte : ToUtf8(text))
            digits += std::string{"0123456789ABCDEF"[byte / 16], "0123456789ABCDEF"[byte % 16]};
        return digits;
    };
    const auto hexRead = [&hex](IRowset& rowset) {
        std::string text;
        for (std::vector<HROW> rows; Require(rowset.GetNextRows(500, rows)), !rows.empty();) {
            for (const HROW row : rows) {
                const std::vector<QorValue> values = Values(rowset, row);
                text +=
                    (text.empty() ? "" : "\n") + ToUtf8(QorValueText(values[0])) + "|" + hex(QorValueText(values[1]));
            }
        }
        return text;
    };
    for (const std::string table : {"glyphs", "runs"}) {
        const std::string column = table == "glyphs" ? "glyph" : "run";
        const std::string printed = source->Run("SELECT k, " + hexOf(column) + " FROM " + table + " ORDER BY k");
        // Guards the yardstick before it is used: 218 is Ú, in UTF-8 C3 9A, and 7A is the z after
        // it. Agreement with garbled output from the client would prove nothing.
        ASSERT_THAT(printed, HasSubstr(table == "glyphs" ? "\n218|C39A7A\n" : "C39A7AC39B7A")); // "Úz", "ÛZ"
        EXPECT_EQ(hexRead(*Open("select k, " + column + " from " + table + " order by k")), printed) << table;
        EXPECT_EQ(hexRead(*Open("select " + table + ".k, " + column + " from " + table +
                                ", trees where trees.id = 1 order by 1")),
                  printed)
            << table;
    }

    const CString typed = u"Último Pau-de-Arara ÚÚÚ À É Ñ Î Ü ß š € 日 😀";
    const auto runs = Edit("select k, run from runs order by k");
    ASSERT_EQ(Set(*runs, 0, 2, typed), S_OK) << Errors();
    Execute("COMMIT WORK");
    // The bytes are compared as the database holds them, so a mistake that writing and reading
    // make alike cannot cancel itself out.
    EXPECT_EQ(source->Run("SELECT " + hexOf("run") + " FROM runs WHERE k = 0"), hex(typed));
    EXPECT_EQ(Text(*runs, RowAt(*runs, 0)), "0|" + ToUtf8(typed));
    EXPECT_EQ(Text(*Open("select k, run from runs where run = " + ToUtf8(QorValueLiteral(typed)))),
              "0|" + ToUtf8(typed));
}

TEST_P(Provider, AwkwardNamesAreResolvedNeverSpliced)
{
    // The table's name holds a blank, quotes, a dot and a question mark, none of which may be read
    // as the end of the name, a schema or a parameter. One column has a blank in its name, and the
    // other is called like a keyword.
    source->Run(R"(CREATE TABLE "Größe ""a"".b?" ("Part No" INT PRIMARY KEY, "select" TEXT DEFAULT 'x'))");
    std::shared_ptr<IRowset> opened;
    ASSERT_EQ(session->OpenRowset({.table = u"Größe \"a\".b?"}, kEditing, opened), S_OK) << Errors();
    const auto rows = std::dynamic_pointer_cast<IRowsetChange>(opened);
    EXPECT_EQ(rows->GetColumnInfo()[0].name, u"Part No");
    EXPECT_EQ(Insert(*rows, {Int(1)}), S_OK);
    EXPECT_EQ(Set(*rows, 0, 1, Int(2)), S_OK);
    EXPECT_EQ(Text(*rows), "2|x");

    // Looked up as one whole name, this matches no table, and the listing below shows that trees
    // is still there.
    EXPECT_EQ(session->OpenRowset({.table = u"trees; drop table trees"}, {}, opened), DB_E_NOTABLE);
    EXPECT_THAT(Listing(DBSCHEMA_TABLES),
                testing::AllOf(HasSubstr("|Größe \"a\".b?|TABLE\n"), HasSubstr("|trees|TABLE")));
}

TEST_P(Provider, VeryLongLinkConditionsRun)
{
    // 100,001 values, of which 3 is the single one that a tree has as its id.
    std::string values = "3";
    for (int i = 10; i < 100010; ++i)
        values += "," + std::to_string(i);
    EXPECT_EQ(Text(*Open("select name from trees where id in (" + values + ")")), "ash");

    // AND binds closer than OR, so this makes 5,001 pairs, and the table meets just the one of id
    // 2 and elm. Such a chain is as deep an expression as it is long, far past the 1000 levels
    // that SQLite allows by default.
    std::string pairs = "id=9 and name='x'";
    for (int i = 5000; i > 0; --i)
        pairs += " or id=" + std::to_string(i) + " and name='elm'";
    EXPECT_EQ(Text(*Open("select name from trees where " + pairs + " or id = 3 order by id")), "elm\nash");
    EXPECT_EQ(Execute("delete from trees where (" + pairs + ") and id > 0"), 1);
}

TEST_P(Provider, ACancelledStatementChangesNothingAndCostsNoEarlierWork)
{
    // MariaDB would go on building the numbers a long while after it was told to stop.
    const auto slowCount = [this](int count) {
        // The added "0" makes it ten times as many rounds. benchmark gives 0 and not the count,
        // which the delete below allows for.
        return IsMariaDb() ? "select benchmark(" + std::to_string(count) + "0, md5('x'))"
                           : Numbers(count) + "select count(*) from n";
    };
    const auto slowRead = Prepare(slowCount(2000000000));
    const auto open = [&] {
        std::shared_ptr<IRowset> rows;
        return slowRead->Open({}, {}, rows);
    };
    EXPECT_EQ(Cancelled(*slowRead, open), DB_E_CANCELED);
    EXPECT_FALSE(session->InTransaction());

    Execute("update trees set name = 'fir' where id = 1");
    // With the update pending, cancelling the read must undo the read's own traces and nothing
    // else.
    EXPECT_EQ(Cancelled(*slowRead, open), DB_E_CANCELED);
    // Run to its end, this would delete each tree: their ids are below 3,000,010, and also below
    // the 10 that is left on MariaDB, where the inner query gives 0.
    const auto slowWrite = Prepare("delete from trees where id < (" + slowCount(3000000) + ") + 10");
    std::int64_t count = 0;
    EXPECT_EQ(Cancelled(*slowWrite, [&] { return slowWrite->Execute({}, count); }), DB_E_CANCELED);

    const auto commit = Prepare("COMMIT WORK");
    // A Cancel that finds nothing to stop must not be kept for the next Execute, or the commit
    // would fail.
    commit->Cancel(); // nothing is running
    EXPECT_EQ(commit->Execute({}, count), S_OK);
    // The update from before the two cancelled statements is committed, and no row is deleted.
    EXPECT_EQ(Names(), "fir\nelm\nash");
}

TEST_P(Provider, ALockedRowIsWaitedForAndThenReported)
{
    Execute("update trees set height = 1");
    // The first session lives on in `holder`, with its update uncommitted and its locks held,
    // while `session` becomes a second connection, which the helpers use from here on.
    const auto holder = std::exchange(session, source->Connect());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Failed(Try("update trees set height = 2")));
    // The driver has to give the other side some time to let go before it reports the lock.
    EXPECT_GT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_THAT(Errors(), testing::AllOf(StartsWith(kDbLockedState), HasSubstr("locked by another program")));
    // The failed update was the first statement of this session, so no transaction may stay
    // behind.
    EXPECT_FALSE(session->InTransaction());
}

TEST_P(Provider, AReadOnlySourceRefusesWrites)
{
    DataLink link = source->Link();
    link.Set(kLinkMode, kModeRead);
    ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK);
    EXPECT_FALSE(session->GetCapabilities().writable);
    // The same query gives a rowset that can be written on a normal link; the read mode takes that
    // interface away.
    EXPECT_FALSE(std::dynamic_pointer_cast<IRowsetChange>(Open("select * from trees")));
    EXPECT_EQ(Try("delete from trees"), DB_SEC_E_PERMISSIONDENIED);
}

// A server that has gone and come back, as one does that restarts, costs each kind of call a new connection and nothing
// more; unless a transaction was open, whose changes are then lost, which the call says.
class ProviderOnAServer : public Provider {};

// Runs for the servers alone, as SQLite works inside the program and has no server to restart.
INSTANTIATE_TEST_SUITE_P(Servers, ProviderOnAServer, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

TEST_P(ProviderOnAServer, AfterARestartEachCallConnectsAgainUnlessChangesWereLost)
{
    // Enough pages for a scan to stream them, and after row 2500 more than the server can send ahead.
    constexpr int kParts = 3000;
    auto& server = dynamic_cast<ServerSource&>(*source);
    source->Run(
        (IsMariaDb() ? "CREATE TABLE shrubs (id INT)" : "CREATE SCHEMA north; CREATE TABLE north.shrubs (id INT)") +
        std::string("; CREATE TABLE parts (k INT PRIMARY KEY, pad VARCHAR(16000)); INSERT INTO parts ") +
        Numbers(kParts) + "SELECT i, CASE WHEN i > 2500 THEN REPEAT('x', 16000) END FROM n");
    // Shared by the steps, so that something opened before one restart is used after later ones:
    // the first step opens `trees`, and the last one writes to it.
    std::shared_ptr<IRowsetChange> trees;
    std::shared_ptr<IRowsetLocate> parts;
    std::shared_ptr<ICommandText> byId;
    // Positions count from 0 and k from 1, so positions 2500 to 2999 give k = 2501 to 3000, the
    // list built below.
    const auto partsFrom = [&](int first, int end) {
        std::string text;
        for (int k = first; k < end; ++k)
            text += ToUtf8(QorValueText(Values(*parts, RowAt(*parts, k)).at(0))) + ",";
        return text;
    };
    std::string lastParts;
    for (int k = 2501; k <= kParts; ++k)
        lastParts += std::to_string(k) + ",";
    const struct {
        const char* what;
        std::function<void()> before;
        std::function<std::string()> firstCall; // after the restart
        std::string expected;
    } kSteps[] = {
        {"a page of rows whose keys were read before", [&] { trees = Edit("select * from trees"); },
         [&] { return Text(*trees, RowAt(*trees, 2)); }, "3|ash|NULL"},
        {"a statement prepared before", [&] { byId = Prepare("select name from trees where id = ?"); },
         [&] {
             const std::vector<QorValue> id = {Int(2)};
             std::shared_ptr<IRowset> found;
             Require(byId->Open(id, {}, found));
             return Text(*found);
         },
         "elm"},
        {"a list of tables", {}, [&] { return Listing(DBSCHEMA_TABLES); }, "|trees|TABLE"},
        {"a table opened by name",
         {},
         [&] {
             std::shared_ptr<IRowset> opened;
             Require(session->OpenRowset({.schema = server.DefaultSchema(), .table = u"trees"}, {}, opened));
             return Text(*opened);
         },
         "2|elm|12.50"},
        {"a scan that streams its rows",
         [&] {
             parts = Open("select k, pad from parts order by k");
             parts->SetScanning(true);
             partsFrom(0, 2500);
         },
         [&] { return partsFrom(2500, kParts); }, lastParts},
        {"a statement in the schema set before", [&] { Execute("SET SCHEMA 'north'"); },
         [&] { return Text(*Open("select count(*) from shrubs")); }, "0"},
        {"a write, which opens a transaction",
         {},
         [&] {
             Require(Set(*trees, 0, 2, u"fir"));
             return Text(*trees, RowAt(*trees, 0));
         },
         "1|fir|"},
    };
    // Each round prepares, drops the connections and then makes one call, which has to give its
    // result as if nothing had happened. A step that needs no preparation has an empty function,
    // which tests as false.
    for (const auto& step : kSteps) {
        SCOPED_TRACE(step.what);
        if (step.before)
            step.before();
        // No transaction is open at this point in any of the rounds, as the write is the last
        // step; nothing is lost here, and so the calls may connect again quietly.
        server.DropConnections();
        EXPECT_THAT(step.firstCall(), HasSubstr(step.expected));
        EXPECT_TRUE(session->IsConnected());
    }
    parts->SetScanning(false);

    // The write was not committed, and is lost with the server. The next call says so, and is not made again on a
    // new connection, where it would succeed as if nothing had been lost; the one after that succeeds.
    const auto transaction = session->GetTransaction();
    // Held here so that its state can still be read after the loss, when the session no longer
    // counts itself in a transaction.
    ASSERT_TRUE(transaction);
    server.DropConnections();
    EXPECT_TRUE(Failed(Set(*trees, 1, 2, u"yew")));
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_EQ(transaction->state, DbTransaction::State::RolledBack);
    EXPECT_FALSE(session->InTransaction());
    // Connects anew, and sets the schema back from 'north', so that the plain name trees is found
    // again.
    Execute("SET SCHEMA ''");
    Execute("insert into trees (name) values ('fir')");
    server.DropConnections();
    // On a fresh connection a commit would succeed with nothing to commit, and the insert would
    // vanish without a word; so the loss has to be told here.
    EXPECT_TRUE(Failed(Try("COMMIT WORK")));
    EXPECT_THAT(Errors(), HasSubstr("rolled back"));
    EXPECT_FALSE(session->InTransaction());
    EXPECT_EQ(Text(*Open("select name from trees order by id")), "oak\nelm\nash");
    // Neither the "fir" of the last step nor the inserted one has reached the database.
    EXPECT_EQ(Names(), "oak\nelm\nash");
}

TEST_P(Provider, ADroppedTableAndAClosedSessionAreReported)
{
    source->Run("CREATE TABLE shrubs (id INT PRIMARY KEY); INSERT INTO shrubs VALUES (1)");
    const auto shrubs = Open("select * from shrubs");
    source->Run("DROP TABLE shrubs");
    DBBINDING binding{1};
    // The rowset opened without trouble; that its table is gone shows when the data of a row is
    // asked for.
    EXPECT_EQ(shrubs->GetData(0, {&binding, 1}), DB_E_NOTABLE);

    const auto trees = Edit("select * from trees");
    ASSERT_EQ(Set(*trees, 0, 2, u"fir"), S_OK);
    EXPECT_THAT(Text(*trees), HasSubstr("fir"));
    // The change to "fir" is uncommitted at this point, so closing has to drop it and free its
    // locks.
    session->Close();
    EXPECT_FALSE(session->IsConnected());
    EXPECT_TRUE(Failed(trees->GetData(0, {&binding, 1})));
    // The rowset outlives its session and reports SQLSTATE 08003, the code for a connection that
    // does not exist.
    EXPECT_THAT(Errors(), StartsWith("08003"));
    // The update would be held up if the closed session still had its locks, and the name shows
    // that "fir" was not saved.
    EXPECT_EQ(source->Run("UPDATE trees SET height = 1; SELECT name FROM trees WHERE id = 1"), "oak");
}

} // namespace
