// Parses one SQL statement. Queries are parsed in full, in the dialects of SQLite and PostgreSQL alike. The
// parser finds a statement's shape and leaves it to the database to refuse what is wrong in detail.
//
//     const auto pTree = ParseSqlQuery(u"select a from t where b > 1");
//     if (const CQorQuerySpec* pSelect = pTree ? pTree->QuerySpec() : nullptr)
//         use(pSelect->WhereText());
//
// Time and memory are linear in the length of the text. Parsers share nothing and may run on any thread.
#pragma once

#include "platform/sqlparser/query_nodes.h"

#include <memory>
#include <optional>

// Makes the nodes of conditions and literals, empty, for the parser to fill. Override a maker to get nodes
// of your own class into the tree. A maker that answers null makes the parse fail.
class CQorProduction {
public:
    virtual ~CQorProduction() = default;

    virtual std::unique_ptr<CQorAnd> MakeAnd() const { return std::make_unique<CQorAnd>(); }
    virtual std::unique_ptr<CQorOr> MakeOr() const { return std::make_unique<CQorOr>(); }
    virtual std::unique_ptr<CQorNot> MakeNot() const { return std::make_unique<CQorNot>(); }
    virtual std::unique_ptr<CQorGtr> MakeGtr() const { return std::make_unique<CQorGtr>(); }
    virtual std::unique_ptr<CQorGeq> MakeGeq() const { return std::make_unique<CQorGeq>(); }
    virtual std::unique_ptr<CQorEq> MakeEq() const { return std::make_unique<CQorEq>(); }
    virtual std::unique_ptr<CQorLeq> MakeLeq() const { return std::make_unique<CQorLeq>(); }
    virtual std::unique_ptr<CQorLss> MakeLss() const { return std::make_unique<CQorLss>(); }
    virtual std::unique_ptr<CQorNeq> MakeNeq() const { return std::make_unique<CQorNeq>(); }
    virtual std::unique_ptr<CQorLike> MakeLike() const { return std::make_unique<CQorLike>(); }
    virtual std::unique_ptr<CQorIn> MakeIn() const { return std::make_unique<CQorIn>(); }
    virtual std::unique_ptr<CQorIsNull> MakeIsNull() const { return std::make_unique<CQorIsNull>(); }
    virtual std::unique_ptr<CQorLiteral> MakeLiteral() const { return std::make_unique<CQorLiteral>(); }
};

// A table as a statement names it; levels that it leaves out are empty.
struct SqlTableName {
    SqlName catalog;
    SqlName schema;
    SqlName table;
};

class CQorParser {
public:
    // Takes a copy of the statement, which may end in ";". Node ranges are offsets into this text.
    void Init(CStringView statement);
    // Queries are then built with its nodes. It must outlive the parser; null is the plain production.
    void SetProduction(const CQorProduction* pProduction) { m_pProduction = pProduction; }

    // A CQorCursorSpec for a query, a node of kind OtherStatement for any other statement. Null when the text
    // is empty, malformed, nested too deeply, or holds several statements.
    std::unique_ptr<CQorNode> CompileStatement();

    // The single updatable table (CQorCursorSpec::UpdatableTable) of the statement last compiled.
    bool HasSUTableName() const { return m_updatableTable.has_value(); }
    SqlTableName GetSUTableName() const { return m_updatableTable.value_or(SqlTableName()); }

private:
    std::shared_ptr<const CString> m_pStatement = std::make_shared<const CString>();
    const CQorProduction* m_pProduction = nullptr;
    std::optional<SqlTableName> m_updatableTable;
};

// The tree of a query; null when the text is anything else.
std::unique_ptr<CQorCursorSpec> ParseSqlQuery(CStringView statement, const CQorProduction* pProduction = nullptr);
