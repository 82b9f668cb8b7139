/*
 * Builds new statements by cutting and joining the text of a parsed SELECT: to count its rows,
 * sort them or add a condition. Where a clause cannot be changed in place, the whole query becomes
 * a derived table.
 */
#include "dataview/records/query_text.h"

#include "platform/base/format.h"
#include "platform/sqlparser/parser.h"

namespace {

CString AsTable(const CQorCursorSpec& query)
{
    return Format(u"(%s) AS result", query.Text());
}

CString Both(CStringView first, CStringView second)
{
    if (first.empty() || second.empty())
        return CString(first.empty() ? second : first);
    // The parentheses keep an OR together: "a=1 or b=2" and "c=3" give "(a=1 or b=2) AND (c=3)".
    return Format(u"(%s) AND (%s)", first, second);
}

} // namespace

CString BuildCountStatement(const CQorCursorSpec& query, CStringView filter)
{
    const CQorQuerySpec* pSelect = query.QuerySpec();
    // Otherwise the query is counted as a table: a limit of 10 over 500 rows must give 10.
    const bool plain = pSelect && pSelect->KeepsRows() && !pSelect->FromText().empty() && query.LimitText().empty();
    const CString condition = Both(plain ? pSelect->WhereText() : CStringView(), filter);
    CString sql = u"SELECT COUNT (*) FROM " + (plain ? CString(pSelect->FromText()) : AsTable(query));
    return condition.empty() ? sql : sql + u" WHERE " + condition;
}

CString BuildSortedStatement(const CQorCursorSpec& query, CStringView orderByList)
{
    const bool limited = !query.LimitText().empty();
    // Without a new order the old one is dropped, unless a limit depends on it.
    if (orderByList.empty())
        return CString(limited ? query.Text() : query.QueryExpr().Text());
    // SQLite cannot sort a VALUES list as it stands.
    const bool wrap = limited || query.QueryExpr().Kind() == QorNodeKind::OtherQuery;
    // Sorting outside the limit keeps the rows it chose.
    const CString rows = wrap ? u"select * from " + AsTable(query) : CString(query.QueryExpr().Text());
    return Format(u"%s order by %s", rows, orderByList);
}

std::optional<CString> AddConditionToStatement(CStringView sql, CStringView condition)
{
    const auto pQuery = ParseSqlQuery(sql);
    const CQorQuerySpec* pSelect = pQuery ? pQuery->QuerySpec() : nullptr;
    const CQorNode* pFrom = pSelect ? pSelect->Child(QorNodeKind::FromClause) : nullptr;
    if (!pFrom)
        return {};
    const CQorNode* pWhere = pSelect->Child(QorNodeKind::WhereClause);
    const CStringView before = sql.substr(0, pFrom->Range().end);
    // Whatever follows the old condition, such as an ORDER BY, stays behind the new one.
    const CStringView after = sql.substr((pWhere ? pWhere : pFrom)->Range().end);
    return Format(u"%s where %s%s", before, Both(pSelect->WhereText(), condition), after);
}
