/*
 * Puts the statements together as text, each clause on a line of its own. Names pass through
 * SqlNameOf, operators are cut down to their words, and values go through the caller's formatter.
 * That formatter collects refusals while the clauses are built, so its verdict counts only after
 * the Build function has returned.
 */
#include "query/criteria/sql_generator.h"

#include "platform/base/format.h"
#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/criteria/value_formatter.h"

namespace {

CString SelectList(std::vector<CString> fields)
{
    // The list is a copy, so the names can be replaced in place without touching the criteria.
    for (CString& field : fields)
        field = SqlNameOf(field);
    return fields.empty() ? u"*" : Join(fields, u", ");
}

CString WhereClause(std::vector<JexBuilderRow> rows, CJexValueFormatter& formatter)
{
    // Must happen before the loop: it settles which row is last, and values of dropped rows never
    // reach the formatter, so they cannot be refused.
    std::erase_if(rows, [](const JexBuilderRow& row) { return row.field.empty() || row.op.empty(); });
    CString clause = rows.empty() ? u"" : u"\r\n\tWHERE";
    for (const JexBuilderRow& row : rows) {
        const CStringView connector = row.connector.empty() ? kConnectorAnd : row.connector;
        // The connector follows the closing cell, and the last row gets an empty one so that the
        // clause does not end in And. Empty cells only leave extra spaces.
        clause += Format(u" %s %s %s %s %s %s ", GetCellText(row.opening), SqlNameOf(row.field), OperatorWord(row.op),
                         formatter.FormatOperand(row.field, row.op, row.value), GetCellText(row.closing),
                         &row == &rows.back() ? CStringView() : connector);
    }
    return clause;
}

CString OrderByClause(const std::vector<JexSortField>& sortFields)
{
    CString clause;
    // Whether the clause is still empty decides between the heading and a comma: a and then b
    // descending give ORDER BY a, b DESC.
    for (const JexSortField& sort : sortFields)
        clause +=
            (clause.empty() ? u"\r\n\tORDER BY " : u", ") + SqlNameOf(sort.field) + (sort.descending ? u" DESC" : u"");
    return clause;
}

} // namespace

CString SqlNameOf(CStringView name)
{
    return CQorIdent(name).ToString();
}

CString BuildSelectAll(CStringView table)
{
    return Format(u"SELECT * FROM %s", SqlNameOf(table));
}

CString BuildSimpleQuery(CStringView table, const JexQuickCriterion& criterion, CJexValueFormatter& formatter)
{
    // No part is left out here, unlike in the Builder: an empty value still makes a condition, and
    // FormatOperand decides whether to refuse it.
    return BuildSelectAll(table) + Format(u"\r\n\tWHERE %s %s %s", SqlNameOf(criterion.field),
                                          OperatorWord(criterion.op),
                                          formatter.FormatOperand(criterion.field, criterion.op, criterion.value));
}

CString BuildSimpleQuery(CStringView table, const JexRangeCriterion& criterion, CJexValueFormatter& formatter)
{
    std::vector<CString> limits;
    const auto addLimit = [&](CStringView op, const CString& typed) {
        // Open ends are skipped before formatting, so that their empty text is not refused as a
        // value.
        if (!IsOpenBound(typed))
            limits.push_back(Format(u"%s %s %s", SqlNameOf(criterion.field), op,
                                    formatter.FormatColumnValue(criterion.field, typed)));
    };
    addLimit(u">=", criterion.from);
    addLimit(u"<=", criterion.to);
    if (limits.empty()) {
        // No value was formatted on this path, so the formatter would not know of the problem
        // without this call.
        formatter.Refuse(criterion.field, {}, JexRefusal::NoBounds);
        return BuildSelectAll(table);
    }
    // 10 to 30 on qty gives WHERE (qty >= 10 AND qty <= 30); with from open only (qty <= 30)
    // remains.
    return BuildSelectAll(table) + Format(u"\r\n\tWHERE (%s)", Join(limits, u" AND "));
}

CString BuildBuilderQuery(CStringView table, const JexBuilderCriteria& criteria, CJexValueFormatter& formatter)
{
    return Format(u"SELECT %s FROM %s", SelectList(criteria.shownFields), SqlNameOf(table)) +
           WhereClause(criteria.rows, formatter) + OrderByClause(criteria.sortFields);
}
