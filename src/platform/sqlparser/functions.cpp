/*
 * Decides from a function's name, and for COUNT, MIN and MAX from its arguments too, which kind of
 * node a call becomes, and whether a function gives a set of rows. A name is wrapped in a word
 * token so that SqlToken::Is compares it, the same test that the grammar applies to keywords. The
 * names with a kind of their own are tried first, then the table of other aggregates, and what is
 * left is a plain Function.
 */
#include "platform/sqlparser/functions.h"

#include <algorithm>
#include <span>

namespace {

// clang-format off
constexpr CStringView kOtherAggregates[] = {
    u"ANY_VALUE", u"ARRAY_AGG", u"BIT_AND", u"BIT_OR", u"BIT_XOR", u"BOOL_AND", u"BOOL_OR", u"CORR", u"COVAR_POP",
    u"COVAR_SAMP", u"EVERY", u"GROUP_CONCAT", u"JSON_AGG", u"JSON_GROUP_ARRAY", u"JSON_GROUP_OBJECT",
    u"JSON_OBJECT_AGG", u"JSONB_AGG", u"JSONB_GROUP_ARRAY", u"JSONB_GROUP_OBJECT", u"JSONB_OBJECT_AGG", u"RANGE_AGG",
    u"RANGE_INTERSECT_AGG", u"REGR_AVGX", u"REGR_AVGY", u"REGR_COUNT", u"REGR_INTERCEPT", u"REGR_R2", u"REGR_SLOPE",
    u"REGR_SXX", u"REGR_SXY", u"REGR_SYY", u"STDDEV", u"STDDEV_POP", u"STDDEV_SAMP", u"STRING_AGG", u"TOTAL",
    u"VAR_POP", u"VAR_SAMP", u"VARIANCE", u"XMLAGG"};

constexpr CStringView kSetReturningFunctions[] = {
    u"GENERATE_SERIES", u"GENERATE_SUBSCRIPTS", u"JSON_ARRAY_ELEMENTS", u"JSON_ARRAY_ELEMENTS_TEXT", u"JSON_EACH",
    u"JSON_EACH_TEXT", u"JSON_OBJECT_KEYS", u"JSONB_ARRAY_ELEMENTS", u"JSONB_ARRAY_ELEMENTS_TEXT", u"JSONB_EACH",
    u"JSONB_EACH_TEXT", u"JSONB_OBJECT_KEYS", u"JSONB_PATH_QUERY", u"REGEXP_MATCHES", u"REGEXP_SPLIT_TO_TABLE",
    u"STRING_TO_TABLE", u"UNNEST"};
// clang-format on

SqlToken AsWord(CStringView name)
{
    return {SqlTokenKind::Word, {}, name};
}

bool IsAmong(CStringView name, std::span<const CStringView> names)
{
    return std::any_of(names.begin(), names.end(), [word = AsWord(name)](CStringView known) { return word.Is(known); });
}

} // namespace

QorNodeKind KindOfCall(CStringView name, const CQorNode::List& arguments)
{
    const SqlToken word = AsWord(name);
    if (word.Is(u"COUNT")) {
        // COUNT() and COUNT(*) count rows, and so does COUNT(t.*), which the grammar also reads as
        // an Asterisk. The empty test must come first, as front() needs an element.
        const bool all = arguments.empty() || arguments.front()->Kind() == QorNodeKind::Asterisk;
        return all ? QorNodeKind::CountAll : QorNodeKind::Count;
    }
    if (word.Is(u"SUM"))
        return QorNodeKind::Sum;
    if (word.Is(u"AVG"))
        return QorNodeKind::Avg;
    // With several arguments, MIN and MAX compare those and not the rows.
    if (arguments.size() == 1 && (word.Is(u"MIN") || word.Is(u"MAX")))
        return word.Is(u"MIN") ? QorNodeKind::Min : QorNodeKind::Max;
    // MIN(a, b) gets here as well, and since the table holds neither MIN nor MAX it becomes a
    // Function.
    return IsAmong(name, kOtherAggregates) ? QorNodeKind::OtherAggregate : QorNodeKind::Function;
}

bool IsSetReturningFunction(CStringView name)
{
    return IsAmong(name, kSetReturningFunctions);
}
