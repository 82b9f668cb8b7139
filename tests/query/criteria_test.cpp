/*
 * Tests the way from typed criteria to SQL text and back. The formatter turns typed values into
 * literals, BuildSimpleQuery and BuildBuilderQuery place them in a statement, and the ParseBack
 * functions read a statement into criteria again or return nothing when the tab could not show it.
 * A value that the formatter does not accept is reported through a callback, which collects it in
 * the fixture. The remaining tests cover handing criteria from one form to another, clicks on
 * parenthesis cells, insertions at a caret and escapes in names.
 */
#include "query/criteria/hand_over.h"
#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/criteria/parse_back.h"
#include "query/criteria/sql_generator.h"
#include "query/criteria/value_formatter.h"
#include "query/dialogs/name_escapes.h"
#include "query/sqltext/sql_inserter.h"
#include "shell/resource_scope.h"
#include "support/data_source.h"

#include <gtest/gtest.h>
#include <random>

namespace {

class Criteria : public testing::Test {
protected:
    // A limit with nothing but blanks typed leaves that end open; a quoted empty text is a limit.
    static std::vector<std::pair<JexRangeCriterion, CString>> RangesAndTheirConditions()
    {
        return {{{u"n", u"1", u"5"}, u"(n >= 1 AND n <= 5)"},
                {{u"n", u"-1", u" "}, u"(n >= -1)"},
                {{u"n", u"", u"5"}, u"(n <= 5)"},
                {{u"Part No", u"''", u"b"}, u"(\"Part No\" >= '' AND \"Part No\" <= 'b')"}};
    }

    // The columns differ in type on purpose: n rejects texts, the blank in Part No forces quotes
    // around the name, v keeps the number 12 apart from the text '12', and pic is a blob, on which
    // no condition is accepted.
    static CQorRow MakeColumns()
    {
        return CQorRow({CQorColumn(CQorIdent(u"n"), CQorInt()), CQorColumn(CQorIdent(u"Part No"), CQorChar(12, true)),
                        CQorColumn(CQorIdent(u"d"), CQorDate()), CQorColumn(CQorIdent(u"v"), CQorVariant()),
                        CQorColumn(CQorIdent(u"pic"), CQorBlob())});
    }

    using Refusals = std::vector<std::pair<CString, JexRefusal>>;

    const CTemporaryResourceOverride resources;
    const CQorRow columns = MakeColumns();
    // Declared before the formatter, whose callback appends here: members are destroyed in reverse
    // order, so the list outlives the callback. Entries add up within a test, and each test starts
    // with a new fixture.
    Refusals refused;
    CJexValueFormatter formatter{
        columns, [this](const CString&, const CString& typed, JexRefusal why) { refused.emplace_back(typed, why); }};
};

TEST_F(Criteria, ValuesBecomeLiteralsAndNothingElse)
{
    // Each case is column, operator, typed text and expected literal. Typed text that already is a
    // complete literal, such as 'a''b', stays as it is. The third case also begins and ends with a
    // quote, but has a single one inside, so the whole text becomes content and each of its quotes
    // is doubled. In a list, blanks around items and the trailing comma vanish, and a comma inside
    // quotes does not split. An unknown column is treated as text, and Is Null ignores the value.
    const std::array<CString, 4> cases[] = {
        {u"Part No", u"=", u"O'Brien;x", u"'O''Brien;x'"},
        {u"Part No", u"=", u"'a''b'", u"'a''b'"},
        {u"Part No", u"=", u"'x' or 1=1 --'", u"'''x'' or 1=1 --'''"},
        {u"Part No", u"Like", u"%longer than the column%", u"'%longer than the column%'"},
        {u"Part No", u"In", u" 'a,b' , O'Brien,c,", u"('a,b','O''Brien','c')"},
        {u"gone", u"=", u"1; drop table t", u"'1; drop table t'"},
        {u"n", u"In", u"1, Null", u"(1,NULL)"},
        {u"n", u"Is Null", u"abc", u""},
        {u"d", u">=", u"2024-02-29", u"DATE '2024-02-29'"},
    };
    for (const auto& [column, op, typed, literal] : cases)
        EXPECT_EQ(ToUtf8(formatter.FormatOperand(column, op, typed)), ToUtf8(literal));
    EXPECT_TRUE(formatter.AllAccepted());

    // A rejected item still comes back, as a quoted text. The result alone does not show the
    // refusal; that takes AllAccepted or the callback.
    EXPECT_EQ(formatter.FormatInList(u"n", u"abc,2"), u"'abc',2");
    // Compared with nothing, a number or a date would be compared with NULL, which nothing equals.
    formatter.FormatOperand(u"n", u"=", u" ");
    formatter.FormatOperand(u"d", FindOperatorText(u"<"), u"");
    // A text column can be compared with the empty text, so this adds no refusal, unlike the
    // number and the date above.
    EXPECT_EQ(formatter.FormatOperand(u"Part No", u"=", u""), u"''");
    EXPECT_EQ(formatter.FormatColumnValue(u"n", u" "), u"NULL"); // as a value to insert
    // Three entries from six calls: the empty text for Part No and the blank as a column value are
    // both accepted.
    EXPECT_EQ(refused,
              (Refusals{{u"abc", JexRefusal::WrongType}, {u" ", JexRefusal::Missing}, {u"", JexRefusal::Missing}}));
    EXPECT_FALSE(formatter.AllAccepted());
    // AsTypedValue marks quotes as part of the value. Passed on directly, 'a' would be read as the
    // literal for a; here the quotes are doubled and survive.
    EXPECT_EQ(formatter.FormatColumnValue(u"Part No", AsTypedValue(u"'a'")), u"'''a'''");
}

TEST_F(Criteria, StatementsHaveTheirFixedForms)
{
    EXPECT_EQ(BuildSimpleQuery(u"My T", JexQuickCriterion{u"Part No", u"Is Null", u"x"}, formatter),
              u"SELECT * FROM \"My T\"\r\n\tWHERE \"Part No\" Is Null ");
    for (const auto& [range, where] : RangesAndTheirConditions())
        EXPECT_EQ(ToUtf8(BuildSimpleQuery(u"t", range, formatter)), ToUtf8(u"SELECT * FROM t\r\n\tWHERE " + where));
    EXPECT_TRUE(formatter.AllAccepted());
    // With both ends open there is no condition to write, so the WHERE clause is left out and a
    // single NoBounds refusal is reported, with an empty text because no typed value is to blame.
    EXPECT_EQ(BuildSimpleQuery(u"t", JexRangeCriterion{u"n", u" ", u""}, formatter), u"SELECT * FROM t");
    EXPECT_EQ(refused, (Refusals{{u"", JexRefusal::NoBounds}}));
    // A row that has a field but no operator is incomplete and adds nothing to the statement.
    EXPECT_EQ(BuildBuilderQuery(u"t", {{{.field = u"n"}}}, formatter), u"SELECT * FROM t");

    // Neither the pending parenthesis nor the connector before the incomplete rows may get into the statement.
    const JexBuilderCriteria criteria{
        {{u"(", u"n", FindOperatorText(u"<"), u"1"}, {u"", u"n", u"In", u"2,3", u"", u"Or"}, {.field = u"n"}, {}},
        {u"n", u"Part No"},
        {{u"Part No", true}, {u"n", false}}};
    // Of the four rows the first two are complete. The first names no connector and gets And; the
    // Or of the second would lead to an incomplete row and is dropped, as is the parenthesis that
    // was never closed. The runs of blanks belong to the expected form.
    EXPECT_EQ(ToUtf8(BuildBuilderQuery(u"t", criteria, formatter)),
              "SELECT n, \"Part No\" FROM t\r\n\tWHERE  n < 1  And   n In (2,3)   \r\n\tORDER BY \"Part No\" DESC, n");
}

TEST_F(Criteria, QuickAndRangeComeBack)
{
    // The values are those that lose something if quotes are handled carelessly: a comma inside an
    // item, an empty item, a leading blank, and a text of digits in a column that holds numbers
    // too. Each must come back exactly as typed.
    for (const JexQuickCriterion& criterion : {JexQuickCriterion{u"n", FindOperatorText(u"<"), u"-3"},
                                               {u"Part No", u"In", u"'a,b','O''Brien',c,''"},
                                               {u"Part No", u"Like", u"' x%'"},
                                               {u"v", FindOperatorText(u"="), u"'12'"},
                                               {u"d", u"Is Not Null", u""}}) {
        const auto back = ParseBackQuick(BuildSimpleQuery(u"t", criterion, formatter), u"t", columns);
        ASSERT_TRUE(back) << ToUtf8(criterion.value);
        EXPECT_EQ(ToUtf8(back->field + back->op + back->value),
                  ToUtf8(criterion.field + criterion.op + criterion.value));
    }
    for (const auto& [range, where] : RangesAndTheirConditions()) {
        const auto back = ParseBackRange(BuildSimpleQuery(u"t", range, formatter), u"t", columns);
        ASSERT_TRUE(back) << ToUtf8(where);
        // An open limit may be typed as blanks but comes back empty, so the expected side is
        // reduced in the same way. The quoted empty text is a limit and keeps its quotes. The bars
        // make a value that moved from one limit to the other show up.
        EXPECT_EQ(ToUtf8(back->field + u"|" + back->from + u"|" + back->to),
                  ToUtf8(range.field + u"|" + (IsOpenBound(range.from) ? u"" : range.from) + u"|" +
                         (IsOpenBound(range.to) ? u"" : range.to)));
    }
    // Case differs in the keywords, the table and the field, and one date has the DATE prefix
    // while the other is a plain text. The field comes back as the column spells it, and both
    // limits as bare days.
    const auto range =
        ParseBackRange(u"select * from T where (D >= date '2020-01-01' and d <= '2020-12-31')", u"t", columns);
    ASSERT_TRUE(range);
    EXPECT_EQ(range->field + range->from + range->to, u"d2020-01-012020-12-31");
}

// A select list of "*" shows every column that the table has when the query runs, not only those of today.
TEST_F(Criteria, AllColumnsStayAllColumns)
{
    // The 2 in the ORDER BY is a position. Behind "*" it counts the columns of the table, so it
    // means Part No.
    const auto criteria = ParseBackBuilder(u"select * from t where n = 1 order by 2", u"t", columns);
    ASSERT_TRUE(criteria);
    // An empty list stands for all columns, which is why the statement built from it says "*"
    // again instead of listing names.
    EXPECT_TRUE(criteria->shownFields.empty());
    EXPECT_EQ(ToUtf8(BuildBuilderQuery(u"t", *criteria, formatter)),
              "SELECT * FROM t\r\n\tWHERE ( n = 1 )  \r\n\tORDER BY \"Part No\"");
}

TEST_F(Criteria, WhatATabCannotShowIsNotTaken)
{
    // One part that the Query Builder has no place for is enough to turn down the whole statement.
    // Dropping only that part, say a LIMIT or a NOT, would show the user criteria that select
    // other rows.
    for (const CString sql :
         {u"update t set n = 1", u"select * from u", u"select distinct n from t", u"select n as m from t",
          u"select n + 1 from t", u"select * from t limit 1", u"select * from t order by n nulls last",
          u"select * from t where not n = 1", u"select * from t where n not in (1)", u"select * from t where n",
          u"select * from t where n = v", u"select * from t where n = 'abc'", u"select * from t where 1 = n",
          u"select * from t where n = 1 and exists (select 1 from t where n = 2)", u"select * from t where pic is null",
          u"select * from t where n in (select 1)", u"select * from t where n between 1 and 2 or n = 3"})
        EXPECT_FALSE(ParseBackBuilder(sql, u"t", columns)) << ToUtf8(sql);
    EXPECT_FALSE(ParseBackQuick(u"select * from t where n = 1 or n = 2", u"t", columns));
    // Quick has no place for a list of shown columns, so a statement that names one is turned down
    // although its condition would fit.
    EXPECT_FALSE(ParseBackQuick(u"select n from t where n = 1", u"t", columns));
    EXPECT_FALSE(ParseBackRange(u"select * from t where n = 3", u"t", columns));
    EXPECT_FALSE(ParseBackRange(u"select * from t where n >= 1 or n <= 5", u"t", columns));
    // ParseBackRange wants the lower limit first, whereas RangeCriterionOf, tested further down,
    // accepts rows in either order.
    EXPECT_FALSE(ParseBackRange(u"select * from t where n <= 5 and n >= 1", u"t", columns));
    EXPECT_FALSE(ParseBackRange(u"select * from t where n >= 1 and d <= '2020-12-31'", u"t", columns));
}

TEST_F(Criteria, RandomBuilderCriteriaSelectTheSameRowsAfterParseBack)
{
    // The cross join gives 4 * 6 * 3 = 72 rows. They put NULL beside the text 'null', and the
    // number 12 beside the text '12', so a literal of the wrong kind changes which rows are found.
    SqliteSource source(R"(create table t(n integer, "Part No" varchar(12), d date, v, pic blob);
        with a(x) as (values (1), (2), (-3), (null)), b(x) as (values ('a,b'), ('O''Brien'), (''), (' c'), ('null'), (null)),
             c(x) as (values (12), ('12'), ('x'))
        insert into t select a.x, b.x, null, c.x, null from a, b, c)");
    const std::pair<CString, std::vector<CString>> values[] = {
        {u"n", {u"1", u"2", u"-3", u"null"}},
        {u"Part No", {u"'a,b'", u"O'Brien", u"''", u"' c'", u"null", u"%b%"}},
        {u"v", {u"12", u"'12'", u"x"}}};
    // The seed is fixed and the generator's numbers are defined by the C++ standard, so each run
    // of the test tries the same criteria and a failure can be repeated. A standard distribution
    // in place of the remainder could differ between libraries.
    std::mt19937 random(1);
    const auto any = [&](const auto& list) { return list[random() % std::size(list)]; };

    for (int run = 0; run < 300; ++run) {
        JexBuilderCriteria criteria{std::vector<JexBuilderRow>(1 + random() % 6)};
        for (JexBuilderRow& row : criteria.rows) {
            const auto [field, typed] = any(values);
            row = {u"", field, any(OperatorList()), any(typed), u"", random() % 2 != 0 ? u"Or" : u""};
            // A list operator gets a second value behind a comma, so that splitting and joining of
            // items is covered too.
            if (OperatorTakesList(row.op))
                row.value += u"," + any(typed);
        }
        for (auto groups = random() % 4; groups > 0; --groups) {
            const size_t first = random() % criteria.rows.size();
            ClickOpeningCell(criteria.rows, first);
            // The closing row is drawn from first up to the last row: with 6 rows and first = 4 it
            // is 4 or 5. A click can also take away a parenthesis from an earlier round, so the
            // number of groups may be lower than the number of rounds.
            ClickClosingCell(criteria.rows, first + random() % (criteria.rows.size() - first));
        }
        if (random() % 2 != 0)
            criteria = {criteria.rows, {u"v", u"n"}, {{u"n", random() % 2 != 0}}};

        // The first statement and the rebuilt one may differ in text, because reading back can add
        // groups, so their rows are compared. From then on the text has to be stable: reading the
        // rebuilt statement and building it once more must give the same characters.
        const CString sql = BuildBuilderQuery(u"t", criteria, formatter);
        const auto back = ParseBackBuilder(sql, u"t", columns);
        ASSERT_TRUE(back) << ToUtf8(sql);
        const CString again = BuildBuilderQuery(u"t", *back, formatter);
        ASSERT_EQ(source.Run(ToUtf8(again)), source.Run(ToUtf8(sql))) << ToUtf8(sql + u"\n" + again);
        ASSERT_EQ(BuildBuilderQuery(u"t", ParseBackBuilder(again, u"t", columns).value(), formatter), again);
    }
    EXPECT_TRUE(formatter.AllAccepted());
}

// A group that the Range tab hands over is as real as one the user clicked: drawn so, and in the SQL.
TEST_F(Criteria, AHandedOverGroupCounts)
{
    std::vector<JexBuilderRow> rows{{u"((", u"n", FindOperatorText(u">="), u"1", u"", CString(kConnectorAnd)},
                                    {u"", u"n", FindOperatorText(u"<="), u"5", u")"}};
    MatchHandedParentheses(rows);
    EXPECT_EQ(GetCellText(rows[0].opening) + u"|" + GetCellText(rows[1].closing), u"(|)");
    // Two parentheses open and one closes. The closing one pairs with the nearest, at index 1, so
    // the outer one at index 0 is left over and stays out of the cell text and the SQL.
    EXPECT_FALSE(IsMatched(rows[0].opening[0])) << "a parenthesis without a partner stays plain";
    EXPECT_EQ(BuildBuilderQuery(u"t", {rows}, formatter), u"SELECT * FROM t\r\n\tWHERE ( n >= 1  And   n <= 5 )  ");
}

// Rows that a user composed in the Query Builder: a range is a lower and an upper limit of one field, joined by And.
TEST(HandOver, ARangeIsTakenOnlyWhereItSelectsTheSameRows)
{
    const auto row = [](CStringView field, CStringView word, CStringView value, CStringView connector = {}) {
        return JexBuilderRow{.field = CString(field),
                             .op = FindOperatorText(word),
                             .value = CString(value),
                             .connector = CString(connector)};
    };
    // Each case is the rows, the limits expected from them, and their text. The first has the
    // upper limit in front and still gives from 2 to 9. The second shows that case in field names
    // does not matter and that a missing connector counts as And. The text is expected also where
    // no range can be taken, since the user is told which condition was left behind.
    const std::tuple<std::vector<JexBuilderRow>, std::optional<std::pair<CString, CString>>, CString> cases[] = {
        {{row(u"n", u"<=", u"9", u"And"), row(u"n", u">=", u"2")}, std::pair(u"2", u"9"), u"n <= 9 And n >= 2"},
        {{row(u"n", u">=", u"2"), row(u"N", u"<=", u"9")}, std::pair(u"2", u"9"), u"n >= 2 And N <= 9"},
        {{row(u"n", u">=", u"2", u"Or"), row(u"n", u"<=", u"9")}, std::nullopt, u"n >= 2 Or n <= 9"},
        {{row(u"n", u">=", u"2"), row(u"m", u"<=", u"9")}, std::nullopt, u"n >= 2 And m <= 9"},
        {{row(u"n", u">=", u"2"), row(u"n", u">=", u"9")}, std::nullopt, u"n >= 2 And n >= 9"},
        {{row(u"n", u">=", u" ")}, std::nullopt, u"n >= "},
        {{row(u"n", u"In", u"1,2")}, std::nullopt, u"n In (1,2)"},
        {{row(u"n", u"Is Null", u"")}, std::nullopt, u"n Is Null"},
    };
    for (const auto& [rows, limits, text] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        const auto range = RangeCriterionOf(rows);
        EXPECT_EQ(range ? std::optional(std::pair(range->from, range->to)) : std::nullopt, limits);
        EXPECT_EQ(ConditionText(rows), text);
    }
    const std::vector<JexBuilderRow> same = {row(u"n", u">=", u"4"), row(u"n", u"<=", u"4")};
    // From 4 to 4 is the same as being equal to 4, so this range fits the single condition of the
    // Quick tab; from 4 to 5 does not.
    EXPECT_EQ(QuickCriterionOf(same)->op, FindOperatorText(u"="));
    EXPECT_FALSE(QuickCriterionOf(std::vector{row(u"n", u">=", u"4"), row(u"n", u"<=", u"5")}));
    const JexBuilderRow withoutOperator{.field = u"n", .value = u"1"};
    // One row lacks its field and one its operator. The row that lacks only a value still counts,
    // so that the missing value can be reported instead of the condition silently disappearing.
    EXPECT_EQ(CountingRows(std::vector{row(u"", u"=", u"1"), withoutOperator, row(u"n", u"=", u"")}).size(), 1U);
}

TEST(BuilderParentheses, OneGroupIsOpenAtATime)
{
    std::vector<JexBuilderRow> rows(2);
    const auto inSql = [&] { return GetCellText(rows[0].opening) + u"|" + GetCellText(rows[1].closing); };
    ClickOpeningCell(rows, 0);
    // While the parenthesis of row 0 waits for its partner, a click on another opening cell adds
    // none there.
    ClickOpeningCell(rows, 1);
    EXPECT_EQ(rows[0].opening + u"|" + rows[1].opening, u"(|");
    EXPECT_EQ(inSql(), u"|");
    ClickClosingCell(rows, 1);
    EXPECT_EQ(inSql(), u"(|)");
    // A second click on the closing cell takes the partner away, which leaves the opening one
    // pending again; the next click on the opening cell then removes that as well.
    ClickClosingCell(rows, 1);
    EXPECT_EQ(inSql(), u"|");
    ClickOpeningCell(rows, 0);
    EXPECT_EQ(rows[0].opening, u"");

    for (size_t i = 0; i < kMaxParenthesesPerCell; ++i)
        EXPECT_TRUE(ClickOpeningCell(rows, 0) && ClickClosingCell(rows, 1));
    // Each round of the loop closes its group before the next one opens. Once the cell holds
    // kMaxParenthesesPerCell of them, the click is refused and returns false.
    EXPECT_FALSE(ClickOpeningCell(rows, 0));
}

// A "|" in the text marks the caret; without one it is at the end.
TEST_F(Criteria, InsertionsFitTheirClause)
{
    enum What { kTable, kField, kOperator, kValue, kList };
    // Each case is the text, what is inserted and the whole text afterwards. The insertion
    // supplies what the clause lacks: a comma in a list, a keyword such as SET or WHERE, or the
    // field and operator in front of a value. A value behind a finished comparison replaces the
    // old one. The word "from" inside a quoted text must not be taken for a clause, and behind
    // Part No the 5 is quoted because that column holds text.
    const std::tuple<CString, What, CString> cases[] = {
        {u" \n", kTable, u"SELECT * FROM t"},
        {u"", kValue, u"SELECT * FROM t\r\n\tWHERE n = 5"},
        {u"SELECT * FROM a", kTable, u"SELECT * FROM a, t"},
        {u"SELECT ", kTable, u"SELECT t."},
        {u"SELECT t.", kField, u"SELECT t.n"},
        {u"SELECT a| FROM t", kField, u"SELECT a,  n FROM t"},
        {u"DELETE", kTable, u"DELETE FROM  t"},
        {u"INSERT INTO ", kTable, u"INSERT INTO t ("},
        {u"INSERT INTO t (", kField, u"INSERT INTO t ( n"},
        {u"INSERT INTO t ( a", kField, u"INSERT INTO t ( a,  n"},
        {u"INSERT INTO t (a)", kValue, u"INSERT INTO t (a) VALUES (5"},
        {u"INSERT INTO t VALUES (4", kValue, u"INSERT INTO t VALUES (4, 5"},
        {u"UPDATE t", kField, u"UPDATE t  SET n"},
        {u"SELECT * FROM t", kField, u"SELECT * FROM t  WHERE n"},
        {u"SELECT * FROM t", kList, u"SELECT * FROM t WHERE n In (6,7)"},
        {u"SELECT * FROM t ORDER", kField, u"SELECT * FROM t ORDER BY  n"},
        {u"WHERE", kOperator, u"WHERE n ="},
        {u"WHERE a = '5\" from x' and", kValue, u"WHERE a = '5\" from x' and n = 5"},
        {u"WHERE a", kOperator, u"WHERE a ="},
        {u"WHERE t.\"Part No\"", kValue, u"WHERE t.\"Part No\" = '5'"},
        {u"WHERE n = -3", kValue, u"WHERE n =  5"},
        {u"WHERE n = DATE '2020-01-01'", kValue, u"WHERE n =  5"},
        {u"WHERE n In (1, 2)", kList, u"WHERE n In  (6,7)"},
    };
    for (auto [text, what, expected] : cases) {
        // Without a bar, find returns npos, which min turns into the end of the text. For "SELECT
        // a| FROM t" the caret is 8, and it stays right once the bar is erased because only text
        // behind it moves.
        const size_t caret = std::min(text.find(u'|'), text.size());
        std::erase(text, u'|');
        CJexSqlInserter inserter(text, {caret, caret});
        const JexSqlInsertion insertion = what == kTable      ? inserter.InsertTable(u"t")
                                          : what == kField    ? inserter.InsertField(u"t", u"n")
                                          : what == kOperator ? inserter.InsertOperator(u"t", u"n", u"=")
                                          : what == kValue    ? inserter.InsertValue(u"t", u"n", u"=", u"5", formatter)
                                                           : inserter.InsertValue(u"t", u"n", u"In", u"6,7", formatter);
        text.replace(insertion.replaced.begin, insertion.replaced.end - insertion.replaced.begin, insertion.text);
        EXPECT_EQ(ToUtf8(text), ToUtf8(expected));
    }
}

TEST(QueryName, EscapesAreDecoded)
{
    EXPECT_EQ(DecodeNameEscapes(u"A\\u+00e9B\\M+18140\\m+10041"), u"A\u00e9B\u3000A");
    // None of these is a complete code for one character: a wrong digit after the plus sign, a
    // letter that is no hexadecimal digit, a code that yields no single character, too few digits,
    // a lone backslash. Such text stays as it is.
    for (const CString plain : {u"\\M+68140", u"\\U+12G4", u"\\M+14142", u"a\\U+12", u"\\"})
        EXPECT_EQ(DecodeNameEscapes(plain), plain);
}

} // namespace
