/*
 * Cuts a text into statements and tells what kind a statement is, working on tokens alone without
 * building a tree. Splitting follows each statement with a StatementTracker, so that semicolons
 * inside a trigger's body do not end it. Classifying takes the opening words, past any WITH
 * clause, and looks them up in kOpenings. Helpers that take the tokenizer by reference move it
 * forward, so the order of their calls matters.
 */
#include "platform/sqlparser/statements.h"

#include "platform/sqlparser/tokenizer.h"

#include <algorithm>

namespace {

using Kind = SqlStatementKind;

struct Opening {
    CStringView verb;
    CStringView object; // empty: any
    Kind kind;
};

// Searched from the top for the first match. CREATE, ALTER, DROP and SET are listed only with
// certain objects, so CREATE INDEX matches nothing and becomes Other.
constexpr Opening kOpenings[] = {
    {u"SELECT", u"", Kind::Query},
    {u"VALUES", u"", Kind::Query},
    {u"TABLE", u"", Kind::Query},
    {u"INSERT", u"", Kind::Insert},
    {u"REPLACE", u"", Kind::Insert},
    {u"UPDATE", u"", Kind::Update},
    {u"MERGE", u"", Kind::Update},
    {u"DELETE", u"", Kind::Delete},
    {u"COMMIT", u"", Kind::Commit},
    {u"END", u"", Kind::Commit},
    {u"ROLLBACK", u"", Kind::Rollback},
    {u"ALTER", u"TABLE", Kind::AlterTable},
    {u"CREATE", u"SCHEMA", Kind::CreateSchema},
    {u"CREATE", u"TABLE", Kind::CreateTable},
    {u"CREATE", u"VIEW", Kind::CreateView},
    {u"DROP", u"SCHEMA", Kind::DropSchema},
    {u"DROP", u"TABLE", Kind::DropTable},
    {u"DROP", u"VIEW", Kind::DropView},
    {u"SET", u"CATALOG", Kind::SetCatalog},
    {u"SET", u"SCHEMA", Kind::SetSchema},
};

// The words that may stand between a verb and its object, as in CREATE OR REPLACE TEMP VIEW.
constexpr CStringView kModifiers[] = {u"OR",       u"REPLACE", u"TEMP",    u"TEMPORARY",    u"GLOBAL",   u"LOCAL",
                                      u"UNLOGGED", u"VIRTUAL", u"FOREIGN", u"MATERIALIZED", u"RECURSIVE"};

SqlToken NextAfterModifiers(SqlTokenizer& tokens)
{
    SqlToken token = tokens.Next();
    // Skips modifiers in any number and order: after CREATE, the words OR REPLACE TEMP VIEW give
    // VIEW. The tokenizer is left just behind the token returned.
    while (std::any_of(std::begin(kModifiers), std::end(kModifiers), [&](CStringView word) { return token.Is(word); }))
        token = tokens.Next();
    return token;
}

// Each entry of a WITH clause ends in ")". The statement proper follows the first such ")" that
// is not followed by "," or, where it closed a column list, by AS.
SqlToken FirstAfterWithClause(SqlTokenizer& tokens)
{
    int depth = 0;
    bool afterEntry = false;
    SqlToken token = tokens.Next();
    for (; token.kind != SqlTokenKind::End; token = tokens.Next()) {
        // In "x (a) AS (...), y AS (...) DELETE" the scan passes the ")" before AS and the one
        // before ",", then stops at DELETE.
        if (afterEntry && !token.Is(u",") && !token.Is(u"AS"))
            break;
        depth += static_cast<int>(token.Is(u"(")) - static_cast<int>(token.Is(u")"));
        // Only a ")" that brings the depth back to 0 can end an entry; those nested inside it do
        // not.
        afterEntry = depth == 0 && token.Is(u")");
    }
    return token;
}

// Follows one statement token by token, to tell whether a ";" ends it or lies in a trigger's body.
class StatementTracker {
public:
    // The tokenizer is taken by value, so looking ahead for TRIGGER does not move the caller's.
    explicit StatementTracker(const SqlToken& first, SqlTokenizer rest)
        : m_range(first.range), m_isTrigger(first.Is(u"CREATE") && NextAfterModifiers(rest).Is(u"TRIGGER"))
    {
    }

    // False when the token is the ";" that ends the statement.
    bool Take(const SqlToken& token)
    {
        if (token.Is(u";") && !m_inBody)
            return false;
        // END closes the body only right after a ";", because the END of a CASE expression follows
        // other tokens. In "BEGIN DELETE FROM t; END;" the first ";" is kept and the second ends
        // the statement.
        if (m_isTrigger && token.Is(u"BEGIN"))
            m_inBody = true;
        else if (m_afterSemicolon && token.Is(u"END"))
            m_inBody = false;
        m_afterSemicolon = token.Is(u";");
        m_range.end = token.range.end;
        return true;
    }

    SqlRange Range() const { return m_range; }

private:
    SqlRange m_range;
    bool m_isTrigger;
    bool m_inBody = false;
    bool m_afterSemicolon = false;
};

} // namespace

std::vector<CString> SplitSqlStatements(CStringView sql)
{
    std::vector<CString> statements = SplitSqlPieces(sql);
    std::erase(statements, CString());
    return statements;
}

std::vector<CString> SplitSqlPieces(CStringView sql)
{
    std::vector<CString> statements;
    SqlTokenizer tokens(sql);
    for (SqlToken token = tokens.Next(); token.kind != SqlTokenKind::End; token = tokens.Next()) {
        // The ";" that ends a statement is consumed by the inner loop, so one met here has nothing
        // before it. "a;;b" gives "a", an empty piece and "b", while "a;" gives just "a".
        if (token.Is(u";")) {
            statements.emplace_back();
            continue;
        }
        StatementTracker statement(token, tokens);
        do
            token = tokens.Next();
        while (token.kind != SqlTokenKind::End && statement.Take(token));
        statements.emplace_back(statement.Range().In(sql));
    }
    return statements;
}

SqlStatementKind ClassifySqlStatement(CStringView statement)
{
    SqlTokenizer tokens(statement);
    SqlToken verb = tokens.Next();
    // A WITH clause that breaks off yields the End token, which matches no opening and so ends as
    // Other.
    if (verb.Is(u"WITH"))
        verb = FirstAfterWithClause(tokens);
    if (verb.Is(u"("))
        return Kind::Query;
    const SqlToken object = NextAfterModifiers(tokens);
    // ROLLBACK TO and ROLLBACK TRANSACTION TO go back to a savepoint and leave the transaction
    // open, so they do not count as Rollback. The extra Next() runs only for ROLLBACK, whose table
    // entry needs no object.
    if (verb.Is(u"ROLLBACK") && (object.Is(u"TO") || tokens.Next().Is(u"TO")))
        return Kind::Other;
    for (const Opening& opening : kOpenings) {
        if (verb.Is(opening.verb) && (opening.object.empty() || object.Is(opening.object)))
            return opening.kind;
    }
    return Kind::Other;
}
