/*
 * Holds the token cursor and the node builders that the grammar's rules are written with. The
 * statement is split into tokens once, and m_next marks the current one: Peek and At look without
 * moving, the Accept functions move on a match, and Take and Expect throw Refusal when they cannot
 * go on. A rule notes Here() at its start, consumes its tokens, and then has Make or Finish build
 * a node over the text in between.
 */
#include "platform/sqlparser/grammar.h"

#include <algorithm>

namespace {

// A level of parentheses counts twice, so this admits as many as SQLite's own parser does.
constexpr int kMaxNesting = 256;

} // namespace

SqlGrammar::Nesting::Nesting(int& depth) : m_depth(depth)
{
    // The test comes before the increment because a constructor that throws gets no destructor
    // call, so the count must still be unchanged.
    if (m_depth == kMaxNesting)
        throw Refusal();
    ++m_depth;
}

SqlGrammar::SqlGrammar(CStringView statement, const CQorProduction& production)
    : m_pSource(std::make_shared<const CString>(statement)), m_production(production), m_tokens(TokenizeSql(*m_pSource))
{
    // The End token guarantees that m_tokens is not empty, which Peek relies on.
    m_tokens.push_back({SqlTokenKind::End, {statement.size(), statement.size()}, {}});
}

const SqlToken& SqlGrammar::Peek(std::size_t ahead) const
{
    // Looking past the end gives End again, so rules may look several tokens ahead without
    // checking bounds.
    return m_tokens[std::min(m_next + ahead, m_tokens.size() - 1)];
}

const SqlToken& SqlGrammar::Take()
{
    // Stopping here keeps loops such as the one in SkipParentheses from running past the statement
    // when a closing symbol is absent.
    if (Peek().kind == SqlTokenKind::End || Peek().kind == SqlTokenKind::Unterminated || Peek().Is(u";"))
        throw Refusal();
    return m_tokens[m_next++];
}

SqlRange SqlGrammar::Since(std::size_t begin) const
{
    // At least one token must have been consumed, or m_next - 1 would wrap around.
    return {begin, m_tokens[m_next - 1].range.end};
}

bool SqlGrammar::At(Words anyOf, std::size_t ahead) const
{
    return std::any_of(anyOf.begin(), anyOf.end(), [&token = Peek(ahead)](CStringView word) { return token.Is(word); });
}

bool SqlGrammar::Accept(CStringView spelling)
{
    const bool found = Peek().Is(spelling);
    m_next += found ? 1 : 0;
    return found;
}

bool SqlGrammar::AcceptAny(Words anyOf)
{
    const bool found = At(anyOf);
    m_next += found ? 1 : 0;
    return found;
}

bool SqlGrammar::AcceptAll(Words sequence)
{
    // m_next moves after the last word has matched, so a failed attempt consumes nothing and the
    // caller can try another sequence.
    std::size_t ahead = 0;
    for (const CStringView word : sequence) {
        if (!Peek(ahead++).Is(word))
            return false;
    }
    m_next += ahead;
    return true;
}

void SqlGrammar::Expect(CStringView spelling)
{
    if (!Accept(spelling))
        throw Refusal();
}

bool SqlGrammar::AtName() const
{
    return Peek().kind == SqlTokenKind::QuotedName || (Peek().kind == SqlTokenKind::Word && !IsReservedSqlWord(Peek()));
}

// Where nothing but a name can stand, keywords and strings pass as names.
SqlName SqlGrammar::Name()
{
    const SqlToken& token = Take();
    if (token.kind != SqlTokenKind::Word && token.kind != SqlTokenKind::QuotedName &&
        token.kind != SqlTokenKind::String)
        throw Refusal();
    return {token.Value(), token.kind != SqlTokenKind::Word};
}

// Stops before ".*".
std::vector<SqlName> SqlGrammar::DottedName()
{
    std::vector<SqlName> names{Name()};
    while (!Peek(1).Is(u"*") && Accept(u"."))
        names.push_back(Name());
    return names;
}

// Passes over a parenthesised stretch whose content nobody asks for. False when none starts here.
bool SqlGrammar::SkipParentheses()
{
    if (!Accept(u"("))
        return false;
    for (int open = 1; open > 0;) {
        const SqlToken& token = Take();
        // For "(a (b))" the count goes 1, 2, 1, 0.
        open += static_cast<int>(token.Is(u"(")) - static_cast<int>(token.Is(u")"));
    }
    return true;
}

void SqlGrammar::Fill(CQorNode* pNode, SqlRange range, Nodes children) const
{
    if (!pNode)
        throw Refusal();
    pNode->Attach(m_pSource, range, std::move(children));
    // Nesting limits recursion, but the loop in Predicate stacks nodes without recursing, as in a
    // = b = c, so the height is limited here too.
    if (pNode->Height() > CQorNode::kMaxHeight)
        throw Refusal();
}

// The node reaches from `begin` to the last token consumed.
SqlGrammar::Node SqlGrammar::Finish(Node pNode, std::size_t begin, Nodes children) const
{
    // Arguments are evaluated before this body runs, so children read within the call to Finish
    // are already consumed and lie inside the range.
    Fill(pNode.get(), Since(begin), std::move(children));
    return pNode;
}

SqlGrammar::Node SqlGrammar::Make(QorNodeKind kind, std::size_t begin, Nodes children) const
{
    return Finish(std::make_unique<CQorNode>(kind), begin, std::move(children));
}

SqlGrammar::Nodes SqlGrammar::ListOf(Node pFirst, Node pSecond)
{
    // A braced list would copy its elements, which unique_ptr does not allow.
    Nodes nodes;
    nodes.push_back(std::move(pFirst));
    if (pSecond)
        nodes.push_back(std::move(pSecond));
    return nodes;
}

SqlGrammar::Nodes SqlGrammar::CommaList(Node (SqlGrammar::*item)())
{
    Nodes items;
    do
        items.push_back((this->*item)());
    while (Accept(u","));
    return items;
}
