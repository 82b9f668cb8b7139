#include "query/criteria/sql_generator.h"

#include "platform/base/format.h"
#include "query/criteria/operators.h"
#include "query/criteria/parentheses.h"
#include "query/criteria/value_formatter.h"

namespace {

CString SelectList(std::vector<CString> fields)
{
    for (CString& field : fields)
        field = SqlNameOf(field);
    return fields.empty() ? u"*" : Join(fields, u", ");
}

CString WhereClause(std::vector<JexBuilderRow> rows, CJexValueFormatter& formatter)
{
    std::erase_if(rows, [](const JexBuilderRow& row) { return row.field.empty() || row.op.empty(); });
    std::vector<CString> words;
    for (const JexBuilderRow& row : rows) {
        // Parentheses stand against what they enclose; empty cells leave no blanks behind.
        words.push_back(GetCellText(row.opening) + SqlNameOf(row.field));
        words.push_back(OperatorWord(row.op));
        words.push_back(formatter.FormatOperand(row.field, row.op, row.value) + GetCellText(row.closing));
        if (&row != &rows.back())
            words.push_back(CString(row.connector.empty() ? kConnectorAnd : row.connector));
    }
    std::erase_if(words, [](const CString& word) { return word.empty(); });
    return words.empty() ? CString() : u"\r\n\tWHERE " + Join(words, u" ");
}

CString OrderByClause(const std::vector<JexSortField>& sortFields)
{
    CString clause;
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
    return BuildSelectAll(table) + Format(u"\r\n\tWHERE %s %s %s", SqlNameOf(criterion.field),
                                          OperatorWord(criterion.op),
                                          formatter.FormatOperand(criterion.field, criterion.op, criterion.value));
}

CString BuildSimpleQuery(CStringView table, const JexRangeCriterion& criterion, CJexValueFormatter& formatter)
{
    const CString field = SqlNameOf(criterion.field);
    CString condition = Format(u"%s >= %s", field, formatter.FormatColumnValue(criterion.field, criterion.from));
    if (!criterion.to.empty())
        condition += Format(u" AND %s <= %s", field, formatter.FormatColumnValue(criterion.field, criterion.to));
    return BuildSelectAll(table) + Format(u"\r\n\tWHERE (%s)", condition);
}

CString BuildBuilderQuery(CStringView table, const JexBuilderCriteria& criteria, CJexValueFormatter& formatter)
{
    return Format(u"SELECT %s FROM %s", SelectList(criteria.shownFields), SqlNameOf(table)) +
           WhereClause(criteria.rows, formatter) + OrderByClause(criteria.sortFields);
}
