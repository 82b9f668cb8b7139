// Precedence, loosest first: OR, AND, NOT, predicates, every other operator. Nobody asks how the other
// operators bind among themselves, so a run of them becomes one flat node.
#include "platform/sqlparser/functions.h"
#include "platform/sqlparser/grammar.h"

using Kind = QorNodeKind;

// The operands are gathered first and joined afterwards. A single one comes back as it is, so an
// expression without OR gets no Or node.
SqlGrammar::Node SqlGrammar::Expression()
{
    Nodes operands;
    do
        operands.push_back(Conjunction());
    while (Accept(u"OR"));
    return Balanced(operands, 0, operands.size(), Kind::Or);
}

SqlGrammar::Node SqlGrammar::Conjunction()
{
    Nodes operands;
    do
        operands.push_back(Negation());
    while (Accept(u"AND"));
    return Balanced(operands, 0, operands.size(), Kind::And);
}

// Joins the operands in pairs as a balanced tree, so that a long chain stays low: 1000 operands
// need 10 levels, where a chain leaning to one side would need 999 and could exceed kMaxHeight.
// The count must be at least 1, and the operands are moved out of the list.
SqlGrammar::Node SqlGrammar::Balanced(Nodes& operands, std::size_t first, std::size_t count, Kind kind) const
{
    if (count == 1)
        return std::move(operands[first]);
    // Rounding up splits 5 into 3 and 2, and 2 into 1 and 1, so neither half is ever empty.
    const std::size_t leftCount = (count + 1) / 2;
    Nodes halves = ListOf(Balanced(operands, first, leftCount, kind),
                          Balanced(operands, first + leftCount, count - leftCount, kind));
    // The range is taken from the halves and not from Since, because the cursor already stands
    // behind the whole chain and an inner node would reach too far.
    const SqlRange range{halves.front()->Range().begin, halves.back()->Range().end};
    Node pNode = kind == Kind::And ? Node(m_production.MakeAnd()) : Node(m_production.MakeOr());
    Fill(pNode.get(), range, std::move(halves));
    return pNode;
}

SqlGrammar::Node SqlGrammar::Negation()
{
    // Counts a run of NOTs, which recurses without passing through Primary. A parenthesised
    // expression passes through both, hence two counts for each level.
    const Nesting nesting(m_depth);
    const std::size_t begin = Here();
    // NOT binds more loosely than a predicate, so NOT a = b negates the whole comparison.
    return Accept(u"NOT") ? Finish(m_production.MakeNot(), begin, ListOf(Negation())) : Predicate();
}

SqlGrammar::Node SqlGrammar::Negated(Node pCondition, bool negated) const
{
    // The NOT node begins at the left operand, so that a NOT IN (1) covers its full text although
    // the NOT stands in the middle.
    const std::size_t begin = pCondition->Range().begin;
    return negated ? Finish(m_production.MakeNot(), begin, ListOf(std::move(pCondition))) : std::move(pCondition);
}

SqlGrammar::Node SqlGrammar::Predicate()
{
    // Each predicate becomes the left operand of the next, so a = b IS NULL asks whether a = b is
    // null.
    Node pPredicate = Value();
    while (ExtendPredicate(pPredicate)) {
    }
    return pPredicate;
}

// Replaces pLeft with the predicate that it is the left operand of; false when none follows.
bool SqlGrammar::ExtendPredicate(Node& pLeft)
{
    // NOT is only looked at here and stays unread unless a predicate follows it. LIKE and its kin
    // are also left alone before a comma or FROM, where the word may be an alias.
    const bool negated = Peek().Is(u"NOT");
    const std::size_t keyword = negated ? 1 : 0;
    Node (SqlGrammar::*rule)(Node) = nullptr;
    if (At({u"=", u"==", u"<>", u"!=", u"<", u"<=", u">", u">="}))
        rule = &SqlGrammar::Comparison;
    else if (At({u"IS", u"ISNULL", u"NOTNULL"}) || (negated && Peek(1).Is(u"NULL")))
        rule = &SqlGrammar::IsPredicate;
    else if (At({u"LIKE", u"ILIKE", u"GLOB", u"REGEXP", u"MATCH", u"SIMILAR", u"OVERLAPS"}, keyword) &&
             !At({u",", u"FROM"}, keyword + 1))
        rule = &SqlGrammar::PatternPredicate;
    else if (Peek(keyword).Is(u"IN"))
        rule = &SqlGrammar::InPredicate;
    else if (Peek(keyword).Is(u"BETWEEN"))
        rule = &SqlGrammar::BetweenPredicate;
    else
        return false;
    // Passes the NOT, so that the rule starts at its own keyword. For a NOT NULL, IsPredicate then
    // takes NULL and gives a plain null test, which Negated turns round.
    m_next += keyword;
    pLeft = Negated((this->*rule)(std::move(pLeft)), negated);
    return true;
}

SqlGrammar::Node SqlGrammar::ComparisonNode(const SqlToken& symbol) const
{
    if (symbol.Is(u">"))
        return m_production.MakeGtr();
    if (symbol.Is(u">="))
        return m_production.MakeGeq();
    if (symbol.Is(u"<"))
        return m_production.MakeLss();
    if (symbol.Is(u"<="))
        return m_production.MakeLeq();
    if (symbol.Is(u"<>") || symbol.Is(u"!="))
        return m_production.MakeNeq();
    // What remains is "=" or "==", since ExtendPredicate sends no other spelling here.
    return m_production.MakeEq();
}

bool SqlGrammar::AcceptQuantifier()
{
    return Peek(1).Is(u"(") && AcceptAny({u"ANY", u"ALL", u"SOME"});
}

SqlGrammar::Node SqlGrammar::Comparison(Node pLeft)
{
    // The start must be read before pLeft is moved into the list of operands.
    const std::size_t begin = pLeft->Range().begin;
    const SqlToken& symbol = Take();
    // A comparison with ANY, ALL or SOME concerns many values at once, so it gets the general kind
    // whatever its symbol.
    Node pComparison = AcceptQuantifier() ? std::make_unique<CQorNode>(Kind::OtherPredicate) : ComparisonNode(symbol);
    return Finish(std::move(pComparison), begin, ListOf(std::move(pLeft), Value()));
}

// Starts at IS, ISNULL, NOTNULL or the NULL of NOT NULL.
SqlGrammar::Node SqlGrammar::IsPredicate(Node pLeft)
{
    const std::size_t begin = pLeft->Range().begin;
    const SqlToken& keyword = Take();
    const bool negated = keyword.Is(u"IS") ? Accept(u"NOT") : keyword.Is(u"NOTNULL");
    // ISNULL, NOTNULL and the NULL of NOT NULL are complete in themselves; after IS, a NULL has to
    // follow, or else the general form below is read.
    if (!keyword.Is(u"IS") || Accept(u"NULL"))
        return Negated(Finish(m_production.MakeIsNull(), begin, ListOf(std::move(pLeft))), negated);
    // Both IS b and IS DISTINCT FROM b go on with a value, so it does not matter whether these
    // words were there.
    AcceptAll({u"DISTINCT", u"FROM"});
    return Negated(Make(Kind::OtherPredicate, begin, ListOf(std::move(pLeft), Value())), negated);
}

SqlGrammar::Node SqlGrammar::PatternPredicate(Node pLeft)
{
    const std::size_t begin = pLeft->Range().begin;
    const bool plainLike = Take().Is(u"LIKE") && !AcceptQuantifier();
    // TO completes SIMILAR TO. The quantifier of ILIKE ANY (...) is taken here, because the line
    // above looks for one after LIKE alone.
    if (!Accept(u"TO"))
        AcceptQuantifier();
    Nodes operands = ListOf(std::move(pLeft), Value());
    if (Accept(u"ESCAPE"))
        operands.push_back(Value());
    // An ESCAPE adds a third operand, and such a LIKE gets the general kind.
    if (plainLike && operands.size() == 2)
        return Finish(m_production.MakeLike(), begin, std::move(operands));
    return Make(Kind::OtherPredicate, begin, std::move(operands));
}

SqlGrammar::Node SqlGrammar::InPredicate(Node pLeft)
{
    const std::size_t begin = pLeft->Range().begin;
    Take();
    // With this kind, IN (1) holds a ValueList of one item and not a Parenthesized value. Without
    // parentheses, a name or a parameter can stand for the set.
    Node pSet = Peek().Is(u"(") ? InParentheses(Kind::ValueList) : Primary();
    return Finish(m_production.MakeIn(), begin, ListOf(std::move(pLeft), std::move(pSet)));
}

SqlGrammar::Node SqlGrammar::BetweenPredicate(Node pLeft)
{
    const std::size_t begin = pLeft->Range().begin;
    Take();
    AcceptAny({u"SYMMETRIC", u"ASYMMETRIC"});
    Nodes operands = ListOf(std::move(pLeft), Value());
    // Value stops at AND, which is a word and no operator. Taking it here keeps Conjunction from
    // seeing it: in a BETWEEN 1 AND 2 AND b, the second AND is the one that joins conditions.
    Expect(u"AND");
    operands.push_back(Value());
    return Make(Kind::OtherPredicate, begin, std::move(operands));
}

// Operands, with the operators before, between and after them.
SqlGrammar::Node SqlGrammar::Value()
{
    const std::size_t begin = Here();
    Nodes operands;
    do {
        // A sign directly before a number is left to Primary, so that a * -1 has the literal -1 as
        // its second operand. In a - 1 the loop's condition has already taken the sign as an
        // operator.
        while (!AtSignedNumber() && AcceptOperator()) {
        }
        AcceptQuantifier();
        operands.push_back(Peek().Is(u"NOT") ? Negation() : Primary());
        while (AcceptSuffix(operands)) {
        }
    } while (AcceptOperator() || AcceptAll({u"AT", u"TIME", u"ZONE"}) || AcceptQuestionMark());

    // A lone operand that fills the whole range is returned without a wrapper. In - x an operator
    // stands before it and in x::int a cast behind it, so both become an OtherValue with one
    // child.
    const SqlRange first = operands.front()->Range();
    if (first.begin == begin && first.end == Since(begin).end)
        return std::move(operands.front());
    return Make(Kind::OtherValue, begin, std::move(operands));
}

bool SqlGrammar::AtSignedNumber() const
{
    return At({u"-", u"+"}) && Peek(1).kind == SqlTokenKind::Number;
}

bool SqlGrammar::AcceptOperator()
{
    constexpr CStringView kOperatorStarts = u"+-*/%^&|~#@";
    if (Peek().kind != SqlTokenKind::Symbol)
        return false;
    // An operator that starts with one of these characters is accepted whole, such as || or ->>.
    // Those starting with <, >, !, = or : are listed one by one, because comparisons start so too
    // and must be left for ExtendPredicate.
    if (kOperatorStarts.find(Peek().text.front()) == CStringView::npos)
        return AcceptAny({u"<<", u">>", u"<<=", u">>=", u"<@", u"<->", u"!~", u"!~*", u"=>", u":="});
    Take();
    return true;
}

// After an operand, "?" is no parameter but one of PostgreSQL's operators.
bool SqlGrammar::AcceptQuestionMark()
{
    const bool found = Peek().text == u"?";
    m_next += found ? 1 : 0;
    return found;
}

// A cast, a collation, a subscript or a field of a row.
bool SqlGrammar::AcceptSuffix(Nodes& operands)
{
    // A cast or a collation adds no operand, while the nodes of a subscript join the list: a[i]
    // gives a and i. The final case takes the ".*" that the field test leaves unread.
    if (Accept(u"::"))
        TypeName();
    else if (Accept(u"["))
        Arguments(u"]", operands);
    else if (Accept(u"COLLATE") || (!Peek(1).Is(u"*") && Accept(u".")))
        DottedName();
    else
        return AcceptAll({u".", u"*"});
    return true;
}

void SqlGrammar::TypeName()
{
    // The order follows the type names: a length comes after VARYING, and a precision before WITH
    // TIME ZONE, as in TIMESTAMP(3) WITH TIME ZONE. No node is made.
    DottedName();
    AcceptAny({u"PRECISION", u"VARYING"});
    SkipParentheses();
    if (!AcceptAll({u"WITH", u"TIME", u"ZONE"}))
        AcceptAll({u"WITHOUT", u"TIME", u"ZONE"});
}

SqlGrammar::Node SqlGrammar::Primary()
{
    const Nesting nesting(m_depth);
    const std::size_t begin = Here();
    // Literals come before names, because DATE '2024-02-29' starts with a word that could be a
    // name.
    if (AcceptLiteral())
        return Finish(m_production.MakeLiteral(), begin);
    if (Peek().Is(u"("))
        return Parenthesized();
    if (Peek().Is(u"CASE"))
        return Case();
    // EXISTS is taken only before a parenthesis, which Subquery then consumes itself.
    if (Peek(1).Is(u"(") && Accept(u"EXISTS"))
        return Make(Kind::OtherPredicate, begin, ListOf(Subquery()));
    if (Accept(u"{")) { // an ODBC escape
        Nodes content;
        Arguments(u"}", content);
        return Make(Kind::OtherValue, begin, std::move(content));
    }
    // Tested before NameOrCall, which would make a column of CURRENT_DATE or refuse it. The
    // parentheses are those of a precision, as in CURRENT_TIME(3).
    if (Peek().kind == SqlTokenKind::Parameter || At({u"CURRENT_DATE", u"CURRENT_TIME", u"CURRENT_TIMESTAMP"})) {
        Take();
        SkipParentheses();
        return Make(Kind::OtherValue, begin);
    }
    return NameOrCall();
}

bool SqlGrammar::AcceptLiteral()
{
    const SqlTokenKind kind = Peek().kind;
    std::size_t length = 0;
    // Finds by looking ahead how many tokens the literal has; 0 means none, and then nothing is
    // consumed. In the longest form the second word is not checked, so WITH and WITHOUT TIME ZONE
    // both pass.
    if (kind == SqlTokenKind::Number || kind == SqlTokenKind::String || kind == SqlTokenKind::Binary ||
        At({u"NULL", u"TRUE", u"FALSE"}))
        length = 1;
    else if (AtSignedNumber() || (kind == SqlTokenKind::Word && Peek(1).kind == SqlTokenKind::String && AtName()))
        length = 2; // -1, DATE '...'
    else if (At({u"TIME", u"TIMESTAMP"}) && Peek(3).Is(u"ZONE") && Peek(4).kind == SqlTokenKind::String)
        length = 5; // TIMESTAMP WITH TIME ZONE '...'
    // This must be asked before the cursor moves. The units behind the string belong to the
    // literal too, as in INTERVAL '1-2' YEAR TO MONTH.
    const bool interval = length > 0 && Peek().Is(u"INTERVAL");
    m_next += length;
    while (interval && AcceptAny({u"YEAR", u"MONTH", u"DAY", u"HOUR", u"MINUTE", u"SECOND", u"TO"})) {
    }
    return length > 0;
}

SqlGrammar::Node SqlGrammar::Parenthesized()
{
    return InParentheses(Kind::Parenthesized);
}

// A subquery, a list, or one expression, which gets the kind given.
SqlGrammar::Node SqlGrammar::InParentheses(Kind kindOfOne)
{
    if (AtQuery(1))
        return Subquery();
    const std::size_t begin = Here();
    Expect(u"(");
    // Empty parentheses give a ValueList without children, as in the () of GROUPING SETS.
    Nodes items = Peek().Is(u")") ? Nodes() : CommaList(&SqlGrammar::Expression);
    Kind kind = items.size() == 1 ? kindOfOne : Kind::ValueList;
    // In ((SELECT 1) UNION SELECT 2) the token after the first parenthesis is another one, so
    // AtQuery sees no query and the first SELECT is read as an expression. When something other
    // than ")" follows it, it was the first term of a longer query, which Query then continues.
    if (items.size() == 1 && items.front()->Kind() == Kind::Subquery && !Peek().Is(u")")) {
        items.front() = Query(std::move(items.front()));
        kind = Kind::Subquery;
    }
    Expect(u")");
    return Make(kind, begin, std::move(items));
}

SqlGrammar::Node SqlGrammar::Case()
{
    const std::size_t begin = Take().range.begin;
    // The children lie flat in the order read: CASE a WHEN 1 THEN 2 ELSE 3 END gives a, 1, 2 and
    // 3.
    Nodes parts;
    if (!Peek().Is(u"WHEN"))
        parts.push_back(Expression());
    while (AcceptAny({u"WHEN", u"THEN", u"ELSE"}))
        parts.push_back(Expression());
    Expect(u"END");
    return Make(Kind::OtherValue, begin, std::move(parts));
}

SqlGrammar::Node SqlGrammar::NameOrCall()
{
    // DottedName would let a reserved word or a string pass as a name, so those are refused first.
    if (!AtName())
        throw Refusal();
    const std::size_t begin = Here();
    std::vector<SqlName> names = DottedName();
    if (AcceptAll({u".", u"*"}))
        return Make(Kind::Asterisk, begin);
    if (Accept(u"("))
        return Call(std::move(names), begin);
    return Finish(std::make_unique<CQorNamedNode>(Kind::ColumnRef, std::move(names)), begin);
}

SqlGrammar::Node SqlGrammar::Call(std::vector<SqlName> names, std::size_t begin)
{
    Nodes arguments;
    Arguments(u")", arguments);
    // The kind is settled before FILTER or WITHIN GROUP adds to the same list. MIN(a) FILTER
    // (WHERE b) is thus judged by one argument and stays a Min.
    Kind kind = KindOfCall(names.back().text, arguments);
    while (AcceptAll({u"WITHIN", u"GROUP", u"("}) || AcceptAll({u"FILTER", u"("})) {
        Arguments(u")", arguments);
        // Only an aggregate takes these clauses, so an unknown function that has one is an
        // aggregate too.
        kind = IsSetFunction(kind) ? kind : Kind::OtherAggregate;
    }
    // Before a comma or FROM, OVER is left to be read as an alias. Otherwise a window in
    // parentheses or the name of one follows, and even SUM becomes a WindowFunction.
    if (!At({u",", u"FROM"}, 1) && Accept(u"OVER")) {
        if (!SkipParentheses())
            Name();
        kind = Kind::WindowFunction;
    }
    return Finish(std::make_unique<CQorNamedNode>(kind, std::move(names)), begin, std::move(arguments));
}

// Many functions have a syntax of their own, such as CAST(a AS b) or TRIM(BOTH a FROM b), so any mix of
// expressions, keywords and commas passes, up to the closing symbol.
void SqlGrammar::Arguments(CStringView closing, Nodes& arguments)
{
    // Each round consumes a token or throws, so the loop ends even when the closing symbol is
    // absent.
    while (!Accept(closing)) {
        const std::size_t begin = Here();
        // A star counts as an Asterisk just before the closing symbol, as in COUNT(*). A query
        // here has no parentheses of its own, so its Subquery node begins at SELECT or WITH.
        // Reserved words are passed over, except CASE, NOT and NULL, which start an expression.
        if (Peek().Is(u"*") && Peek(1).Is(closing))
            arguments.push_back(Make(Kind::Asterisk, Take().range.begin));
        else if (Peek().Is(u"SELECT") || (Peek().Is(u"WITH") && !Peek(1).Is(u"TIME")))
            arguments.push_back(Make(Kind::Subquery, begin, ListOf(Query())));
        else if (At({u",", u":"}) || (IsReservedSqlWord(Peek()) && !At({u"CASE", u"NOT", u"NULL"})))
            Take();
        else
            arguments.push_back(Expression());
    }
}
