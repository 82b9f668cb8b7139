/*
 * Turns a table of keys into the text of an SQL condition. BuildLinkKeyCondition drops repeated
 * keys, writes the rest as literals with an empty text for null, adds the other spellings, and
 * hands them all to the one-column or the many-column form. The values of a key stand in the order
 * of the columns, and there must be as many of them.
 */
#include "dataview/execution/link_condition.h"

namespace {

// A key as SQL literals; an empty one stands for null.
using KeyLiterals = std::vector<CString>;

KeyLiterals LiteralsOf(const CQorRow& key)
{
    KeyLiterals literals;
    for (const CQorColumn& column : key)
        literals.push_back(column.getData()->Text().empty() ? CString() : column.getData()->SQLLiteral());
    return literals;
}

// Here QorIsNull decides what is null, not an empty text.
KeyLiterals LiteralsOf(const std::vector<QorValue>& key)
{
    KeyLiterals literals;
    for (const QorValue& value : key)
        literals.push_back(QorIsNull(value) ? CString() : QorValueLiteral(value));
    return literals;
}

CString SingleColumnCondition(const CString& column, const std::vector<KeyLiterals>& keys)
{
    std::vector<CString> literals;
    for (const KeyLiterals& key : keys) {
        if (!key[0].empty())
            literals.push_back(key[0]);
    }
    std::vector<CString> alternatives;
    if (!literals.empty())
        alternatives.push_back(column + u" in (" + Join(literals, u",") + u")");
    // Fewer literals than keys means that some key was null: 3, null and 7 give two literals for
    // three keys, so the null test is added.
    if (literals.size() < keys.size())
        alternatives.push_back(column + u" is null");
    return Join(alternatives, u" or ");
}

CString MultiColumnCondition(const std::vector<CString>& columns, const std::vector<KeyLiterals>& keys)
{
    std::vector<CString> alternatives;
    for (const KeyLiterals& key : keys) {
        std::vector<CString> tests = columns;
        for (std::size_t i = 0; i < tests.size(); ++i)
            tests[i] += key[i].empty() ? u" is null" : u"=" + key[i];
        // In SQL "and" binds tighter than "or", so the tests of one key need no parentheses of
        // their own.
        alternatives.push_back(Join(tests, u" and "));
    }
    return u"(" + Join(alternatives, u" or ") + u")";
}

} // namespace

CString BuildLinkKeyCondition(const CQorTempTable& keys, const std::vector<std::vector<QorValue>>& otherSpellings)
{
    CQorTempTable distinct = keys.Distinct();
    std::vector<CString> columns;
    for (const CQorColumn& column : distinct.Current())
        columns.push_back(column.Name().ToString());
    std::vector<KeyLiterals> literals;
    for (bool onRow = distinct.First(); onRow; onRow = distinct.Next())
        literals.push_back(LiteralsOf(distinct.Current()));
    // Without keys the other spellings are not looked at.
    if (columns.empty() || literals.empty())
        return {};

    for (const auto& key : otherSpellings)
        literals.push_back(LiteralsOf(key));
    return columns.size() == 1 ? SingleColumnCondition(columns[0], literals) : MultiColumnCondition(columns, literals);
}
