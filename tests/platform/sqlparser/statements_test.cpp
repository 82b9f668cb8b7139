/*
 * Checks how SQL text is taken apart at three depths: a script into statements, a statement into
 * its kind, and a token into its unquoted value. The first two tests walk a table of inputs with
 * their expected results and print the SQL on a mismatch, which tells the failing row.
 */
#include "platform/sqlparser/statements.h"
#include "platform/sqlparser/tokenizer.h"

#include <gtest/gtest.h>

TEST(SqlSplitter, CutsOnlyAtSemicolonsThatEndAStatement)
{
    // Empty statements vanish and the others come back trimmed. A backslash escapes the quote in
    // E'\';' but not in '\', which ends there. Within a trigger the semicolons stay until the end
    // that closes begin; the end of the case is not that one.
    const std::pair<CString, std::vector<CString>> cases[] = {
        {u" a ;  ; b;", {u"a", u"b"}},
        {u"; -- only; a comment", {}},
        {u"a 'x;''y' ; b \"p;q\" [r;s] `t;u`", {u"a 'x;''y'", u"b \"p;q\" [r;s] `t;u`"}},
        {u"a /* ; */ b -- ;\n; c -- end", {u"a /* ; */ b", u"c"}},
        {u"a $f$ ; $$ $f$; b E'\\';'; c '\\'; d $1; e", {u"a $f$ ; $$ $f$", u"b E'\\';'", u"c '\\'", u"d $1", u"e"}},
        {u"a 'open; b", {u"a 'open; b"}},
        {u"create temp trigger g after insert on t begin select case when 1 then 2 end; delete from u; end; begin; b",
         {u"create temp trigger g after insert on t begin select case when 1 then 2 end; delete from u; end", u"begin",
          u"b"}},
    };
    for (const auto& [sql, statements] : cases)
        EXPECT_EQ(SplitSqlStatements(sql), statements) << ToUtf8(sql);
}

TEST(SqlStatementKind, FollowsTheLeadingKeywords)
{
    using Kind = SqlStatementKind;
    // Comments and parentheses before the first keyword are passed over, and after a with list the
    // main statement decides: the second such row is a Delete, although a select stands in its
    // list.
    const std::pair<CString, Kind> cases[] = {
        {u"/* c */ (Select 1)", Kind::Query},
        {u"with a(x) as (select (1)), b as (select 2) select * from a", Kind::Query},
        {u"with a as (select 1) delete from t", Kind::Delete},
        {u"insert or replace into t values (1)", Kind::Insert},
        {u"create or replace temp view v as select 1", Kind::CreateView},
        {u"drop table t", Kind::DropTable},
        {u"create index i on t(a)", Kind::Other},
        {u"ROLLBACK WORK", Kind::Rollback},
        {u"rollback transaction to s", Kind::Other},
        {u"SET SCHEMA ''", Kind::SetSchema},
        {u"", Kind::Other},
    };
    for (const auto& [sql, kind] : cases)
        EXPECT_EQ(ClassifySqlStatement(sql), kind) << ToUtf8(sql);
}

TEST(SqlTokenizer, TakesQuotesOff)
{
    std::vector<CString> values;
    // The sign is a token of its own, so -1.5e-3 gives two values, and N'' gives an empty one, not
    // none.
    for (const SqlToken& token : TokenizeSql(u"'O''B' \"a\"\"b\" [c d] E'\\n\\'' $q$'$q$ N'' a!=-1.5e-3"))
        values.push_back(token.Value());
    EXPECT_EQ(values, (std::vector<CString>{u"O'B", u"a\"b", u"c d", u"\n'", u"'", u"", u"a", u"!=", u"-", u"1.5e-3"}));
}
