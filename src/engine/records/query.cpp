/*
 * Points a query at a table while it keeps its own name, and gets its session and WHERE text on
 * request. The initialisers go through InitQelPath, which drops a bound link template, so a new
 * one is set only afterwards. GetWhereCondition builds on GetFirstSelect, which parses the SQL
 * anew at each call.
 */
#include "engine/records/query.h"

#include "engine/records/record_lists.h"
#include "engine/sources/database_system.h"
#include "engine/system.h"
#include "platform/sqlparser/parser.h"
#include "platform/sqlparser/statements.h"

void CQelQuery::InitQelPath(const CQelPath& table)
{
    copyFrom(table.withName(kQelRecordName, GetQueryName()));
    m_strLinkTemplate.clear();
}

void CQelQuery::InitSessionByQelPath(const CQelPath& table)
{
    InitQelPath(table);
    if (table.isA() == kQelLTable)
        m_strLinkTemplate = table.linkTemplateName();
}

void CQelQuery::InitByCurrentQelPath()
{
    if (const CQelPath* current = getQelCSys().getCurrent())
        InitSessionByQelPath(*current);
}

CQorSession* CQelQuery::GetSession() const
{
    CQelDbSession* session = getDb().getSession(*this);
    if (!session)
        return nullptr;
    session->useSchemaOf(*this);
    return session->getQorSession();
}

std::shared_ptr<const CQorQuerySpec> CQelQuery::GetFirstSelect() const
{
    for (const CString& statement : SplitSqlStatements(m_strSql)) {
        const std::shared_ptr tree = ParseSqlQuery(statement);
        // The returned pointer shares ownership of the whole tree, so the SELECT inside it stays
        // valid after this function ends.
        if (const CQorQuerySpec* select = tree ? tree->QuerySpec() : nullptr)
            return {tree, select};
    }
    return nullptr;
}

std::optional<CString> CQelQuery::GetWhereCondition() const
{
    const auto select = GetFirstSelect();
    return select ? std::optional(CString(select->WhereText())) : std::nullopt;
}

bool CQelQuery::IsSaved() const
{
    return CQelDwgQueries().FindQuery(GetQueryName()) != nullptr;
}
