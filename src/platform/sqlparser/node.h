// The parse tree: its node base and the nodes of expressions and conditions. For queries see query_nodes.h.
//
// Every node knows the stretch of the statement that it was made from, so its text is what the user wrote,
// and holds a share of that statement, so a tree outlives its parser. No tree is deeper than
// CQorNode::kMaxHeight: walking one recursively is safe.
#pragma once

#include "platform/base/text.h"
#include "platform/sqlparser/tokenizer.h"

#include <memory>
#include <vector>

enum class QorNodeKind {
    // Conditions. A run of ANDs or of ORs is built as a balanced tree.
    And = 1,
    Or,
    Not,
    Gtr,
    Geq,
    Eq,
    Leq,
    Lss,
    Neq,
    Like, // without ESCAPE
    In,
    IsNull,
    OtherPredicate, // BETWEEN, EXISTS, IS TRUE, GLOB, a comparison with ANY or ALL ...

    // Values.
    Literal = 40,
    ColumnRef,
    Asterisk,      // "*" or "t.*"
    Parenthesized, // one expression in parentheses
    ValueList,     // a row, or the list of an IN, with its parentheses
    Subquery,      // a CursorSpec in parentheses
    Function,      // a call that is none of the kinds below
    WindowFunction,
    OtherAggregate,
    OtherValue, // operators, CASE, parameters ...

    // The standard set functions.
    CountAll = 79,
    Avg,
    Max,
    Min,
    Sum,
    Count = 84,

    // Queries and their clauses. A clause starts after its keywords, except for LimitClause and LockClause.
    QuerySpec = 116,
    SelectList,
    DerivedColumn,
    FromClause,
    TableRef,
    WhereClause,
    GroupByClause,
    HavingClause,
    WindowClause,
    OrderByClause,
    SortItem,
    LimitClause, // LIMIT, OFFSET and FETCH
    LockClause,  // FOR UPDATE and the like
    SetOperation,
    WithQuery,
    OtherQuery, // VALUES, TABLE
    CursorSpec = 142,

    OtherStatement = 200, // anything but a query; it is not looked into
};

constexpr bool IsSetFunction(QorNodeKind kind)
{
    return kind >= QorNodeKind::CountAll && kind <= QorNodeKind::Count;
}

// A name with its delimiters taken off. An undelimited one has the letter case it was typed in.
struct SqlName {
    CString text;
    bool delimited = false;
};

class CQorNode {
public:
    using List = std::vector<std::unique_ptr<CQorNode>>;
    static constexpr int kMaxHeight = 500;

    explicit CQorNode(QorNodeKind kind) : m_kind(kind) {}
    CQorNode(const CQorNode& other);
    CQorNode& operator=(const CQorNode&) = delete;
    virtual ~CQorNode() = default;

    // A deep copy of the same class.
    virtual std::unique_ptr<CQorNode> Duplicate() const;

    // Appends the node's text, asking each child in reading order for its share. Unless a subclass
    // somewhere in the tree answers otherwise, that equals Text().
    virtual void ToString(CString& out) const;

    QorNodeKind Kind() const { return m_kind; }
    SqlRange Range() const { return m_range; }
    // From the node's first token to its last, as written.
    CStringView Text() const { return m_range.In(*m_pSource); }
    // In reading order.
    const List& Children() const { return m_children; }
    // The first child of that kind, or null.
    const CQorNode* Child(QorNodeKind kind) const;
    int Height() const { return m_height; }

    // The node itself or, when it is Parenthesized, what the innermost parentheses hold.
    const CQorNode& WithoutParentheses() const;

    // For the parser, which calls it once on every node that it makes.
    void Attach(std::shared_ptr<const CString> pSource, SqlRange range, List children);

private:
    QorNodeKind m_kind;
    int m_height = 1;
    std::shared_ptr<const CString> m_pSource;
    SqlRange m_range;
    List m_children;
};

// Derive from CQorNodeOf<Self, Base> instead of Base to get Duplicate() from the copy constructor.
template <class Self, class Base = CQorNode>
class CQorNodeOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<CQorNode> Duplicate() const override
    {
        return std::make_unique<Self>(static_cast<const Self&>(*this));
    }
};

// The classes that a condition's nodes derive from; see CQorProduction.
class CQorBooleanExpr : public CQorNode {
public:
    using CQorNode::CQorNode;
};

// A comparison of two values with one of = <> < <= > >=.
class CQorCompare : public CQorBooleanExpr {
public:
    using CQorBooleanExpr::CQorBooleanExpr;
};

// A node that stands for a value.
class CQorValExpr : public CQorNode {
public:
    using CQorNode::CQorNode;
};

// An operator with one operand.
template <QorNodeKind kKind, class Base = CQorBooleanExpr>
class CQorSingOp : public CQorNodeOf<CQorSingOp<kKind, Base>, Base> {
public:
    CQorSingOp() : CQorNodeOf<CQorSingOp, Base>(kKind) {}
    const CQorNode& Operand() const { return *this->Children().front(); }
};

// An operator with two operands.
template <QorNodeKind kKind, class Base = CQorBooleanExpr>
class CQorDubOp : public CQorNodeOf<CQorDubOp<kKind, Base>, Base> {
public:
    CQorDubOp() : CQorNodeOf<CQorDubOp, Base>(kKind) {}
    const CQorNode& Left() const { return *this->Children().front(); }
    const CQorNode& Right() const { return *this->Children().back(); }
};

using CQorAnd = CQorDubOp<QorNodeKind::And>;
using CQorOr = CQorDubOp<QorNodeKind::Or>;
using CQorGtr = CQorDubOp<QorNodeKind::Gtr, CQorCompare>;
using CQorGeq = CQorDubOp<QorNodeKind::Geq, CQorCompare>;
using CQorEq = CQorDubOp<QorNodeKind::Eq, CQorCompare>;
using CQorLeq = CQorDubOp<QorNodeKind::Leq, CQorCompare>;
using CQorLss = CQorDubOp<QorNodeKind::Lss, CQorCompare>;
using CQorNeq = CQorDubOp<QorNodeKind::Neq, CQorCompare>;
using CQorLike = CQorDubOp<QorNodeKind::Like>;
using CQorIn = CQorDubOp<QorNodeKind::In>;
using CQorIsNull = CQorSingOp<QorNodeKind::IsNull>;
// IS NOT NULL, NOT IN and NOT LIKE are a NOT over the plain condition; both nodes span the same text.
using CQorNot = CQorSingOp<QorNodeKind::Not>;

enum class QorLiteralType { Null, Boolean, Number, String, Binary, Date, Time, Timestamp, Other };

// A constant. A number includes its sign; DATE '...' and the like include their keyword.
class CQorLiteral : public CQorNodeOf<CQorLiteral, CQorValExpr> {
public:
    CQorLiteral() : CQorNodeOf(QorNodeKind::Literal) {}

    QorLiteralType Type() const;
    // The value as it is shown to a person: without type keyword and quotes.
    CString DisplayText() const;
};

// A node that is, or starts with, a dotted name: ColumnRef, TableRef and every kind of call.
class CQorNamedNode : public CQorNodeOf<CQorNamedNode> {
public:
    CQorNamedNode(QorNodeKind kind, std::vector<SqlName> names) : CQorNodeOf(kind), m_names(std::move(names)) {}

    // The qualifiers, outermost first, and then the name itself; never empty.
    const std::vector<SqlName>& Names() const { return m_names; }
    const SqlName& Name() const { return m_names.back(); }

private:
    std::vector<SqlName> m_names;
};
