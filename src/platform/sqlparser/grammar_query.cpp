/*
 * Reads queries from the whole statement down to tables, sort keys and limits. Statement calls
 * Query, which reads an optional WITH, the terms joined by UNION and the like, and then ordering,
 * limits and locks; a term is a SELECT, VALUES, TABLE or a query in parentheses. Each clause that
 * is present becomes a child of its query's node, in the order read. Parts that get no node, such
 * as window definitions or DISTINCT ON, are still consumed, so that the ranges around them cover
 * their text.
 */
#include "platform/sqlparser/grammar.h"

using Kind = QorNodeKind;

std::unique_ptr<CQorCursorSpec> SqlGrammar::Statement()
{
    auto pQuery = Query();
    while (Accept(u";")) {
    }
    // A second statement after the semicolon is refused here.
    if (Peek().kind != SqlTokenKind::End)
        throw Refusal();
    return pQuery;
}

bool SqlGrammar::AtQuery(std::size_t ahead) const
{
    // An opening parenthesis does not count as a query, since it may as well start an expression
    // or a join. InParentheses and ParenthesizedTables find out by reading on, and then pass the
    // first term to Query.
    return At({u"SELECT", u"WITH", u"VALUES", u"TABLE"}, ahead);
}

// A caller that has already read a subquery, and only then saw that the query goes on, passes it in.
std::unique_ptr<CQorCursorSpec> SqlGrammar::Query(Node pFirstTerm)
{
    const Nesting nesting(m_depth);
    // A term passed in already lies behind the cursor, so the start comes from its range, and must
    // be read before the term is moved.
    const std::size_t begin = pFirstTerm ? pFirstTerm->Range().begin : Here();
    Nodes parts = ListOf(!pFirstTerm && Peek().Is(u"WITH") ? WithQuery() : SetOperation(std::move(pFirstTerm)));
    if (AcceptAll({u"ORDER", u"BY"}))
        parts.push_back(ListClause(Kind::OrderByClause, &SqlGrammar::SortItem));
    // A loop, because FOR UPDATE can stand before or after LIMIT.
    while (At({u"LIMIT", u"OFFSET", u"FETCH", u"FOR"}))
        parts.push_back(Peek().Is(u"FOR") ? LockClause() : LimitClause());
    auto pQuery = std::make_unique<CQorCursorSpec>();
    Fill(pQuery.get(), Since(begin), std::move(parts));
    return pQuery;
}

SqlGrammar::Node SqlGrammar::WithQuery()
{
    const std::size_t begin = Take().range.begin;
    Accept(u"RECURSIVE");
    Nodes parts;
    do {
        // The name and the columns of the common table are not kept. The children are the queries
        // in parentheses, followed by the main query.
        Name();
        SkipParentheses();
        Expect(u"AS");
        Accept(u"NOT");
        Accept(u"MATERIALIZED");
        // A query may itself start with a parenthesis, so that is tried as a subquery too. A
        // statement such as INSERT is passed over and leaves no child.
        if (AtQuery(1) || Peek(1).Is(u"("))
            parts.push_back(Subquery());
        else if (!SkipParentheses()) // a statement that changes data
            throw Refusal();
    } while (Accept(u","));
    parts.push_back(SetOperation(nullptr));
    return Make(Kind::WithQuery, begin, std::move(parts));
}

SqlGrammar::Node SqlGrammar::SetOperation(Node pFirstTerm)
{
    // The terms lie flat in one node, without regard to which operator joins them or that
    // INTERSECT binds more tightly. A single term is returned without a wrapper.
    Nodes terms = ListOf(pFirstTerm ? std::move(pFirstTerm) : QueryTerm());
    while (AcceptAny({u"UNION", u"INTERSECT", u"EXCEPT"})) {
        AcceptAny({u"ALL", u"DISTINCT"});
        terms.push_back(QueryTerm());
    }
    const std::size_t begin = terms.front()->Range().begin;
    return terms.size() == 1 ? std::move(terms.front()) : Make(Kind::SetOperation, begin, std::move(terms));
}

SqlGrammar::Node SqlGrammar::QueryTerm()
{
    const std::size_t begin = Here();
    // Each row goes through Parenthesized, so (1, 2) becomes a ValueList and (3) a Parenthesized.
    if (Accept(u"VALUES"))
        return Make(Kind::OtherQuery, begin, CommaList(&SqlGrammar::Parenthesized));
    if (Accept(u"TABLE"))
        return Make(Kind::OtherQuery, begin, ListOf(Table()));
    return Peek().Is(u"(") ? Subquery() : QuerySpec();
}

SqlGrammar::Node SqlGrammar::Subquery()
{
    const std::size_t begin = Here();
    Expect(u"(");
    Nodes query = ListOf(Query());
    Expect(u")");
    return Make(Kind::Subquery, begin, std::move(query));
}

SqlGrammar::Node SqlGrammar::QuerySpec()
{
    const std::size_t begin = Here();
    Expect(u"SELECT");
    // After ALL, DISTINCT is not looked for.
    const bool distinct = !Accept(u"ALL") && Accept(u"DISTINCT");
    if (distinct && Accept(u"ON"))
        SkipParentheses();
    Nodes clauses = ListOf(ListClause(Kind::SelectList, &SqlGrammar::DerivedColumn));

    bool oneTable = false;
    if (Accept(u"FROM")) {
        const std::size_t tablesBegin = Here();
        Nodes tables = Tables();
        // True for one plain table alone. FROM a JOIN b ON c has three parts, and a SELECT without
        // FROM keeps false.
        oneTable = tables.size() == 1 && tables.front()->Kind() == Kind::TableRef;
        clauses.push_back(Make(Kind::FromClause, tablesBegin, std::move(tables)));
    }
    const auto condition = [&](Kind kind) {
        // The keyword is already consumed, so the clause's range begins at the condition.
        const std::size_t conditionBegin = Here();
        clauses.push_back(Make(kind, conditionBegin, ListOf(Expression())));
    };
    if (Accept(u"WHERE"))
        condition(Kind::WhereClause);
    if (AcceptAll({u"GROUP", u"BY"}))
        clauses.push_back(ListClause(Kind::GroupByClause, &SqlGrammar::GroupingItem));
    if (Accept(u"HAVING"))
        condition(Kind::HavingClause);
    if (Accept(u"WINDOW"))
        clauses.push_back(ListClause(Kind::WindowClause, &SqlGrammar::WindowDefinition));
    return Finish(std::make_unique<CQorQuerySpec>(distinct, oneTable), begin, std::move(clauses));
}

SqlGrammar::Node SqlGrammar::ListClause(Kind kind, Node (SqlGrammar::*item)())
{
    const std::size_t begin = Here();
    return Make(kind, begin, CommaList(item));
}

SqlGrammar::Node SqlGrammar::DerivedColumn()
{
    const std::size_t begin = Here();
    // The value is read in a statement of its own, because the alias follows it in the text and
    // the arguments of a single call have no fixed order.
    Nodes value = ListOf(Accept(u"*") ? Make(Kind::Asterisk, begin) : Expression());
    return Finish(std::make_unique<CQorDerivedColumn>(Alias(false)), begin, std::move(value));
}

// At a clause whose keyword is not reserved and so might be taken for an alias.
bool SqlGrammar::AtClause() const
{
    // WINDOW starts a clause when a name and AS follow, as in WINDOW w AS (...). The other words
    // are aliases before FROM or a comma, as in SELECT a offset FROM t.
    if (Peek().Is(u"WINDOW"))
        return Peek(2).Is(u"AS");
    return At({u"OFFSET", u"FETCH", u"FOR"}) && !At({u"FROM", u","}, 1);
}

std::optional<SqlName> SqlGrammar::Alias(bool ofTable)
{
    if (Accept(u"AS"))
        return Name();
    // These words can follow a table and would otherwise be swallowed as its alias. After AS there
    // is no such doubt.
    const bool tableGoesOn =
        ofTable && At({u"NATURAL", u"INNER", u"CROSS", u"LEFT", u"RIGHT", u"FULL", u"INDEXED", u"TABLESAMPLE"});
    if (tableGoesOn || AtClause() || !(AtName() || Peek().kind == SqlTokenKind::String))
        return std::nullopt;
    return Name();
}

// The tables and join conditions of a FROM clause, side by side.
SqlGrammar::Nodes SqlGrammar::Tables()
{
    const Nesting nesting(m_depth);
    Nodes parts;
    do {
        parts.push_back(Table());
        // Conditions can pile up, as in a JOIN b JOIN c ON x ON y. The name that may follow USING
        // (...) is not kept.
        while (At({u"ON", u"USING"})) {
            parts.push_back(Take().Is(u"ON") ? Expression() : Parenthesized());
            if (Accept(u"AS"))
                Name();
        }
    } while (Accept(u",") || AcceptJoin());
    return parts;
}

bool SqlGrammar::AcceptJoin()
{
    bool qualified = false;
    while (AcceptAny({u"NATURAL", u"INNER", u"CROSS", u"LEFT", u"RIGHT", u"FULL", u"OUTER"}))
        qualified = true;
    if (qualified)
        Expect(u"JOIN");
    return qualified || Accept(u"JOIN");
}

// Only a plain table becomes a TableRef: not a function, a sample, or a table with renamed columns.
SqlGrammar::Node SqlGrammar::Table()
{
    const std::size_t begin = Here();
    // LATERAL and ONLY may also be table names, which they are taken for before WHERE, a comma, a
    // dot or the end. AcceptAny comes last because it moves the cursor.
    const bool prefixed =
        !At({u"WHERE", u",", u"."}, 1) && Peek(1).kind != SqlTokenKind::End && AcceptAny({u"LATERAL", u"ONLY"});
    if (Peek().Is(u"(")) {
        Node pTables = ParenthesizedTables();
        if (Alias(true))
            SkipParentheses();
        return pTables;
    }
    // DottedName lets reserved words pass, so they are refused first.
    if (IsReservedSqlWord(Peek()))
        throw Refusal();
    std::vector<SqlName> names = DottedName();
    // Taken before the alias is read, so that it covers the name alone.
    const SqlRange nameRange = Since(begin);
    // Parentheses here mean a function, and those after the alias rename columns. SkipParentheses
    // must stand first in both tests, or a false left side would leave them unread.
    bool plain = !SkipParentheses() && !prefixed;
    AcceptAll({u"WITH", u"ORDINALITY"});
    std::optional<SqlName> alias = Alias(true);
    plain = !SkipParentheses() && plain;
    if (AcceptAll({u"INDEXED", u"BY"}))
        Name();
    AcceptAll({u"NOT", u"INDEXED"});
    if (Accept(u"TABLESAMPLE")) {
        Name();
        // For (10) REPEATABLE (42), the first round takes (10) and the keyword, and the second
        // takes (42) and ends the loop.
        while (SkipParentheses() && Accept(u"REPEATABLE")) {
        }
        plain = false;
    }
    if (!plain)
        return Make(Kind::OtherValue, begin);
    return Finish(std::make_unique<CQorTableRef>(std::move(names), nameRange, std::move(alias)), begin);
}

// A subquery or a join in parentheses.
SqlGrammar::Node SqlGrammar::ParenthesizedTables()
{
    if (AtQuery(1))
        return Subquery();
    const std::size_t begin = Take().range.begin;
    Nodes parts = Tables();
    // A lone subquery may be the first term of a longer query, as in ((SELECT 1) UNION SELECT 2),
    // so Query goes on from it.
    const bool isQuery = parts.size() == 1 && parts.front()->Kind() == Kind::Subquery;
    if (isQuery)
        parts.front() = Query(std::move(parts.front()));
    Expect(u")");
    return Make(isQuery ? Kind::Subquery : Kind::OtherValue, begin, std::move(parts));
}

SqlGrammar::Node SqlGrammar::GroupingItem()
{
    AcceptAny({u"ALL", u"DISTINCT"});
    // The sets are read as an ordinary expression: ((a, b), ()) gives lists inside a list.
    AcceptAll({u"GROUPING", u"SETS"});
    return Expression();
}

SqlGrammar::Node SqlGrammar::WindowDefinition()
{
    const std::size_t begin = Here();
    Name();
    Expect(u"AS");
    if (!SkipParentheses())
        throw Refusal();
    return Make(Kind::OtherValue, begin);
}

SqlGrammar::Node SqlGrammar::SortItem()
{
    const std::size_t begin = Here();
    Nodes key = ListOf(Expression());
    // USING names an operator, and ">" is taken as descending. Such a key is not plain, nor is one
    // with NULLS FIRST or LAST: a DESC NULLS LAST is descending but not plain.
    bool plain = !Accept(u"USING");
    const bool descending = plain ? !Accept(u"ASC") && Accept(u"DESC") : Take().Is(u">");
    if (AcceptAll({u"NULLS", u"FIRST"}) || AcceptAll({u"NULLS", u"LAST"}))
        plain = false;
    return Finish(std::make_unique<CQorSortItem>(descending, plain), begin, std::move(key));
}

SqlGrammar::Node SqlGrammar::LimitClause()
{
    const std::size_t begin = Here();
    Nodes counts;
    // One node takes all forms in a row. LIMIT 10, 20 gives two children, while LIMIT ALL and
    // FETCH FIRST ROW ONLY give none.
    while (AcceptAny({u"LIMIT", u"OFFSET", u","}) || AcceptAll({u"FETCH", u"FIRST"}) ||
           AcceptAll({u"FETCH", u"NEXT"})) {
        if (!At({u"ALL", u"ROW", u"ROWS"}))
            counts.push_back(Expression());
        while (AcceptAny({u"ALL", u"ROW", u"ROWS", u"ONLY", u"WITH", u"TIES"})) {
        }
    }
    // FETCH without FIRST or NEXT consumes nothing, and the loop in Query would then call this
    // rule forever.
    if (Here() == begin)
        throw Refusal();
    return Make(Kind::LimitClause, begin, std::move(counts));
}

SqlGrammar::Node SqlGrammar::LockClause()
{
    const std::size_t begin = Take().range.begin;
    // Takes the words of the lock and its tables, as in FOR UPDATE OF a, b NOWAIT. OFFSET and
    // FETCH would pass as names, so they are left for LimitClause.
    do
        Name();
    while ((AtName() && !At({u"OFFSET", u"FETCH"})) || Accept(u","));
    return Make(Kind::LockClause, begin);
}
