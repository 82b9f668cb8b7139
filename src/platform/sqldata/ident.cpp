/*
 * Turns raw names and text into SQL text. CQorIdent::ToString adds double quotes only where a name
 * needs them, while QorDelimit and QorQuote add their quotes regardless. QorQualifiedName passes
 * each level through ToString and joins the results with points.
 */
#include "platform/sqldata/ident.h"

#include <algorithm>

namespace {

// The keywords of standard SQL and of the supported databases that cannot, or cannot everywhere,
// stand as a name. Each has a blank on both sides.
constexpr CStringView kReservedWords =
    u" abort action add after all alter always analyse analyze and any array as asc asymmetric attach authorization"
    u" autoincrement before begin between bigint binary bit boolean both by cascade case cast char character check"
    u" coalesce collate collation column commit concurrently conflict constraint create cross current"
    u" current_catalog current_date current_role current_schema current_time current_timestamp current_user cursor"
    u" database date day dec decimal default deferrable deferred delete desc detach distinct do double drop each else"
    u" end escape except exclude exclusive exists explain extract fail false fetch filter first float following for"
    u" foreign freeze from full generated glob grant greatest group grouping groups having hour if ignore ilike"
    u" immediate in index indexed initially inner inout insert instead int integer intersect interval into is isnull"
    u" join key last lateral leading least left like limit localtime localtimestamp match materialized minute month"
    u" national natural nchar no none normalize not nothing notnull null nullif nulls numeric of offset on only or"
    u" order others out outer over overlaps overlay partition placing plan position pragma preceding precision"
    u" primary query raise range real recursive references regexp reindex release rename replace restrict returning"
    u" right rollback row rows savepoint second select session_user set setof similar smallint some substring"
    u" symmetric system_user table tablesample temp temporary then ties time timestamp to trailing transaction treat"
    u" trigger trim true unbounded union unique unknown update user using vacuum values varchar variadic verbose view"
    u" virtual when where window with without year ";

// Accepts ASCII only: a lower-case letter or underscore first, then digits as well. "order_2"
// passes; "2nd", "Name" and the empty name do not, and so end up in quotes.
bool IsPlainWord(CStringView name)
{
    const auto isLetter = [](char16_t c) { return (c >= u'a' && c <= u'z') || c == u'_'; };
    const auto isWordCharacter = [&](char16_t c) { return isLetter(c) || (c >= u'0' && c <= u'9'); };
    return !name.empty() && isLetter(name.front()) && std::all_of(name.begin(), name.end(), isWordCharacter);
}

} // namespace

CString CQorIdent::ToString() const
{
    // The blanks around the name make this a search for whole words: "col" is not found although
    // "column" is in the list. Lower-case keywords are enough, because IsPlainWord has already
    // turned away names with capitals. A keyword added without its blanks would never match.
    const bool plain = IsPlainWord(m_body) && kReservedWords.find(u' ' + m_body + u' ') == CStringView::npos;
    return plain ? m_body : QorDelimit(m_body);
}

CString QorDelimit(CStringView name)
{
    return Quoted(name, u'"');
}

CString QorQuote(CStringView text)
{
    return Quoted(text, u'\'');
}

CString QorQualifiedName(CStringView catalog, CStringView schema, CStringView table)
{
    CString name;
    // Each level is delimited on its own, so a point inside a name stays within that name's quotes
    // and cannot be taken for a separator. An empty catalog, the schema main and the table Order
    // give main."Order".
    for (const auto level : {catalog, schema}) {
        if (!level.empty())
            name += CQorIdent(level).ToString() + u'.';
    }
    return name + CQorIdent(table).ToString();
}
