/*
 * Cuts SQL text into rough words and tells which clause keyword governs a position. The
 * constructor makes a masked copy of the same length; boundaries are looked for in the copy, while
 * the words are read from the original, so both share their positions. The token searches rest on
 * IsDelimiter and TokenAround, and FindClauseKeyword walks forward with them, classifying each
 * word. Ranges are half-open.
 */
#include "query/sqltext/sql_words.h"

#include <algorithm>

namespace {

// The partners carry their own blanks, since CJexSqlInserter puts them into its prefix as they
// stand.
constexpr JexSqlKeyword kKeywords[] = {
    {u"SELECT", JexClause::SelectList},
    {u"FROM", JexClause::Tables},
    {u"WHERE", JexClause::Condition},
    {u"ORDER", JexClause::SortList, u" BY "},
    {u"BY", JexClause::SortList},
    {u"GROUP", JexClause::SortList, u" BY "},
    {u"UPDATE", JexClause::Tables},
    {u"INSERT", JexClause::Tables, u" INTO "},
    {u"DELETE", JexClause::Tables, u" FROM "},
    {u"SET", JexClause::Assignments},
    {u"INTO", JexClause::ColumnList},
    {u"VALUES", JexClause::ValueList},
    {u"COMMIT", JexClause::NoContext},
    {u"ROLLBACK", JexClause::NoContext},
    {u"CREATE", JexClause::NoContext},
    {u"DECLARE", JexClause::NoContext},
    {u"GRANT", JexClause::NoContext},
};

constexpr CStringView kOperatorWords[] = {u"=",   u"<>", u"<", u">", u"<=", u">=", u"LIKE", u"AND", u"OR",  u"IS",
                                          u"NOT", u"IN", u"(", u")", u"+",  u"-",  u"*",    u"/",   u"(*)", u";"};
constexpr CStringView kOperatorCharacters = u" ()/+-*[]&|=!><;";
constexpr CStringView kLiteralCharacters = u"0123456789+-*/%$^.,";

// Each quoted character, and the quotes themselves, become "_", which is neither a delimiter nor
// an operator character: 'a b' turns into five of them and stays one word. A doubled quote closes
// and reopens at once, so it stays masked; a quote left open masks the rest of the text.
CString MaskQuoted(CStringView text)
{
    CString masked(text);
    char16_t openQuote = 0;
    for (char16_t& c : masked) {
        if (openQuote == 0 && c != u'"' && c != u'\'')
            continue;
        if (openQuote == 0)
            openQuote = c;
        else if (c == openQuote)
            openQuote = 0;
        c = u'_';
    }
    return masked;
}

} // namespace

JexSqlKeyword ClassifyKeyword(CStringView word)
{
    const auto* const found =
        std::find_if(std::begin(kKeywords), std::end(kKeywords),
                     [word](const JexSqlKeyword& known) { return EqualsNoCase(known.word, word); });
    return found == std::end(kKeywords) ? JexSqlKeyword() : *found;
}

bool IsOperatorWord(CStringView word)
{
    return std::any_of(std::begin(kOperatorWords), std::end(kOperatorWords),
                       [word](CStringView known) { return EqualsNoCase(known, word); });
}

bool IsLiteral(CStringView word)
{
    // The comma is among the literal characters so that "5," still counts as an item of a list.
    return word.starts_with(u'\'') || word.find_first_not_of(kLiteralCharacters) == CStringView::npos ||
           EqualsNoCase(word, u"DATE") || EqualsNoCase(word, u"TIMESTAMP") || EqualsNoCase(word, u"NULL");
}

CJexSqlWords::CJexSqlWords(CStringView text) : m_text(text), m_masked(MaskQuoted(text)) {}

bool CJexSqlWords::IsDelimiter(size_t position, bool withParentheses) const
{
    return CStringView(withParentheses ? u" \r\n\t" : u" \r\n\t()").find(m_masked[position]) != CStringView::npos;
}

// The position must not be on a delimiter; the token then holds at least that character.
SqlRange CJexSqlWords::TokenAround(size_t position, bool withParentheses) const
{
    SqlRange token{position, position};
    while (token.begin > 0 && !IsDelimiter(token.begin - 1, withParentheses))
        --token.begin;
    while (token.end < m_text.size() && !IsDelimiter(token.end, withParentheses))
        ++token.end;
    return token;
}

std::optional<SqlRange> CJexSqlWords::FindNextToken(size_t position) const
{
    // From inside a token this returns the whole of it, including what lies before the position.
    for (; position < m_text.size(); ++position) {
        if (!IsDelimiter(position, false))
            return TokenAround(position, false);
    }
    return std::nullopt;
}

std::optional<SqlRange> CJexSqlWords::FindPrevToken(size_t position, bool withParentheses) const
{
    // The search starts with the character at the position itself: in "a b", position 2 gives b
    // and position 1 gives a. Counting one past the character keeps the unsigned index from
    // wrapping below 0.
    for (size_t behind = std::min(position + 1, m_text.size()); behind > 0; --behind) {
        if (!IsDelimiter(behind - 1, withParentheses))
            return TokenAround(behind - 1, withParentheses);
    }
    return std::nullopt;
}

std::optional<SqlRange> CJexSqlWords::TokenBefore(SqlRange token, bool withParentheses) const
{
    // At 0 there is nothing before the token, and subtracting 1 would wrap around.
    return token.begin == 0 ? std::nullopt : FindPrevToken(token.begin - 1, withParentheses);
}

// That is its second run, taking operator characters and other characters in turns.
SqlRange CJexSqlWords::ExtractToken(SqlRange token) const
{
    const auto isOperator = [this](size_t at) { return kOperatorCharacters.find(m_masked[at]) != CStringView::npos; };
    const auto endOfRun = [&](size_t begin) {
        size_t end = begin;
        while (end < token.end && isOperator(end) == isOperator(begin))
            ++end;
        return end;
    };
    // "=5" has the runs "=" and "5" and yields "5"; "a=5" yields "="; "Weight" has a single run
    // and comes back whole. Operator characters inside quotes are masked and start no run.
    const size_t second = endOfRun(token.begin);
    return second == token.end ? token : SqlRange{second, endOfRun(second)};
}

JexSqlKeyword CJexSqlWords::FindClauseKeyword(size_t caret) const
{
    JexSqlKeyword governing;
    size_t position = 0;
    while (const auto token = FindNextToken(position)) {
        const JexSqlKeyword keyword = ClassifyKeyword(TextOf(*token));
        // In "SELECT a FROM b" with the caret at 8, SELECT ends at 6 and is taken. FROM ends at
        // 13, behind the caret, and would count only if no keyword had been found before.
        if (!keyword.word.empty() && (governing.word.empty() || token->end <= caret))
            governing = keyword;
        if (position >= caret)
            break;
        // The end of a token is a delimiter or the end of the text, so the next search finds a new
        // token and the loop comes to an end.
        position = token->end;
    }
    return governing;
}
