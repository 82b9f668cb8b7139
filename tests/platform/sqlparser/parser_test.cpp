/*
 * Tests the SQL parser from accepted and refused texts up to the tree it builds. ParseSqlQuery
 * does it in one call; with CQorParser, Init sets the text and CompileStatement returns the tree,
 * or null for malformed text. From the tree come the clauses as written, the conditions as typed
 * nodes, and the text again. Other tests cover the one table that a query's result can be written
 * to, nodes supplied by a production, and limits on depth.
 */
#include "platform/sqlparser/parser.h"

#include <gtest/gtest.h>

namespace {

// A count of zero or less gives an empty text.
CString Repeated(std::u16string_view text, int count)
{
    CString result;
    while (count-- > 0)
        result += text;
    return result;
}

TEST(SqlParser, AcceptsRealQueriesAndGivesTheirTextBack)
{
    // Each text must come back character for character, including its case, spacing and inner
    // comments. The list mixes the dialects of several databases: brackets and backquotes around
    // names, `::` casts, LIMIT with a comma, and keywords such as key, offset and desc used as
    // column names.
    for (const CString sql : {
             u"select 1",
             u"SELECT COUNT (*) FROM \"Order Details\" d",
             u"select a.*, b.x y, [c d] as 'e', `f` from a natural left outer join b using (k), c cross join d",
             u"select * from (a join b on a.k = b.k) left join (select 1) s(x) on true join c indexed by i",
             u"select * from ((select 1) union (select 2) order by 1) u where x in ((select 1) except select 2)",
             u"with recursive n(i) as not materialized (values (1) union all select i+1 from n) select * from n",
             u"select case a when 1 then 'x' else -b end, cast(a as double precision), a::numeric(9,2)[] from t",
             u"select cast(a as timestamp with time zone), b::timestamp without time zone at time zone 'UTC' from t",
             u"select extract(year from d), trim(both 'x' from a), position('a' in b), substring(a from 1 for 2)",
             u"select string_agg(distinct a, ',' order by a desc nulls last) filter (where a not null) from t",
             u"select sum(a) over (order by b rows between 1 preceding and current row), rank() over w from t "
             u"window w as (partition by c)",
             u"select percentile_cont(.5) within group (order by a) from t group by grouping sets ((a), ()), rollup(b)",
             u"select distinct on (a) a, j->>'k', j #> '{a}', j ? 'k', j ?| array['a'], v[1:2], (r).f, (r).* from t",
             u"select * from t where a not between 1 and 2 and b not like 'x!%' escape '!' or c glob '*' and d isnull",
             u"select * from t where a is not distinct from b and c ilike any (array['a']) and d ~* 'x' and e is true",
             u"select * from t where (a, b) in (values (1, 2)) and not exists (select 1) and c >= all (select 1)",
             u"select * from t where d > date '2020-01-01' - interval '1' day and b = x'0A' and c in () and e = ?",
             u"select a collate nocase, ~b & 0xFF << 2, a || b, a = not b, left(a, 1), array(select 1), {d "
             u"'2020-01-01'}",
             u"select key, offset, end, window, match, desc from t order by desc desc limit 5, 10",
             u"select * from generate_series(1, 3) with ordinality g(i, n), lateral (select i) l, only t",
             u"select * from t order by a using > offset 2 rows fetch first 3 rows only for update of t skip locked",
             u"select a -- first\n, /* ; */ b from main.t limit all",
             u"(values (1), (2))",
             u"table t",
         }) {
        // A closing semicolon and a comment after it are accepted but are not part of the tree's
        // text, so the result is compared with `sql` alone.
        const auto pTree = ParseSqlQuery(sql + u" ; -- done");
        ASSERT_TRUE(pTree) << ToUtf8(sql);
        CString text;
        // Writing out the duplicate instead of the tree tests both at once: a node that copied
        // badly would change the text.
        pTree->Duplicate()->ToString(text);
        EXPECT_EQ(text, sql);
    }
}

TEST(SqlParser, RefusesMalformedTextAndTellsOtherStatements)
{
    // One parser serves all the texts, so Init must also clear what a failed statement left
    // behind.
    CQorParser parser;
    // Two statements in one text are refused as well, and a quote left open is an error even in a
    // statement that is not a query.
    for (const CString sql : {u"", u";", u"select", u"select a from", u"select a, from t", u"select (a from t",
                              u"select 'a", u"select * from t where", u"select * from t where a = 1 and",
                              u"select 1; select 2", u"select f(a; b)", u"select a b c", u"update t set a = '"}) {
        parser.Init(sql);
        EXPECT_FALSE(parser.CompileStatement()) << ToUtf8(sql);
    }
    parser.Init(u"update t set a = 1");
    // A statement that is not a query still compiles, but is only marked as such.
    EXPECT_EQ(parser.CompileStatement()->Kind(), QorNodeKind::OtherStatement);
}

TEST(SqlParser, GivesTheClausesAsWritten)
{
    // The double blank, the comments and the missing blanks are deliberate: the clause texts below
    // keep the spacing inside a clause but leave out a comment that follows it.
    const auto pTree = ParseSqlQuery(u"select distinct a,  sum(b) s from t x /*c*/ where a>(select 1 from u where v) "
                                     u"group by a having s>1 order by 2 desc, a -- c\n limit 3 offset 1");
    // This refers into the tree, so `pTree` must outlive it.
    const CQorQuerySpec& select = *pTree->QuerySpec();
    EXPECT_TRUE(select.IsDistinct());
    EXPECT_EQ(select.SelectListText(), u"a,  sum(b) s");
    EXPECT_EQ(select.FromText(), u"t x");
    EXPECT_EQ(select.SingleTable()->Alias()->text, u"x");
    EXPECT_EQ(select.WhereText(), u"a>(select 1 from u where v)");
    EXPECT_EQ(select.Child(QorNodeKind::GroupByClause)->Text(), u"a");
    EXPECT_EQ(select.Child(QorNodeKind::HavingClause)->Text(), u"s>1");
    // The query expression ends before ORDER BY, which belongs to the whole statement together
    // with LIMIT.
    EXPECT_TRUE(pTree->QueryExpr().Text().ends_with(u"s>1"));
    EXPECT_EQ(pTree->OrderByText(), u"2 desc, a");
    EXPECT_EQ(pTree->LimitText(), u"limit 3 offset 1");
    const auto sort = pTree->SortItems();
    // A bare number in ORDER BY means a column of the select list, here the second; 0 means that
    // the item is not such a number.
    EXPECT_TRUE(sort[0]->ColumnNumber() == 2 && sort[0]->IsDescending());
    EXPECT_TRUE(sort[1]->ColumnNumber() == 0 && !sort[1]->IsDescending());
}

TEST(SqlParser, FindsTheUpdatableTable)
{
    CQorParser parser;
    // Nothing here prevents writing: max with two arguments is SQLite's plain function and not an
    // aggregate, the count belongs to the inner query, and ORDER BY and LIMIT only choose among
    // whole rows.
    parser.Init(u"select max(a, b), (select count(*) from u) from c.\"s.1\".[t 2] as x order by a limit 1");
    ASSERT_TRUE(parser.CompileStatement());
    const SqlTableName name = parser.GetSUTableName();
    // The parts come without their quotes or brackets, and the dot inside "s.1" does not split the
    // name.
    EXPECT_EQ(name.catalog.text + u"|" + name.schema.text + u"|" + name.table.text, u"c|s.1|t 2");

    // In these, a result row does not stand for one row of one stored table. The aggregate total
    // is hidden inside another call, so the search must go into expressions. In the last one `t`
    // is the name of the WITH query and not a table.
    for (const CString sql :
         {u"select * from t, u", u"select * from t join u on a = b", u"select distinct a from t",
          u"select a from t group by a", u"select 1 + coalesce(total(a), 0) from t", u"select rank() over () from t",
          u"select unnest(a) from t", u"select * from (select * from t)", u"select * from f(1)", u"select 1",
          u"select a from t union select a from t", u"with t as (select 1) select * from t"}) {
        parser.Init(sql);
        // The query must still compile; only the table is missing.
        EXPECT_TRUE(parser.CompileStatement() && !parser.HasSUTableName()) << ToUtf8(sql);
    }
}

TEST(SqlParser, BuildsConditionsThroughTheProduction)
{
    // Puts its text in angle brackets, so that the output shows which parts became literals made
    // by the production.
    struct Shown : CQorNodeOf<Shown, CQorLiteral> {
        void ToString(CString& out) const override { out += u"<" + DisplayText() + u">"; }
    };
    // Replaces only the literals; other nodes come from the base class. It is declared before the
    // parser, which is given a pointer to it.
    struct Production : CQorProduction {
        std::unique_ptr<CQorLiteral> MakeLiteral() const override { return std::make_unique<Shown>(); }
    } production;
    CQorParser parser;
    parser.SetProduction(&production);
    parser.Init(u"select * from t where a is not null or b = - 2 and c in ('O''B', DATE '2020-01-02')");
    const auto pTree = parser.CompileStatement();

    // AND binds more tightly than OR, so OR is at the top. A cast to a reference throws if the
    // node has another type, which fails the test.
    const auto& top =
        dynamic_cast<const CQorOr&>(*static_cast<const CQorCursorSpec&>(*pTree).QuerySpec()->WhereCondition());
    // IS NOT NULL is built as NOT around IS NULL, so code that reads conditions has to look below
    // the NOT.
    EXPECT_EQ(dynamic_cast<const CQorNot&>(top.Left()).Operand().Kind(), QorNodeKind::IsNull);
    const auto& both = dynamic_cast<const CQorAnd&>(top.Right());
    EXPECT_TRUE(dynamic_cast<const CQorCompare*>(&both.Left()) && dynamic_cast<const CQorBooleanExpr*>(&both.Left()));
    // IN is a condition but not a comparison, so a search for comparisons must not find it.
    EXPECT_FALSE(dynamic_cast<const CQorCompare*>(&both.Right()));
    EXPECT_TRUE(dynamic_cast<const CQorValExpr*>(&dynamic_cast<const CQorEq&>(both.Left()).Right()));
    CString text;
    both.Duplicate()->ToString(text);
    // The minus sign and the number have become one literal, despite the blank between them. A
    // literal's display text has neither quotes nor the word DATE. The brackets survive Duplicate,
    // so the copies are still of type Shown.
    EXPECT_EQ(text, u"b = <-2> and c in (<O'B>, <2020-01-02>)");

    // With a null production the parser goes back to its own literals, hence no brackets below.
    parser.SetProduction(nullptr);
    parser.Init(u"select * from t where b = 2");
    text.clear();
    parser.CompileStatement()->ToString(text);
    EXPECT_EQ(text, u"select * from t where b = 2");
}

TEST(SqlParser, TakesLongConditionsButRefusesDeepOnes)
{
    const CString start = u"select * from t where ";
    // These are long but not deep: a flat list, a chain of one operator, and a chain of OR with
    // AND inside.
    for (const CString& condition : {u"k in (0" + Repeated(u",1", 100'000) + u")", u"0" + Repeated(u"+1", 20'000),
                                     u"(k=0" + Repeated(u" or a=1 and b='x'", 5'000) + u")"}) {
        const auto pTree = ParseSqlQuery(start + condition);
        ASSERT_TRUE(pTree);
        // A tree with one level for each operator would be 20'000 high for the additions. Staying
        // below 25 means that chains are balanced, so functions that walk the tree recursively do
        // not run out of stack.
        EXPECT_LT(pTree->Height(), 25);
    }
    // Ordinary nesting must still pass, so the depth limit lies above 100 parentheses.
    EXPECT_TRUE(ParseSqlQuery(start + Repeated(u"(", 100) + u"a" + Repeated(u")", 100)));
    // Each piece nests through a different part of the grammar, and each such path needs the
    // limit. Repeated `not `, `a = ` and `a = not ` make complete conditions, refused for their
    // depth alone; for the unclosed ones it matters that the parser returns at all instead of
    // using up the stack.
    for (const CString piece :
         {u"(", u"not ", u"f(", u"a = ", u"(select ", u"a in (", u"case when ", u"a[", u"a = not "})
        EXPECT_FALSE(ParseSqlQuery(start + Repeated(piece, 20'000) + u"a")) << ToUtf8(piece);
    // In FROM a parenthesis may open a join or a query, which is a path of its own.
    EXPECT_FALSE(ParseSqlQuery(u"select * from " + Repeated(u"(", 20'000)));
}

} // namespace
