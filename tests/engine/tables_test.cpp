/*
 * Tests the work between links and table rows: finding links by a condition, checking them against
 * the database, fixing what the check reports, and exporting them to files and tables. The fixture
 * links circles 1, 2 and 4 to the trees with those ids and leaves circle 3 free for the tests.
 * Many tests change rows through park.Run, outside the engine, and then look at what Check, FixAll
 * or an export makes of it.
 */
#include "park_fixture.h"
#include "platform/base/files.h"
#include "sqlsupport/session.h"

using namespace testing;

namespace {

class Tables : public ParkFixture {
protected:
    Tables()
    {
        for (const int i : {0, 1, 3})
            TestPark::Link(circles[static_cast<size_t>(i)], i + 1);
    }

    static CQelCTable Table(const CQelPath& path)
    {
        CQelCTable table;
        EXPECT_TRUE(table.init(path));
        return table;
    }
    static CQelCSynch Check(CStringView linkTemplate = TestPark::kLinkTemplate)
    {
        CQelCSynch result;
        EXPECT_TRUE(Table(*qelUpiLpnDsc(linkTemplate)).synch(result));
        return result;
    }
    static bool FixAll(CQelCSynch& result)
    {
        // A fix handles only marked entries, so all of them are marked first.
        result.setMark(true, 0, result.getQty());
        return result.fix();
    }
    bool ExportTo(CStringView table, const std::vector<CString>& fields = {u"species"}) const
    {
        return Table(*trees).exportLinks(LinksOfTemplate(), Table(TestPark::Table(table)), fields, *trees);
    }

    std::shared_ptr<const CQelLTable> trees = qelUpiLpnDsc(u"Trees");
};

TEST_F(Tables, ConditionsSelectTheLinksOfOneTemplateOrOfAll)
{
    TestPark::AddLinkTemplate(u"Species", TestPark::Table(), {u"species"});
    TestPark::Link(circles[2], TestPark::Key({u"Oak"}, u"Species"));
    CQelQuery query;
    query.SetQueryName(u"Species");
    query.InitSessionByQelPath(*trees);

    // The query took its path from the Trees template, so only links of that template count.
    // Circle 3 has the key Oak too, but through Species.
    EXPECT_THAT(Numbers(Table(query).getLinkSel(u"species = 'Oak'")->select()), ElementsAre(1, 4));
    // A bare table path names no template, so links of both count. Tree 4 is higher than 20, and
    // as it is an oak, circle 3 is found with it.
    EXPECT_THAT(Numbers(Table(TestPark::Table()).getLinkSel(u"height > 20")->select()), ElementsAre(4, 3));
    EXPECT_EQ(Table(query).getLinkSel(u"")->length(), 3);
    EXPECT_FALSE(Table(query).getLinkSel(u"watts > 1"));
    // A condition cannot bring a second statement along, and the refusals must leave no
    // transaction open.
    EXPECT_FALSE(Table(query).getLinkSel(u"1 = 1; DELETE FROM trees"));
    EXPECT_FALSE(qelUpiGetTransactionState(query));
}

TEST_F(Tables, AQuerysConditionMayUseItsAliasesAndJoins)
{
    park.Run("CREATE TABLE visits (id INTEGER, tree INTEGER); INSERT INTO visits VALUES (1, 2), (3, 2), (4, 1)");
    // Each condition picks tree 2 under another name for the table: an alias, another case, a
    // quoted alias, or a join. In the fourth, visits 1 and 3 both lead to tree 2, which must still
    // be found once.
    for (const CStringView sql : {u"select * from trees t where t.id = 2", u"select * from TREES where trees.id = 2",
                                  u"select * from lamps \"a b\" where \"a b\".id = 2",
                                  u"select v.id from visits v join trees on v.tree = trees.id where v.id < 4",
                                  u"select * from visits, trees as t where tree = t.id and visits.id = 1"}) {
        CQelQuery query;
        query.SetSQLCommand(sql);
        EXPECT_THAT(Numbers(Table(*trees).getLinkSel(query).value_or(CQelLLinkSel()).select()), ElementsAre(2))
            << ToUtf8(sql);
    }
}

TEST_F(Tables, AFixDeletesOnlyMarkedLinksWhoseRowIsStillGone)
{
    TestPark::Link(circles[2], 1);
    EXPECT_EQ(Check().getQty(), 0);
    park.Run("DELETE FROM trees");
    CQelCSynch result = Check();
    // Four links give three entries, since links with the same key share one: circles 1 and 3 both
    // point to tree 1.
    ASSERT_EQ(result.getQty(), 3);
    EXPECT_EQ(result.getEntry(0).getMsg(), u"No row has id = 1 any more.");
    EXPECT_THAT(Numbers(result.getEntry(0).getLinkSel().select()), ElementsAre(1, 3));

    // Tree 2 returns after the check, and the entries for trees 1 and 2 are marked. The fix looks
    // again and deletes only the links of circles 1 and 3. Circle 4 keeps its link because its
    // entry is not marked.
    park.Run("INSERT INTO trees (id) VALUES (2)");
    result.setMark(true, 0, 2);
    EXPECT_TRUE(result.fix());
    EXPECT_EQ(result.getQty(), 1);
    EXPECT_THAT(Numbers(LinksOfTemplate().select()), ElementsAre(2, 4));

    park.Run("ALTER TABLE trees RENAME TO elsewhere");
    // Without the table it cannot be known whether a row is gone, so the fix fails and both links
    // stay.
    EXPECT_FALSE(FixAll(result));
    EXPECT_EQ(LinksOfTemplate().length(), 2);
    EXPECT_EQ(result.getEntry(0).getType(), kQelSynchUnreachable);
    EXPECT_TRUE(result.getEntry(0).isMore());
}

TEST_F(Tables, AChangedKeyColumnIsConvertedAndAMissingOneReported)
{
    park.Run("DROP TABLE trees; CREATE TABLE trees (id DATE)");
    // The keys are whole numbers, which cannot become dates, so there is nothing to convert.
    EXPECT_FALSE(Check().getEntry(0).isFixable());

    park.Run("DROP TABLE trees; CREATE TABLE trees (id VARCHAR(5)); INSERT INTO trees VALUES ('1'), ('2'), ('4')");
    CQelCSynch result = Check();
    ASSERT_EQ(result.getQty(), 1);
    EXPECT_EQ(result.getEntry(0).getType(), kQelSynchKeyChanged);
    EXPECT_TRUE(FixAll(result));
    EXPECT_EQ(result.getQty(), 0);
    // The third link had the number 4 as its key and now has the text 4, as the new column needs.
    EXPECT_THAT(LinksOfTemplate().getPosKey(2)->values(), ElementsAre(QorValue(u"4")));

    park.Run("ALTER TABLE trees RENAME COLUMN id TO number");
    EXPECT_EQ(Check().getEntry(0).getType(), kQelSynchKeyGone);
}

TEST_F(Tables, RowsAreFoundWhateverTheirKeysLookLike)
{
    // Each key fits its row but is awkward to compare: a number beyond the exact range of a
    // double, a quote, a decimal, another case under NOCASE, a null, a timestamp written
    // differently, and a padded text.
    const std::tuple<std::string, std::string, QelKeyValues> cases[] = {
        {"a BIGINT, b TEXT", "9007199254740993, 'O''Brien'", {9007199254740993, u"O'Brien"}},
        {"a DECIMAL(10,2), b DATE", "12345678.91, '2024-02-29'", {u"12345678.91", u"2024-02-29"}},
        {"a TEXT COLLATE NOCASE, b INTEGER", "'abc', NULL", {u"ABC", {}}},
        {"a TIMESTAMP, b CHAR(5)", "'2024-02-29T10:00:00.000', 'ab   '", {u"2024-02-29 10:00:00", u"ab"}},
    };
    for (const auto& [columns, row, key] : cases) {
        SCOPED_TRACE(columns);
        park.Run("DROP TABLE IF EXISTS t; CREATE TABLE t (" + columns + "); INSERT INTO t VALUES (" + row + ")");
        // Takes the template and the link back at the end of each round, so that the next can add
        // T again.
        const QelTransaction takenBack;
        TestPark::AddLinkTemplate(u"T", TestPark::Table(u"t"), {u"a", u"b"});
        TestPark::Link(circles[0], TestPark::Key(key, u"T"));
        EXPECT_EQ(Check(u"T").getQty(), 0);
        // With the row deleted the same key must be reported, or a lookup that finds everything
        // would pass.
        park.Run("DELETE FROM t");
        EXPECT_EQ(Check(u"T").getQty(), 1);
    }
}

TEST_F(Tables, ManyKeysAreLookedUpInBatches)
{
    // Adds trees 6 to 4500 except 4001 to the five already there, so exactly one of the keys
    // linked below has no row.
    park.Run("WITH RECURSIVE n(i) AS (SELECT 6 UNION ALL SELECT i + 1 FROM n WHERE i < 4500) "
             "INSERT INTO trees (id) SELECT i FROM n WHERE i <> 4001");
    for (int id = 1; id <= 4500; ++id)
        TestPark::Link(circles[2], id);
    ASSERT_EQ(Check().getQty(), 1);
    EXPECT_THAT(ToUtf8(Check().getEntry(0).getMsg()), HasSubstr("4001"));
    EXPECT_TRUE(ExportTo(u"out"));
    // The 3 links of the fixture and the 4500 new ones make 4503 rows. The link to the missing
    // tree 4001 is exported as well.
    EXPECT_EQ(park.Run("SELECT count(*), max(id) FROM out"), "4503|4500");
}

TEST_F(Tables, ExportsTextThatReadsBack)
{
    park.Run("UPDATE trees SET species = 'a,\"b\"' || char(10) || 'c' WHERE id = 1;"
             "UPDATE trees SET species = '', height = NULL WHERE id = 2; DELETE FROM trees WHERE id = 4");
    const auto exportAs = [&](EQelFileKind kind, const std::vector<CString>& fields) {
        return Table(*trees).exportLinks(LinksOfTemplate(), FromPath(folder / "out.txt"), kind, fields, *trees);
    };
    EXPECT_TRUE(exportAs(kQelCommaSeparated, {u"species", u"ID", u"height"}));
    // The object number and the key come first, so ID is not written a second time. An empty text
    // becomes a pair of quotes, while a null leaves nothing between the commas, as do the fields
    // of tree 4, whose row is gone.
    EXPECT_EQ(folder.Read("out.txt"),
              "object_id,id,species,height\r\n1,1,\"a,\"\"b\"\"\nc\",18.5\r\n2,2,\"\",\r\n4,4,,\r\n");
    // Here a null needs the quotes, since an empty field between spaces would be lost.
    const std::string spaced = "object_id id height\r\n1 1 18.5\r\n2 2 \"\"\r\n4 4 \"\"\r\n";
    EXPECT_TRUE(exportAs(kQelSpaceDelimited, {u"height"}));
    EXPECT_EQ(folder.Read("out.txt"), spaced);

    EXPECT_FALSE(exportAs(kQelCommaSeparated, {u"watts"}));
    const FullDisk full(10);
    EXPECT_FALSE(exportAs(kQelCommaSeparated, {}));
    // Neither the unknown column nor the failed write may touch the file of the last good export.
    EXPECT_EQ(folder.Read("out.txt"), spaced);
}

TEST_F(Tables, ExportsATableWholeOrNotAtAll)
{
    const std::string read = "SELECT * FROM \"tree \"\"list\"\"\"";
    EXPECT_TRUE(ExportTo(u"tree \"list\"", {u"planted"}));
    // The second export replaces the table of the first along with its columns, so species stands
    // where planted was.
    EXPECT_TRUE(ExportTo(u"tree \"list\""));
    EXPECT_EQ(park.Run(read), "1|1|Oak\n2|2|Lime\n4|4|Oak");
    // TREES is the table being read, only in another case.
    EXPECT_FALSE(ExportTo(u"TREES"));

    park.Run("CREATE TABLE parent (id INTEGER PRIMARY KEY); CREATE TABLE child (p REFERENCES parent);"
             "INSERT INTO parent VALUES (7); INSERT INTO child VALUES (7)");
    // Replacing parent would take away the row that child refers to, so the export is refused and
    // row 7 stays.
    EXPECT_FALSE(ExportTo(u"parent"));
    EXPECT_EQ(park.Run("SELECT * FROM parent"), "7");
    EXPECT_FALSE(qelUpiGetTransactionState(*trees));

    // The user's own edits are neither committed nor lost.
    ASSERT_TRUE(QorExecuteImmediate(*TestPark::Session().getQorSession(), u"DELETE FROM trees WHERE id = 5"));
    // While the user's transaction is open, an existing table is not replaced, but a new one can
    // still be added.
    EXPECT_FALSE(ExportTo(u"tree \"list\""));
    EXPECT_TRUE(ExportTo(u"fresh"));
    EXPECT_TRUE(qelUpiGetTransactionState(*trees));
    // Five trees are counted from outside the session, so its DELETE is still pending.
    EXPECT_EQ(park.Run("SELECT count(*) FROM trees"), "5");
}

} // namespace
