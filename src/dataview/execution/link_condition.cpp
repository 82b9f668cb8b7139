#include "dataview/execution/link_condition.h"

namespace {

bool IsBlank(const CQorData& value)
{
    return value.Text().empty();
}

// Both start on the first row.
CString SingleColumnCondition(CQorTempTable& keys)
{
    std::vector<CString> literals;
    bool nullSeen = false;
    do {
        const CQorData& value = *keys.Current()[0].getData();
        if (IsBlank(value))
            nullSeen = true;
        else
            literals.push_back(value.SQLLiteral());
    } while (keys.Next());

    const CString column = keys.Current()[0].Name().ToString();
    std::vector<CString> alternatives;
    if (!literals.empty())
        alternatives.push_back(column + u" in (" + Join(literals, u",") + u")");
    if (nullSeen)
        alternatives.push_back(column + u" is null");
    return Join(alternatives, u" or ");
}

CString MultiColumnCondition(CQorTempTable& keys)
{
    std::vector<CString> names;
    for (const auto& column : keys.Current())
        names.push_back(column.Name().ToString());

    std::vector<CString> alternatives;
    do {
        std::vector<CString> tests = names;
        auto test = tests.begin();
        for (const auto& column : keys.Current())
            *test++ += IsBlank(*column.getData()) ? u" is null" : u"=" + column.getData()->SQLLiteral();
        alternatives.push_back(Join(tests, u" and "));
    } while (keys.Next());
    return u"(" + Join(alternatives, u" or ") + u")";
}

} // namespace

CString BuildLinkKeyCondition(const CQorTempTable& keys)
{
    CQorTempTable distinct = keys.Distinct();
    if (!distinct.First() || distinct.Current().ColNum() == 0)
        return {};
    return distinct.Current().ColNum() == 1 ? SingleColumnCondition(distinct) : MultiColumnCondition(distinct);
}
