// The recursive descent behind CQorParser; private to this folder. Each rule starts at the current token,
// consumes what it matches and throws Refusal when it cannot.
#pragma once

#include "platform/sqlparser/parser.h"

#include <initializer_list>

// Reads one statement into a tree of nodes by recursive descent. The cursor m_next moves forward
// and is never set back, so a rule chooses its path by peeking, and one that has consumed tokens
// must finish or throw. Queries hold expressions and expressions hold subqueries, which is why
// both groups of rules are members of one class and share the cursor and the depth count.
class SqlGrammar {
public:
    // Carries no message or position. As it unwinds, the unique_ptrs free the nodes built so far
    // and each Nesting restores the depth.
    struct Refusal {};

    // The statement is copied, but the production is kept by reference and must outlive the
    // grammar.
    SqlGrammar(CStringView statement, const CQorProduction& production);

    // To be called once, as it consumes the statement up to End.
    std::unique_ptr<CQorCursorSpec> Statement();

private:
    using Words = std::initializer_list<CStringView>;
    using Node = std::unique_ptr<CQorNode>;
    using Nodes = CQorNode::List;

    // Counts one level of recursion while it lives, and refuses one too many.
    class Nesting {
    public:
        explicit Nesting(int& depth);
        // A copy would lower the count a second time when destroyed.
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;
        ~Nesting() { --m_depth; }

    private:
        int& m_depth;
    };

    // Tokens and nodes: grammar.cpp
    const SqlToken& Peek(std::size_t ahead = 0) const;
    const SqlToken& Take();
    std::size_t Here() const { return Peek().range.begin; }
    SqlRange Since(std::size_t begin) const;
    bool At(Words anyOf, std::size_t ahead = 0) const;
    bool Accept(CStringView spelling);
    bool AcceptAny(Words anyOf);
    bool AcceptAll(Words sequence);
    void Expect(CStringView spelling);
    bool AtName() const;
    SqlName Name();
    std::vector<SqlName> DottedName();
    bool SkipParentheses();
    void Fill(CQorNode* pNode, SqlRange range, Nodes children) const;
    Node Finish(Node pNode, std::size_t begin, Nodes children = {}) const;
    Node Make(QorNodeKind kind, std::size_t begin, Nodes children = {}) const;
    static Nodes ListOf(Node pFirst, Node pSecond = nullptr);
    Nodes CommaList(Node (SqlGrammar::*item)());

    // Queries: grammar_query.cpp
    bool AtQuery(std::size_t ahead = 0) const;
    std::unique_ptr<CQorCursorSpec> Query(Node pFirstTerm = nullptr);
    Node WithQuery();
    Node SetOperation(Node pFirstTerm);
    Node QueryTerm();
    Node Subquery();
    Node QuerySpec();
    Node ListClause(QorNodeKind kind, Node (SqlGrammar::*item)());
    Node DerivedColumn();
    bool AtClause() const;
    std::optional<SqlName> Alias(bool ofTable);
    Nodes Tables();
    bool AcceptJoin();
    Node Table();
    Node ParenthesizedTables();
    Node GroupingItem();
    Node WindowDefinition();
    Node SortItem();
    Node LimitClause();
    Node LockClause();

    // Conditions and values: grammar_expression.cpp
    Node Expression();
    Node Conjunction();
    Node Balanced(Nodes& operands, std::size_t first, std::size_t count, QorNodeKind kind) const;
    Node Negation();
    Node Negated(Node pCondition, bool negated) const;
    Node Predicate();
    bool ExtendPredicate(Node& pLeft);
    Node ComparisonNode(const SqlToken& symbol) const;
    bool AcceptQuantifier();
    Node Comparison(Node pLeft);
    Node IsPredicate(Node pLeft);
    Node PatternPredicate(Node pLeft);
    Node InPredicate(Node pLeft);
    Node BetweenPredicate(Node pLeft);
    Node Value();
    bool AtSignedNumber() const;
    bool AcceptOperator();
    bool AcceptQuestionMark();
    bool AcceptSuffix(Nodes& operands);
    void TypeName();
    Node Primary();
    bool AcceptLiteral();
    Node Parenthesized();
    Node InParentheses(QorNodeKind kindOfOne);
    Node Case();
    Node NameOrCall();
    Node Call(std::vector<SqlName> names, std::size_t begin);
    void Arguments(CStringView closing, Nodes& arguments);

    // Handed to each node with its range, and shared so that the text can outlive the grammar. It
    // must stay declared before m_tokens, whose initializer reads it.
    std::shared_ptr<const CString> m_pSource;
    const CQorProduction& m_production;
    std::vector<SqlToken> m_tokens; // the last is End
    std::size_t m_next = 0;
    // Shared by Negation, Primary, Query and Tables, the rules through which the recursion passes.
    int m_depth = 0;
};
