// What every driver must do.
#include "platform/sqldata/datetime.h"
#include "provider_fixture.h"

#include <future>

using testing::HasSubstr;
using testing::StartsWith;
using namespace std::chrono_literals;

namespace {

class Provider : public ProviderFixture, public testing::WithParamInterface<std::string> {
protected:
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
        source->Run("CREATE TABLE trees (id " + ForDriver("INTEGER", "SERIAL", "INT AUTO_INCREMENT") +
                    " PRIMARY KEY, name VARCHAR(10) NOT NULL UNIQUE, height NUMERIC(10,2) DEFAULT 1.5);"
                    "INSERT INTO trees (name, height) VALUES ('oak', 20), ('elm', 12.5), ('ash', NULL);");
        session = source->Connect();
    }

    bool IsSqlite() const { return GetParam() == "SQLite"; }
    bool IsMariaDb() const { return GetParam() == "MariaDB"; }
    std::string ForDriver(const std::string& sqlite, const std::string& postgres) const
    {
        return IsSqlite() ? sqlite : postgres;
    }
    std::string ForDriver(const std::string& sqlite, const std::string& postgres, const std::string& mariaDb) const
    {
        return IsMariaDb() ? mariaDb : ForDriver(sqlite, postgres);
    }
    std::string Names() const { return source->Run("SELECT name FROM trees ORDER BY id"); }

    // Runs `work` on another thread, and cancels the command until it has ended.
    template <class Work>
    static HRESULT Cancelled(ICommandText& command, Work work)
    {
        auto result = std::async(std::launch::async, work);
        while (result.wait_for(30ms) != std::future_status::ready)
            command.Cancel();
        return result.get();
    }
};

INSTANTIATE_TEST_SUITE_P(Drivers, Provider, testing::Values("SQLite", "PostgreSQL", "MariaDB"),
                         [](const auto& test) { return test.param; });

TEST_P(Provider, PrepareTellsTheKindAndExecutesNothing)
{
    using Kind = SqlStatementKind;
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
    EXPECT_EQ(Names(), "oak\nelm\nash");
}

TEST_P(Provider, BadStatementsAreRefusedWithTheDatabasesReason)
{
    const auto command = session->CreateCommand();
    EXPECT_EQ(command->Prepare(u"select * from shrubs"), DB_E_NOTABLE);
    EXPECT_THAT(Errors(), testing::AllOf(StartsWith("42"), HasSubstr("shrubs")));
    for (const CStringView sql : {u"select \"nmae\" from trees", u"update trees set girth = 1", u"selec 1", u" -- ",
                                  u"select 1; drop table trees", u"commit; drop table trees", u"set schema 'a' 'b'"}) {
        EXPECT_EQ(command->Prepare(sql), DB_E_ERRORSINCOMMAND) << ToUtf8(sql);
        EXPECT_THAT(Errors(), StartsWith("42"));
    }
    std::int64_t count = 0;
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

    EXPECT_EQ(Execute("update trees set name = name || ? where id < 3", {u"';--"}), 2);
    EXPECT_TRUE(session->InTransaction());
    EXPECT_EQ(Text(*rows), "oak';--\nelm';--\nash");
    Execute("ROLLBACK WORK");
    EXPECT_EQ(Text(*rows), "oak\nelm\nash");

    EXPECT_EQ(Execute("update trees set name = 'fir' where id = 2"), 1);
    EXPECT_EQ(Execute("delete from trees where id = 9"), 0);
    if (IsMariaDb()) { // which would commit the update first
        EXPECT_TRUE(Failed(Try("create table shrubs (id int)")));
        EXPECT_THAT(Errors(), HasSubstr("Commit or restore them first"));
    } else {
        EXPECT_EQ(Execute("create table shrubs (id int)"), 0);
    }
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
    EXPECT_EQ(Set(*rows, 0, 2, u"elm"), DB_E_INTEGRITYVIOLATION);
    EXPECT_THAT(Errors(), StartsWith("23"));
    EXPECT_FALSE(session->InTransaction());

    ASSERT_EQ(Set(*rows, 0, 2, u"fir"), S_OK);
    EXPECT_EQ(Set(*rows, 1, 1, Int(3)), DB_E_INTEGRITYVIOLATION);
    EXPECT_EQ(rows->DeleteRow(RowAt(*rows, 2)), DB_E_INTEGRITYVIOLATION);
    EXPECT_EQ(Try("select * from shrubs"), DB_E_NOTABLE);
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
    Execute("insert into nests values (99)");
    EXPECT_EQ(Try("COMMIT WORK"), DB_E_INTEGRITYVIOLATION);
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
    EXPECT_EQ(Insert(*rows, {{}, u"alder"}), S_OK);
    EXPECT_EQ(Set(*rows, 0, 2, u"yew"), S_OK);
    EXPECT_EQ(Set(*rows, 0, 1, Int(-7)), S_OK);
    const HROW elm = RowAt(*rows, 1);
    EXPECT_EQ(rows->DeleteRow(elm), S_OK);
    EXPECT_EQ(rows->DeleteRow(elm), DB_E_DELETEDROW);
    EXPECT_EQ(Text(*rows), ForDriver("-7|yew|NULL|YEW\n1|oak|20|OAK\n4|alder|1.5|ALDER",
                                     "-7|yew|NULL|YEW\n1|oak|20.00|OAK\n4|alder|1.50|ALDER"));

    // The key of a deleted row comes back on a new one.
    EXPECT_EQ(Insert(*rows, {Int(2), u"fir", {}, {}}), S_OK);
    EXPECT_EQ(Text(*rows, RowAt(*rows, 3)), "2|fir|NULL|FIR");
    Execute("COMMIT WORK");
    EXPECT_EQ(Names(), "yew\noak\nfir\nalder");
}

TEST_P(Provider, ARowOfDefaultsAndAChangedPartOfAKeyAreWritten)
{
    source->Run("CREATE TABLE marks (id INT NOT NULL DEFAULT 5, code VARCHAR(3) NOT NULL DEFAULT 'a', "
                "note VARCHAR(10) DEFAULT 'x', PRIMARY KEY (id, code))");
    const auto rows = Edit("select * from marks");
    ASSERT_EQ(Insert(*rows, {}), S_OK) << Errors();
    EXPECT_EQ(Set(*rows, 0, 2, u"b"), S_OK) << Errors();
    EXPECT_EQ(Set(*rows, 0, 3, u"y"), S_OK) << Errors(); // found by its new key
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
    source->Run(ForDriver("BEGIN EXCLUSIVE;", "BEGIN; LOCK trees NOWAIT;",
                          "SET lock_wait_timeout = 1; LOCK TABLES trees WRITE;") +
                "DELETE FROM trees WHERE id = 2; COMMIT" + ForDriver("", "", "; UNLOCK TABLES"));

    EXPECT_EQ(Set(*rows, 1, 2, u"fir"), DB_E_DELETEDROW);
    EXPECT_EQ(rows->DeleteRow(RowAt(*rows, 1)), DB_E_DELETEDROW);
    EXPECT_THAT(Errors(), HasSubstr("removed"));
    EXPECT_EQ(Set(*rows, 2, 2, u"fir"), S_OK);
    EXPECT_EQ(Text(*rows), oak + "\nNULL|NULL|NULL\n3|fir|NULL");
}

TEST_P(Provider, ValuesThatDoNotFitAreRefusedNotCut)
{
    const auto rows = Edit("select id, name, height, id + 1 from trees");
    const std::pair<DBBINDING, DBSTATUS> cases[] = {
        {{1, {}, u"abc"}, DBSTATUS_E_CANTCONVERTVALUE},     {{1, {}, 1.5}, DBSTATUS_E_CANTCONVERTVALUE},
        {{2, {}, u"eleven long"}, DBSTATUS_E_DATAOVERFLOW}, {{3, {}, u"1.005"}, DBSTATUS_E_DATAOVERFLOW},
        {{3, {}, u"123456789"}, DBSTATUS_E_DATAOVERFLOW},   {{4, {}, Int(1)}, DBSTATUS_E_PERMISSIONDENIED},
        {{5, {}, Int(1)}, DBSTATUS_E_BADACCESSOR},
    };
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
    EXPECT_EQ(Values(*Open("select k.* from kinds k, trees where trees.id = 1"), 0), values);

    for (const DBCOLUMNINFO& column : rows->GetColumnInfo()) {
        if (column.wType == DBTYPE_BOOL || column.wType == DBTYPE_BYTES)
            continue;
        const std::string condition = ToUtf8(column.name + u" = " + QorValueLiteral(values[column.iOrdinal - 1]));
        EXPECT_EQ(Text(*Open("select id from kinds where ok = TRUE and " + condition)), "9007199254740993")
            << ToUtf8(column.name);
    }
    // A time typed without seconds, or a day alone.
    for (const char* typed : {"1999-12-31", "1999-12-31 01:02"}) {
        const std::string after = ToUtf8(QorValueLiteral(*QorParseTimestamp(typed)));
        EXPECT_EQ(Text(*Open("select id from kinds where moment > " + after)), "9007199254740993") << after;
    }
}

TEST_P(Provider, ColumnsAreDescribedAsDeclared)
{
    // MariaDB computes nothing from a column that it numbers itself.
    source->Run(
        "ALTER TABLE trees ADD note TEXT DEFAULT 'it''s'; ALTER TABLE trees ADD twice INT GENERATED ALWAYS AS " +
        ForDriver("(id * 2) VIRTUAL", "(id * 2) STORED", "(height * 2) VIRTUAL"));
    const std::vector<DBCOLUMNINFO> columns = Prepare("select * from trees")->GetColumnInfo();
    ASSERT_EQ(columns.size(), 5U);
    EXPECT_EQ(columns[0].dwFlags, DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE | DBCOLUMNFLAGS_KEYCOLUMN);
    EXPECT_EQ(columns[1].dwFlags, DBCOLUMNFLAGS_WRITE);
    EXPECT_EQ(columns[1].ulColumnSize, 10U);
    EXPECT_EQ(std::tuple(columns[2].wType, columns[2].bPrecision, columns[2].bScale),
              std::tuple(DBTYPE_NUMERIC, 10, 2));
    EXPECT_EQ(columns[2].defaultValue, IsMariaDb() ? u"1.50" : u"1.5");
    EXPECT_EQ(columns[3].dwFlags, DBCOLUMNFLAGS_WRITE | DBCOLUMNFLAGS_ISNULLABLE);
    EXPECT_EQ(columns[3].ulColumnSize, kQorUnboundedLength);
    EXPECT_EQ(columns[3].defaultValue, u"it's");
    EXPECT_EQ(columns[4].dwFlags, DBCOLUMNFLAGS_ISNULLABLE);
}

TEST_P(Provider, QueriesGiveTheDatabasesRowsAndOnlyThoseOfOneTableCanBeWritten)
{
    source->Run("CREATE VIEW tall AS SELECT name FROM trees WHERE height > 15");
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
        EXPECT_EQ(Text(*Open(sql, {})), source->Run(sql)) << sql;
        EXPECT_EQ(std::dynamic_pointer_cast<IRowsetChange>(rows) != nullptr, writable) << sql;
    }
    EXPECT_EQ(Text(*Open("select name from trees where id = ?", kEditing, {Int(2)})), "elm");
    EXPECT_EQ(Text(*Open("select name || ? from trees where id = ?", kEditing, {u"s", Int(2)})), "elms");
}

TEST_P(Provider, LargeResultsScrollWhateverTheirKey)
{
    constexpr int kRows = 30001; // the keys and rows that are spooled do not fit in memory
    source->Run("CREATE TABLE big (code " + ForDriver("TEXT", "TEXT", "VARCHAR(40)") +
                " NOT NULL, part INT NOT NULL, n INT UNIQUE, PRIMARY KEY (code, part))" +
                ForDriver(" WITHOUT ROWID;", ";") + "INSERT INTO big " + Numbers(kRows) +
                "SELECT 'a rather long code ' || (i % 97), i, i FROM n");
    for (const char* sql :
         {"select n, code from big order by n desc", "select distinct n, code from big order by n desc"}) {
        const auto rows = Open(sql);
        for (const int position : {kRows - 1, 0, 99, 100, 15555, 3}) {
            const int n = kRows - position;
            EXPECT_EQ(Text(*rows, RowAt(*rows, position)),
                      std::to_string(n) + "|a rather long code " + std::to_string(n % 97));
        }
        std::vector<HROW> found;
        EXPECT_EQ(rows->GetRowsAt(DBBMK_LAST, -2, 32, found), DB_S_ENDOFROWSET);
        EXPECT_EQ(found.size(), 3U);
        EXPECT_EQ(rows->GetRowsAt(DBBMK_FIRST, -1, 1, found), DB_E_BADSTARTPOSITION);
    }

    const auto rows = Edit("select n, code from big order by n");
    for (const int position : {5, 0, 4, 3})
        ASSERT_EQ(rows->DeleteRow(RowAt(*rows, position)), S_OK);
    ASSERT_EQ(Set(*rows, 3, 2, u"new"), S_OK);
    EXPECT_EQ(Text(*rows, RowAt(*rows, 2)), "4|a rather long code 4");
    EXPECT_EQ(Text(*rows, RowAt(*rows, 3)), "8|new");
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
        rows.SetScanning(false);
        return text;
    };
    const auto anotherProgramWrites = [&](const std::string& sql) {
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
    anotherProgramWrites("UPDATE parts SET name = 'part 9999' WHERE k = 5000");
    const std::string expectedMoved = rowByRow(*moved);
    EXPECT_THAT(expectedMoved, HasSubstr("5000|part 9999|PART 9999"));
    EXPECT_EQ(scan(*moved), expectedMoved);
    anotherProgramWrites("DELETE FROM parts WHERE k = 1");
}

// A search asks the database which rows may hold a text. Whatever the letters, their case, blanks and signs of LIKE, no
// row that holds it is missed, and plain texts leave no other rows.
TEST_P(Provider, CandidatesOfASearchMissNoRowThatMatches)
{
    source->Run("CREATE TABLE words (k INT PRIMARY KEY, w VARCHAR(40), c CHAR(8), n INT)");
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
            const bool plain = std::ranges::all_of(search.text, [](char16_t c) { return c < 0x80 && c != u'%'; });
            std::optional<std::vector<std::size_t>> candidates;
            Require(view->FindCandidates(std::vector{column}, search, candidates));
            if (!candidates) { // where each letter may be any characters, or a number could read as the text
                EXPECT_TRUE(!plain || column == 3);
                continue;
            }
            std::vector<std::size_t> matching;
            for (std::size_t position = 0; position < count; ++position) {
                const QorValue value = Values(*view, RowAt(*view, static_cast<std::int64_t>(position)))[column];
                if (!QorIsNull(value) && search.Matches(QorValueText(value)))
                    matching.push_back(position);
            }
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
        EXPECT_FALSE(candidates);
    }
    // Columns together give the rows of each.
    std::optional<std::vector<std::size_t>> inText;
    Require(view->FindCandidates(std::vector<std::size_t>{1, 3}, {u"oak"}, inText));
    std::optional<std::vector<std::size_t>> candidates;
    Require(view->FindCandidates(std::vector<std::size_t>{0, 1, 2, 3}, {u"oak"}, candidates));
    EXPECT_EQ(candidates, inText);
}

TEST_P(Provider, IntegerKeysAndColumnsComeWholeInTheirOrder)
{
    // Far more digits than one read of the driver gives, of both signs and the extremes, out of key order.
    constexpr int kRows = 20000;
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
    EXPECT_THAT(expected, HasSubstr(ForDriver("|c1|-7.5", "|c1|-7.50"))); // as the database keeps it
    EXPECT_EQ(Text(*Open(query)), expected);
    EXPECT_EQ(Text(*Open("select odd.k, note, code, price from odd, trees where trees.id = 1 order by note desc, k")),
              expected);
    const auto scanned = Open(query);
    scanned->SetScanning(true);
    EXPECT_EQ(Text(*scanned), expected);

    const auto photos = Open("select k, photo from odd order by k");
    for (std::vector<HROW> rows; Require(photos->GetNextRows(50, rows)), !rows.empty();) {
        for (const HROW row : rows) {
            const std::vector<QorValue> values = Values(*photos, row);
            const auto k = std::get<std::int64_t>(values[0]);
            ASSERT_EQ(values[1], QorValue(QorBytes(k % 11 * 97, 0))) << k;
        }
    }
}

TEST_P(Provider, AwkwardNamesAreResolvedNeverSpliced)
{
    source->Run(R"(CREATE TABLE "Größe ""a"".b?" ("Part No" INT PRIMARY KEY, "select" TEXT DEFAULT 'x'))");
    std::shared_ptr<IRowset> opened;
    ASSERT_EQ(session->OpenRowset({.table = u"Größe \"a\".b?"}, kEditing, opened), S_OK) << Errors();
    const auto rows = std::dynamic_pointer_cast<IRowsetChange>(opened);
    EXPECT_EQ(rows->GetColumnInfo()[0].name, u"Part No");
    EXPECT_EQ(Insert(*rows, {Int(1)}), S_OK);
    EXPECT_EQ(Set(*rows, 0, 1, Int(2)), S_OK);
    EXPECT_EQ(Text(*rows), "2|x");

    EXPECT_EQ(session->OpenRowset({.table = u"trees; drop table trees"}, {}, opened), DB_E_NOTABLE);
    EXPECT_THAT(Listing(DBSCHEMA_TABLES),
                testing::AllOf(HasSubstr("|Größe \"a\".b?|TABLE\n"), HasSubstr("|trees|TABLE")));
}

TEST_P(Provider, VeryLongLinkConditionsRun)
{
    std::string values = "3";
    for (int i = 10; i < 100010; ++i)
        values += "," + std::to_string(i);
    EXPECT_EQ(Text(*Open("select name from trees where id in (" + values + ")")), "ash");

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
    EXPECT_EQ(Cancelled(*slowRead, open), DB_E_CANCELED);
    const auto slowWrite = Prepare("delete from trees where id < (" + slowCount(3000000) + ") + 10");
    std::int64_t count = 0;
    EXPECT_EQ(Cancelled(*slowWrite, [&] { return slowWrite->Execute({}, count); }), DB_E_CANCELED);

    const auto commit = Prepare("COMMIT WORK");
    commit->Cancel(); // nothing is running
    EXPECT_EQ(commit->Execute({}, count), S_OK);
    EXPECT_EQ(Names(), "fir\nelm\nash");
}

TEST_P(Provider, ALockedRowIsWaitedForAndThenReported)
{
    Execute("update trees set height = 1");
    const auto holder = std::exchange(session, source->Connect());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(Failed(Try("update trees set height = 2")));
    EXPECT_GT(std::chrono::steady_clock::now() - start, 2s);
    EXPECT_THAT(Errors(), testing::AllOf(StartsWith(kDbLockedState), HasSubstr("locked by another program")));
    EXPECT_FALSE(session->InTransaction());
}

TEST_P(Provider, AReadOnlySourceRefusesWrites)
{
    DataLink link = source->Link();
    link.Set(kLinkMode, kModeRead);
    ASSERT_EQ(ConnectDataLink(link, {}, session), S_OK);
    EXPECT_FALSE(session->GetCapabilities().writable);
    EXPECT_FALSE(std::dynamic_pointer_cast<IRowsetChange>(Open("select * from trees")));
    EXPECT_EQ(Try("delete from trees"), DB_SEC_E_PERMISSIONDENIED);
}

TEST_P(Provider, ADroppedTableAndAClosedSessionAreReported)
{
    source->Run("CREATE TABLE shrubs (id INT PRIMARY KEY); INSERT INTO shrubs VALUES (1)");
    const auto shrubs = Open("select * from shrubs");
    source->Run("DROP TABLE shrubs");
    DBBINDING binding{1};
    EXPECT_EQ(shrubs->GetData(0, {&binding, 1}), DB_E_NOTABLE);

    const auto trees = Edit("select * from trees");
    ASSERT_EQ(Set(*trees, 0, 2, u"fir"), S_OK);
    EXPECT_THAT(Text(*trees), HasSubstr("fir"));
    session->Close();
    EXPECT_FALSE(session->IsConnected());
    EXPECT_TRUE(Failed(trees->GetData(0, {&binding, 1})));
    EXPECT_THAT(Errors(), StartsWith("08003"));
    EXPECT_EQ(source->Run("UPDATE trees SET height = 1; SELECT name FROM trees WHERE id = 1"), "oak");
}

} // namespace
