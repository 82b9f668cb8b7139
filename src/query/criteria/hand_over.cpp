/*
 * Decides whether Builder rows can be put as one condition or as one range, and writes rows out as
 * text. RangeCriterionOf reads rows through LimitOf, and QuickCriterionOf relies on it when there
 * is not exactly one row. Both go by the number of rows, so rows that do not count must be taken
 * out with CountingRows first.
 */
#include "query/criteria/hand_over.h"

#include "query/criteria/operators.h"

#include <algorithm>

namespace {

// A limit of the range is a value; without one, that end would be open.
std::optional<CString> LimitOf(const JexBuilderRow& row, CStringView word)
{
    if (OperatorWord(row.op) != word || IsOpenBound(row.value))
        return std::nullopt;
    return row.value;
}

bool JoinedByAnd(const JexBuilderRow& first, const JexBuilderRow& second)
{
    // The first row's connector is the one that stands between the two, so the second row's is not
    // looked at.
    return (first.connector.empty() || EqualsNoCase(first.connector, kConnectorAnd)) &&
           EqualsNoCase(first.field, second.field);
}

} // namespace

std::vector<JexBuilderRow> CountingRows(std::span<const JexBuilderRow> rows)
{
    std::vector<JexBuilderRow> counting;
    std::ranges::copy_if(rows, std::back_inserter(counting),
                         [](const JexBuilderRow& row) { return !Trim(row.field).empty() && !Trim(row.op).empty(); });
    return counting;
}

std::optional<JexQuickCriterion> QuickCriterionOf(std::span<const JexBuilderRow> rows)
{
    if (rows.size() == 1)
        return JexQuickCriterion{rows[0].field, rows[0].op, rows[0].value};
    const auto range = RangeCriterionOf(rows);
    // The ends are compared as typed: >= 5 And <= 5 becomes = 5, while 5 and 5.0 give nothing.
    if (!range || IsOpenBound(range->from) || range->from != range->to)
        return std::nullopt;
    return JexQuickCriterion{range->field, FindOperatorText(u"="), range->from};
}

std::optional<JexRangeCriterion> RangeCriterionOf(std::span<const JexBuilderRow> rows)
{
    if (rows.size() == 1) {
        const JexBuilderRow& row = rows[0];
        if (const auto equal = LimitOf(row, u"="))
            return JexRangeCriterion{row.field, *equal, *equal};
        const auto from = LimitOf(row, u">=");
        const auto to = LimitOf(row, u"<=");
        if (!from && !to)
            return std::nullopt;
        // An empty text is an open end: qty >= 10 alone gives from 10 and an empty to.
        return JexRangeCriterion{row.field, from.value_or(CString()), to.value_or(CString())};
    }
    if (rows.size() != 2 || !JoinedByAnd(rows[0], rows[1]))
        return std::nullopt;
    // Either order will do: for qty <= 30 And qty >= 10 the first pass finds no limits, and the
    // second, with the rows swapped, gives 10 to 30.
    for (const auto& [lower, upper] : {std::pair(rows[0], rows[1]), std::pair(rows[1], rows[0])}) {
        const auto from = LimitOf(lower, u">=");
        const auto to = LimitOf(upper, u"<=");
        if (from && to)
            return JexRangeCriterion{rows[0].field, *from, *to};
    }
    return std::nullopt;
}

CString ConditionText(std::span<const JexBuilderRow> rows)
{
    CString text;
    for (size_t i = 0; i < rows.size(); ++i) {
        const JexBuilderRow& row = rows[i];
        if (i > 0)
            text += u' ' + (rows[i - 1].connector.empty() ? CString(kConnectorAnd) : rows[i - 1].connector) + u' ';
        text += Trim(row.field) + u' ' + OperatorWord(row.op);
        if (OperatorTakesValue(row.op))
            text += u' ' + (OperatorTakesList(row.op) ? u"(" + Trim(row.value) + u")" : Trim(row.value));
    }
    return text;
}
