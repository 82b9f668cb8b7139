// Cuts SQL text into tokens. One tokeniser serves SQLite and PostgreSQL: it knows the quotes of both.
#pragma once

#include "platform/base/text.h"

#include <cstddef>
#include <vector>

// A stretch of the SQL text, as offsets; `end` is one past its last character.
struct SqlRange {
    std::size_t begin = 0;
    std::size_t end = 0;

    bool IsEmpty() const { return begin == end; }
    CStringView In(CStringView sql) const { return sql.substr(begin, end - begin); }
};

enum class SqlTokenKind {
    Word,         // a keyword or an undelimited name
    QuotedName,   // "name", `name` or [name]
    String,       // 'text', N'text', E'text' or $tag$text$tag$
    Binary,       // X'0A' or B'01'
    Number,       // without its sign
    Parameter,    // ?, ?1, :name, @name or $1
    Symbol,       // an operator or a punctuation mark
    Unterminated, // a literal or a delimited name that is still open at the end of the text
    End,
};

// Points into the SQL text, which must outlive it.
struct SqlToken {
    SqlTokenKind kind = SqlTokenKind::End;
    SqlRange range;
    CStringView text;

    // True for a word or symbol spelled so. Give words in upper case; the text may have any case.
    bool Is(CStringView spelling) const;

    // The content of a string or a delimited name, its quotes taken off; any other token as written.
    CString Value() const;
};

// Hands out the tokens of a text one by one, skipping white space and comments.
class SqlTokenizer {
public:
    // The text must outlive the tokeniser and its tokens.
    explicit SqlTokenizer(CStringView sql) : m_sql(sql) {}

    // After the last token, answers an End token every time.
    SqlToken Next();

private:
    char16_t At(std::size_t position) const { return position < m_sql.size() ? m_sql[position] : u'\0'; }
    void SkipBlanksAndComments();
    SqlTokenKind Scan();
    SqlTokenKind ScanWord();
    SqlTokenKind ScanNumber();
    SqlTokenKind ScanDollar();
    SqlTokenKind ScanSymbol();
    SqlTokenKind ScanQuoted(SqlTokenKind kind, bool backslashEscapes = false);
    SqlTokenKind ScanThrough(CStringView closing, SqlTokenKind kind);
    bool BracketIsSubscript() const;

    CStringView m_sql;
    std::size_t m_position = 0;
    SqlToken m_previous;
    std::size_t m_openSubscripts = 0;
};

// All tokens of the text, without the End token.
std::vector<SqlToken> TokenizeSql(CStringView sql);

// True for the keywords that neither database takes as an undelimited column name.
bool IsReservedSqlWord(const SqlToken& token);
