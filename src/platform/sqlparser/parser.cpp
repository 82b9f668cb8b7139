/*
 * Turns a statement into a tree, or into null when it is refused. Queries go through SqlGrammar,
 * while another statement becomes one childless node over its whole text. Init() comes before
 * CompileStatement() for each new statement, as it also clears the table remembered from the last
 * one.
 */
#include "platform/sqlparser/parser.h"

#include "platform/sqlparser/grammar.h"
#include "platform/sqlparser/statements.h"

namespace {

std::unique_ptr<CQorNode> ParseOtherStatement(const std::shared_ptr<const CString>& pStatement)
{
    const std::vector<SqlToken> tokens = TokenizeSql(*pStatement);
    // The count is tested first: one statement means at least one token, which front() and back()
    // need.
    if (SplitSqlStatements(*pStatement).size() != 1 || tokens.front().kind != SqlTokenKind::Word ||
        tokens.back().kind == SqlTokenKind::Unterminated)
        return nullptr;
    auto pNode = std::make_unique<CQorNode>(QorNodeKind::OtherStatement);
    pNode->Attach(pStatement, {tokens.front().range.begin, tokens.back().range.end}, {});
    return pNode;
}

} // namespace

void CQorParser::Init(CStringView statement)
{
    m_pStatement = std::make_shared<const CString>(statement);
    m_updatableTable.reset();
}

std::unique_ptr<CQorNode> CQorParser::CompileStatement()
{
    if (ClassifySqlStatement(*m_pStatement) != SqlStatementKind::Query)
        return ParseOtherStatement(m_pStatement);
    auto pQuery = ParseSqlQuery(*m_pStatement, m_pProduction);
    if (const CQorTableRef* pTable = pQuery ? pQuery->UpdatableTable() : nullptr)
        m_updatableTable = {pTable->Catalog(), pTable->Schema(), pTable->Name()};
    return pQuery;
}

std::unique_ptr<CQorCursorSpec> ParseSqlQuery(CStringView statement, const CQorProduction* pProduction)
{
    const CQorProduction plain;
    // Only the grammar's own refusal turns into null; another exception, such as std::bad_alloc,
    // passes to the caller.
    try {
        return SqlGrammar(statement, pProduction ? *pProduction : plain).Statement();
    } catch (const SqlGrammar::Refusal&) {
        return nullptr;
    }
}
