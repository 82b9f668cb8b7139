// The nodes of a query. Pointers and texts that they hand out live as long as the tree.
//
//     WITH ... SELECT list FROM ... WHERE ... GROUP BY ... HAVING ... ORDER BY ... LIMIT ... FOR UPDATE
//              |------------------- CQorQuerySpec ------------------|
//     |------------------- query expression ------------------------|
//     |-------------------------------------- CQorCursorSpec ------------------------------------------|
#pragma once

#include "platform/sqlparser/node.h"

#include <optional>

// A table or view named in a FROM clause. Its range covers the name and the alias.
class CQorTableRef : public CQorNodeOf<CQorTableRef, CQorNamedNode> {
public:
    CQorTableRef(std::vector<SqlName> names, SqlRange nameRange, std::optional<SqlName> alias);

    // Empty texts where the statement does not name them.
    SqlName Catalog() const { return Qualifier(2); }
    SqlName Schema() const { return Qualifier(1); }
    const std::optional<SqlName>& Alias() const { return m_alias; }
    // The qualified name alone.
    SqlRange NameRange() const { return m_nameRange; }

private:
    SqlName Qualifier(std::size_t levelsUp) const;

    SqlRange m_nameRange;
    std::optional<SqlName> m_alias;
};

// An entry of a select list; "*" and "t.*" are entries too.
class CQorDerivedColumn : public CQorNodeOf<CQorDerivedColumn> {
public:
    explicit CQorDerivedColumn(std::optional<SqlName> alias);

    const CQorNode& Value() const { return *Children().front(); }
    const std::optional<SqlName>& Alias() const { return m_alias; }

private:
    std::optional<SqlName> m_alias;
};

// An entry of an ORDER BY. Without a stated direction it is ascending.
class CQorSortItem : public CQorNodeOf<CQorSortItem> {
public:
    CQorSortItem(bool descending, bool plain);

    const CQorNode& Key() const { return *Children().front(); }
    bool IsDescending() const { return m_descending; }
    // False with NULLS FIRST, NULLS LAST or USING.
    bool IsPlain() const { return m_plain; }
    // The result column, from 1, when the key is a whole number; else 0.
    int ColumnNumber() const;

private:
    bool m_descending;
    bool m_plain;
};

// One SELECT, up to its HAVING and WINDOW clauses.
class CQorQuerySpec : public CQorNodeOf<CQorQuerySpec> {
public:
    CQorQuerySpec(bool distinct, bool fromIsOneTable);

    // The clauses without their keywords; empty when absent. Child(kind) gives a clause with its range.
    CStringView SelectListText() const; // without DISTINCT and DISTINCT ON (...)
    CStringView FromText() const;
    CStringView WhereText() const;
    CStringView GroupByText() const;
    CStringView HavingText() const;

    std::vector<const CQorDerivedColumn*> Columns() const;
    // The condition of the WHERE clause, or null.
    const CQorNode* WhereCondition() const;
    // The table when the FROM clause names one and nothing else; otherwise null.
    const CQorTableRef* SingleTable() const;

    bool IsDistinct() const { return m_distinct; }
    // Has GROUP BY or HAVING.
    bool IsGrouped() const;
    // These look at the select list, but not into its subqueries. Functions are known by name.
    bool HasAggregate() const;
    bool HasWindowFunction() const;
    bool HasSetReturningFunction() const;

    // Gives exactly one row for each row that FROM and WHERE select, so that those can be counted instead.
    bool KeepsRows() const;

private:
    bool m_distinct;
    bool m_fromIsOneTable;
};

// A whole query: the root of a statement that is one, and the content of a Subquery.
class CQorCursorSpec : public CQorNodeOf<CQorCursorSpec> {
public:
    CQorCursorSpec() : CQorNodeOf(QorNodeKind::CursorSpec) {}

    // The query without ORDER BY and what follows it: a QuerySpec, SetOperation, WithQuery, Subquery or OtherQuery.
    const CQorNode& QueryExpr() const { return *Children().front(); }
    // The query expression when it is one SELECT without a WITH clause; otherwise null.
    const CQorQuerySpec* QuerySpec() const;

    // Without the keywords; empty when absent.
    CStringView OrderByText() const;
    std::vector<const CQorSortItem*> SortItems() const;
    // LIMIT, OFFSET and FETCH with their keywords; empty when absent.
    CStringView LimitText() const;

    // The table whose rows the result rows are, one for one; null for joins, DISTINCT, groups, aggregates,
    // window functions, set operations and WITH. A LIMIT does not matter. The name may be that of a view.
    const CQorTableRef* UpdatableTable() const;
};
