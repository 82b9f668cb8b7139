/*
 * Checks the engine's value records without a fixture: how paths print, parse and compare, how
 * label texts are filled, how a query's condition is found, and how records pass through a session
 * buffer. The buffer helper writes a record, feeds damaged copies of the list to one reader, and
 * then reads the sound list with it.
 */
#include "engine/engine.h"
#include "engine/records/storage_classes.h"

#include <gmock/gmock.h>

namespace {

CQelColDsc Column(CStringView name, const CQorData& type)
{
    return CQelColDsc(CQorColumn(CQorIdent(name), type));
}

TEST(Path, TextFormRoundTripsDotsQuotesAndEmptyLevels)
{
    // The shown form leaves the empty levels out.
    const std::tuple<CQelPath, CString, CString> cases[] = {
        {CQelPath(u"park", u"", u"", u"trees"), u"park...trees", u"park.trees"},
        {CQelPath(u"a.b", u"c\"d", u" e", u"x=y", u"Link"), u"\"a.b\".\"c\"\"d\".\" e\".\"x=y\".Link",
         u"\"a.b\".\"c\"\"d\".\" e\".\"x=y\".Link"},
        {CQelPath(u"", u"cat"), u"\"\".cat", u"cat"},
        {CQelPath(), u"", u""},
    };
    for (const auto& [path, text, shown] : cases) {
        EXPECT_EQ(path.getPath(), text);
        EXPECT_EQ(path.getShownPath(), shown);
        // All five levels start filled, so a level that init leaves alone shows up in the
        // comparisons below.
        CQelPath read = CQelPath(u"1", u"2", u"3", u"4", u"5");
        EXPECT_TRUE(read.init(text));
        EXPECT_EQ(read.getPath(), text);
        EXPECT_EQ(read, path);
    }
    // In turn: a quote left open, text after a closing quote, a quote inside a bare name, and six
    // levels instead of at most five. A refused text must leave the old path in place.
    for (const CStringView malformed : {u"\"open", u"\"a\"b", u"a\"b", u"1.2.3.4.5.6"}) {
        CQelPath path(u"kept");
        EXPECT_FALSE(path.init(malformed));
        EXPECT_EQ(path.getPath(), u"kept");
    }
}

TEST(Path, ComparesByLevelWithWildcardsAndTellsRecordClassesApart)
{
    const CQelPath path(u"park", {}, {}, u"trees", u"T");
    const CQelLTable link(path, {});
    const CQelLLabelDef label(path, {});
    EXPECT_TRUE(path.isSameTable(CQelPath(u"PARK", {}, {}, u"Trees", u"other")));
    EXPECT_FALSE(path.isSameTable(CQelPath(u"park", {}, u"public", u"trees")));
    EXPECT_TRUE(CQelPath::Any() == link);
    EXPECT_TRUE(label == path);
    // Both hold the same path, so only their classes can make them differ.
    EXPECT_FALSE(link == label);
    // The clone is asked for as a CQelPath but must keep the record's own class.
    EXPECT_EQ(QelClone<CQelPath>(link)->isA(), kQelLTable);
    EXPECT_TRUE(link.isKindOf(kQelPath));
    EXPECT_TRUE(CQelLSContainer().isKindOf(kQelLLinkSel));
    EXPECT_TRUE(CQelDQueryTable().isKindOf(kQelDTable));
}

TEST(Path, KnowsTheFormsOfOlderReleases)
{
    EXPECT_TRUE(CQelPath(u"db3", {}, {}, u"t", u"lpn").validR13());
    EXPECT_FALSE(CQelPath(u"db3", {}, {}, u"t").validR13());
    EXPECT_TRUE(CQelPath(u"db3", {}, u"t").validR12());
    EXPECT_FALSE(CQelPath(u"db3", u"base").validR12());
    EXPECT_TRUE(CQelPath().emptyR12());
    EXPECT_FALSE(CQelPath({}, {}, u"t").emptyR13());
}

TEST(LabelText, FillsReferencesOnceAndPrefersTheLongestName)
{
    const CQelLLabelDef label({}, std::vector<CString>{u"a", u"a) b", u"c"}, {.text = u"#(a)/#(a) b)/#(c)/#(d)#"});
    // The inserted #(c) is not filled again, or the result would start with 3. At #(a) b) the
    // longer name wins over a and gives 2, and #(d)# stays because no column is called d.
    EXPECT_EQ(label.labelText(std::vector<CString>{u"#(c)", u"2", u"3"}), u"#(c)/2/3/#(d)#");
}

TEST(Query, FindsTheConditionOfItsFirstSelect)
{
    // Semicolons inside strings must not end a statement. A select without a condition gives an
    // empty text, while no select at all gives nullopt.
    const std::pair<CString, std::optional<CString>> cases[] = {
        {u"update t set a = ';'; select * from t where a = 'x;y' order by b", u"a = 'x;y'"},
        {u"select * from t", u""},
        {u"delete from t where a = 1", std::nullopt},
    };
    for (const auto& [sql, condition] : cases) {
        CQelQuery query;
        query.SetSQLCommand(sql);
        EXPECT_EQ(query.GetWhereCondition(), condition);
    }
}

// Reads the record back, and makes sure that no list with an item less, more or different in type is taken.
template <class Record>
Record ThroughSessionBuffer(const Record& record)
{
    CQelResBuf items;
    record.writeSesBuf(items);
    // One record takes every damaged list and then the sound one, so anything left behind by a
    // refused read would show.
    Record read;
    for (size_t i = 0; i < items.size(); ++i) {
        if (const auto* text = std::get_if<CString>(&items[i].value)) {
            EXPECT_LE(ToUtf8(*text).size(), 4096U);
            // A long text cut in the middle of a character would not come back from UTF-8
            // unchanged.
            EXPECT_EQ(FromUtf8(ToUtf8(*text)), *text);
        }
        CQelResBuf damaged = items;
        // Item i loses its value and type first; then the list is cut to i items, which tries
        // every shorter length down to none.
        damaged[i] = {};
        EXPECT_FALSE(read.readSesBuf(damaged));
        damaged.resize(i);
        EXPECT_FALSE(read.readSesBuf(damaged));
    }
    CQelResBuf longer = items;
    longer.emplace_back();
    EXPECT_FALSE(read.readSesBuf(longer));
    EXPECT_EQ(read.pathCode(), kQelNoLevel);
    EXPECT_TRUE(read.readSesBuf(items));
    EXPECT_EQ(read.getPath(), record.getPath());
    return read;
}

TEST(SessionBuffer, CarriesWholeRecordsAndRefusesAnythingElse)
{
    const CQelPath path(u"park", u"main", u"public", u"trees", u"Näme");
    CQelQuery query;
    query.copyFrom(path);
    // One x and 2500 characters of four UTF-8 bytes make 10001 bytes, so the text needs at least
    // three items. The x shifts the characters, so that a plain cut after 4096 bytes would split
    // one.
    query.SetSQLCommand(u"x" + Join(std::vector<CString>(2500, u"\U0001F333"), u""));
    query.SetQuerySettings({2, true, false});
    const CQelQuery readQuery = ThroughSessionBuffer(query);
    EXPECT_EQ(readQuery.GetSQLCommand(), query.GetSQLCommand());
    EXPECT_EQ(readQuery.GetQuerySettings(), query.GetQuerySettings());

    const CQelLTable link(path, {Column(u"a", CQorNumeric(10, 2)), Column(u"b", CQorChar(7, true))});
    EXPECT_EQ(ThroughSessionBuffer(link).getColDsc(), link.getColDsc());

    const CQelLLabelDef label(path, std::vector<CString>{u"a", u"b"}, {u"#(a)", 3.5, 5, {-1, 2}, false});
    const CQelLLabelDef readLabel = ThroughSessionBuffer(label);
    EXPECT_EQ(readLabel.getProps(), label.getProps());
    EXPECT_EQ(readLabel.getDaCols().texts(), label.getDaCols().texts());

    CQelResBuf items;
    label.writeSesBuf(items);
    // The list is whole but comes from a label, so a link table must refuse it.
    EXPECT_FALSE(CQelLTable().readSesBuf(items));
}

} // namespace
