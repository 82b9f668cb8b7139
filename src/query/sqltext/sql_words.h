// Half-written SQL, cut at blanks and parentheses. This is much rougher than the SQL tokeniser, and serves only to
// guess where a name or a value belongs.
#pragma once

#include "platform/sqlparser/tokenizer.h"

#include <optional>

enum class JexClause {
    NoContext = 0,
    Tables = 1,
    SelectList = 2,
    Condition = 3,
    ValueList = 4,
    ColumnList = 6,
    Assignments = 7,
    SortList = 8,
    NoKeyword = 9,
};

struct JexSqlKeyword {
    CStringView word;
    JexClause clause = JexClause::NoKeyword;
    CStringView partner; // what must follow the word, as " BY " follows ORDER
};

// For any other word, an entry with the clause NoKeyword.
JexSqlKeyword ClassifyKeyword(CStringView word);
bool IsOperatorWord(CStringView word);
bool IsLiteral(CStringView word);

class CJexSqlWords {
public:
    explicit CJexSqlWords(CStringView text);

    CStringView TextOf(SqlRange token) const { return token.In(m_text); }

    // The token at the position or, from a delimiter, the nearest in that direction.
    std::optional<SqlRange> FindNextToken(size_t position) const;
    std::optional<SqlRange> FindPrevToken(size_t position, bool withParentheses = false) const;
    std::optional<SqlRange> TokenBefore(SqlRange token, bool withParentheses = false) const;

    // The part that counts of a token that holds operator characters: the 5 of "=5", the "=" of "a=5".
    SqlRange ExtractToken(SqlRange token) const;

    // The last keyword that ends before the caret, or else one right behind it.
    JexSqlKeyword FindClauseKeyword(size_t caret) const;

private:
    bool IsDelimiter(size_t position, bool withParentheses) const;
    SqlRange TokenAround(size_t position, bool withParentheses) const;

    CString m_text;
    CString m_masked; // what is quoted is blotted out here
};
