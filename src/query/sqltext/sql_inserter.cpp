/*
 * Works out the text for one insertion and the range that it replaces. The constructor finds the
 * clause keyword and the token at the caret. The public methods pick a case from these two, queue
 * blanks and separators in m_prefix, and return through InsertText, which puts m_prefix before the
 * new text. Statement, used for a blank text, passes over both the prefix and the selection. The
 * helpers append to m_prefix and InsertValue may move m_replaced, so a second call on the same
 * object would start from what the first one left behind.
 */
#include "query/sqltext/sql_inserter.h"

#include "platform/base/format.h"
#include "query/criteria/operators.h"
#include "query/criteria/sql_generator.h"
#include "query/criteria/value_formatter.h"

#include <algorithm>

namespace {

// NoContext words such as COMMIT are keywords too; NoKeyword alone marks an ordinary word.
bool IsKeyword(CStringView word)
{
    return ClassifyKeyword(word).clause != JexClause::NoKeyword;
}

// The raw name of a column that is written as t."Part No".
CString ColumnNameIn(CStringView word)
{
    const std::vector<SqlToken> tokens = TokenizeSql(word);
    return tokens.empty() ? CString() : tokens.back().Value();
}

} // namespace

CJexSqlInserter::CJexSqlInserter(CStringView sql, SqlRange selection)
    : m_sql(sql), m_words(sql), m_caret(selection.begin), m_isBlank(Trim(sql).empty()), m_replaced(selection)
{
    ClassifyAndComplete();
    // The character at the caret counts as well, so a caret in front of a word or inside it yields
    // that word. m_previous is a view into the text that m_words keeps.
    if (const auto previous = m_words.FindPrevToken(m_caret))
        m_previous = m_words.TextOf(m_words.ExtractToken(*previous));
}

void CJexSqlInserter::ClassifyAndComplete()
{
    // After ORDER BY the last keyword is BY, which has no partner, so nothing is queued. After a
    // bare ORDER the prefix begins with " BY ".
    m_keyword = m_words.FindClauseKeyword(m_caret);
    m_prefix += m_keyword.partner;
}

JexSqlInsertion CJexSqlInserter::InsertTable(const CString& table)
{
    if (m_isBlank)
        return Statement(table);
    const JexClause clause = m_keyword.clause;
    const bool inList = clause == JexClause::Tables || clause == JexClause::ColumnList ||
                        clause == JexClause::SelectList || clause == JexClause::SortList;
    // With the caret behind "FROM Parts" the previous token is a name, so ", " is queued; right
    // behind FROM a blank is enough.
    if (!inList || IsKeyword(m_previous))
        AddSpace();
    else if (!m_previous.empty())
        AddListSeparator(m_previous);

    // The blank before the parenthesis matters: ContinueColumnList recognises an open list by a
    // word that starts with "(".
    if (clause == JexClause::ColumnList)
        return InsertText(SqlNameOf(table) + u" (");
    const bool qualifiesField =
        clause == JexClause::SelectList || clause == JexClause::SortList || clause == JexClause::Condition;
    return InsertText(SqlNameOf(table) + (qualifiesField ? u"." : u""));
}

JexSqlInsertion CJexSqlInserter::InsertField(const CString& table, const CString& field)
{
    const CString name = SqlNameOf(field);
    if (m_isBlank)
        return Statement(table, name);
    const JexClause clause = m_keyword.clause;
    if (clause == JexClause::Tables)
        return InsertAfterSpace((m_keyword.word == u"UPDATE" ? u" SET " : u" WHERE ") + name);
    if (clause == JexClause::NoContext || clause == JexClause::NoKeyword || PreviousIsKeywordOrNothing())
        return InsertAfterSpace(name);
    // The table has just been written as a qualifier, so neither a blank nor a comma may come
    // between.
    if (m_previous.ends_with(u'.'))
        return InsertText(name);
    if (clause == JexClause::ColumnList)
        ContinueColumnList();
    else if (clause != JexClause::Condition)
        AddListSeparator(m_previous);
    return InsertAfterSpace(name);
}

JexSqlInsertion CJexSqlInserter::InsertOperator(const CString& table, const CString& field, const CString& op)
{
    const CString comparison = Format(u"%s %s", SqlNameOf(field), op);
    if (m_isBlank)
        return Statement(table, comparison);
    if (m_keyword.clause == JexClause::Tables)
        return InsertText(u" WHERE " + comparison);
    // Behind WHERE, AND or OR the column is still to be named. Otherwise it is taken to be there
    // already, and the operator follows alone.
    return StartsCondition() ? InsertText(u" " + comparison) : InsertAfterSpace(op);
}

JexSqlInsertion CJexSqlInserter::InsertValue(const CString& table, const CString& field, const CString& op,
                                             const CString& value, CJexValueFormatter& formatter)
{
    if (m_keyword.clause == JexClause::ValueList || m_keyword.clause == JexClause::ColumnList) {
        const auto previous = m_words.FindPrevToken(m_caret);
        // Behind "VALUES (5" the token "5" is a literal and gets a comma; behind "VALUES (" the
        // token is VALUES, so the value follows directly.
        if (m_keyword.clause == JexClause::ColumnList)
            m_prefix += u" VALUES (";
        else if (previous && IsLiteral(m_words.TextOf(*previous)))
            AddListSeparator(m_words.TextOf(*previous));
        return InsertText(formatter.FormatColumnValue(field, value));
    }

    if (m_isBlank || m_keyword.clause == JexClause::Tables || StartsCondition()) {
        const CString comparison = Format(u"%s %s %s", SqlNameOf(field), op, formatter.FormatOperand(field, op, value));
        if (m_isBlank)
            return Statement(table, comparison);
        return InsertText((m_keyword.clause == JexClause::Tables ? u" WHERE " : u" ") + comparison);
    }

    const Comparison written = ComparisonBeforeCaret();
    const bool isList = OperatorTakesList(op);
    // A value that is already written is replaced in place of the selection: with the caret behind
    // "Weight = 5", the range becomes that of the 5, and the operator stays.
    if (written.oldValue)
        m_replaced = isList ? WithParentheses(*written.oldValue) : *written.oldValue;
    // A single value is formatted for the column that the SQL names, which may differ from the
    // field passed in.
    const CString column = isList ? field : written.column.value_or(field);
    if (!written.hasOperator)
        return InsertText(Format(u" %s %s", op, formatter.FormatOperand(column, op, value)));
    return InsertAfterSpace(isList ? formatter.FormatOperand(column, op, value)
                                   : formatter.FormatColumnValue(column, value));
}

JexSqlInsertion CJexSqlInserter::Statement(const CString& table, const CString& condition) const
{
    return {{0, m_sql.size()}, BuildSelectAll(table) + (condition.empty() ? u"" : u"\r\n\tWHERE " + condition)};
}

JexSqlInsertion CJexSqlInserter::InsertAfterSpace(const CString& text)
{
    AddSpace();
    return InsertText(text);
}

void CJexSqlInserter::AddSpace()
{
    // Looks at the character before the caret, or at the first one when the caret is at 0. The
    // text must not be empty, or the bounds of clamp would cross; callers deal with a blank text
    // beforehand.
    if (m_sql[std::clamp<size_t>(m_caret, 1, m_sql.size()) - 1] != u' ')
        m_prefix += u' ';
}

void CJexSqlInserter::AddListSeparator(CStringView previous)
{
    // A comma belongs only where an entry ends. With a character of a word at the caret, a blank
    // is the most that is added.
    const bool atEndOfEntry =
        m_caret >= m_sql.size() || CStringView(u" \r\n\t()").find(m_sql[m_caret]) != CString::npos;
    if (atEndOfEntry && !previous.ends_with(u','))
        m_prefix += u", ";
    else
        AddSpace();
}

// After INTO and its table: opens the list of columns, or goes on with the open one.
void CJexSqlInserter::ContinueColumnList()
{
    bool isFirst = true;
    // Parentheses stay part of the words here, so that the start of the list can be seen.
    for (auto token = m_words.FindPrevToken(m_caret, true); token; token = m_words.TokenBefore(*token, true)) {
        const CStringView word = m_words.TextOf(*token);
        if (isFirst && (word == u"(" || word.ends_with(u',')))
            return;
        if (word.starts_with(u'(')) {
            // Only the "(" is passed on. In "(Name, Weight" the walk ends at "(Name,", whose comma
            // would otherwise suppress the one needed after Weight.
            AddListSeparator(word.substr(0, 1));
            return;
        }
        if (IsKeyword(word) || IsOperatorWord(word))
            break;
        isFirst = false;
    }
    AddSpace();
    m_prefix += u'(';
}

bool CJexSqlInserter::PreviousIsKeywordOrNothing() const
{
    return m_previous.empty() || IsKeyword(m_previous);
}

bool CJexSqlInserter::StartsCondition() const
{
    return EqualsNoCase(m_previous, u"AND") || EqualsNoCase(m_previous, u"OR") || EqualsNoCase(m_previous, u"WHERE");
}

CJexSqlInserter::Comparison CJexSqlInserter::ComparisonBeforeCaret() const
{
    Comparison found;
    bool afterLiteral = false;
    for (auto token = m_words.FindPrevToken(m_caret); token; token = m_words.TokenBefore(*token)) {
        SqlRange part = m_words.ExtractToken(*token);
        const CStringView word = m_words.TextOf(part);
        // Asked before IsLiteral, because "+", "-", "*" and "/" consist of literal characters too.
        if (IsOperatorWord(word)) {
            found.hasOperator = true;
            afterLiteral = false;
        } else if (IsLiteral(word)) {
            // ExtractToken cuts "=-5" down to "5"; this takes the sign back in. What still lies
            // before the part is an operator, so "=-5" sets hasOperator and "-5" alone does not.
            if (part.begin > token->begin && m_sql[part.begin - 1] == u'-')
                --part.begin;
            found.hasOperator = found.hasOperator || part.begin > token->begin;
            // Literals in a row are one value: DATE '...', or the items of a list.
            found.oldValue = SqlRange{part.begin, afterLiteral ? found.oldValue->end : part.end};
            afterLiteral = true;
        } else {
            if (!IsKeyword(word))
                found.column = ColumnNameIn(word);
            break;
        }
    }
    return found;
}

SqlRange CJexSqlInserter::WithParentheses(SqlRange list) const
{
    // Parentheses are delimiters and so lie outside the literals' range: in "IN (1, 2)" the range
    // 4 to 8 grows to 3 to 9.
    const bool enclosed = list.begin > 0 && m_sql[list.begin - 1] == u'(' && m_sql[list.end] == u')';
    return enclosed ? SqlRange{list.begin - 1, list.end + 1} : list;
}
