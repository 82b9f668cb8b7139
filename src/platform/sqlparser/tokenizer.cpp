/*
 * Reads SQL in a single forward pass. Next skips blanks and comments, notes where the token
 * begins, and lets Scan pick a scanner by the first one or two characters; whatever the scanner
 * moves m_position over becomes the token's text. The scanners share that position and answer only
 * the kind. Next also keeps the previous token, and ScanSymbol counts open subscripts, because the
 * meaning of "[" depends on what came before it. A token's kind can therefore depend on all the
 * text ahead of it, so scanning has to start at the beginning.
 */
#include "platform/sqlparser/tokenizer.h"

#include <algorithm>

namespace {

// Longer operators stand before their own beginnings.
constexpr CStringView kLongSymbols[] = {u"->>", u"#>>", u"!~*", u"<->", u"<<=", u">>=", u"<=", u">=", u"<>",
                                        u"!=",  u"==",  u"||",  u"::",  u"<<",  u">>",  u"->", u"#>", u"@>",
                                        u"<@",  u"&&",  u"~*",  u"!~",  u"=>",  u":=",  u"@@"};

// BracketIsSubscript relies on this list too: after one of these words "[" opens a name, so adding
// or removing a word changes how brackets are read.
constexpr CStringView kReservedWords[] = {
    u"ALL",   u"AND",    u"AS",    u"BETWEEN",   u"CASE", u"COLLATE", u"DISTINCT", u"ELSE",  u"EXCEPT", u"FROM",
    u"GROUP", u"HAVING", u"IN",    u"INTERSECT", u"INTO", u"IS",      u"JOIN",     u"LIMIT", u"NOT",    u"NULL",
    u"ON",    u"OR",     u"ORDER", u"SELECT",    u"THEN", u"UNION",   u"USING",    u"WHEN",  u"WHERE"};

bool IsBlank(char16_t c)
{
    return c == u' ' || (c >= u'\t' && c <= u'\r');
}

char16_t AsciiUpper(char16_t c)
{
    return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
}

bool StartsWord(char16_t c)
{
    // Each UTF-16 unit from here on counts as a letter, which also keeps both halves of a
    // surrogate pair in one word.
    constexpr char16_t kFirstNonAscii = 0x80;
    return (AsciiUpper(c) >= u'A' && AsciiUpper(c) <= u'Z') || c == u'_' || c >= kFirstNonAscii;
}

bool ContinuesWord(char16_t c)
{
    return StartsWord(c) || IsDigit(c) || c == u'$';
}

char16_t Unescaped(char16_t c)
{
    constexpr CStringView kLetters = u"bfnrt";
    constexpr CStringView kMeanings = u"\b\f\n\r\t";
    // The two strings are parallel: "n" is at index 2 of kLetters, and index 2 of kMeanings is the
    // line feed. Other characters, such as a quote or a backslash, stand for themselves.
    const auto index = kLetters.find(c);
    return index == CStringView::npos ? c : kMeanings[index];
}

// `quoted` starts and ends with its quote character.
CString Unquoted(CStringView quoted, bool backslashEscapes)
{
    CString value;
    // The bound leaves out the closing quote. A quote inside is the first of a pair, so it is
    // skipped and the second one taken: 'it''s' gives it's.
    for (std::size_t i = 1; i + 1 < quoted.size(); ++i) {
        if (backslashEscapes && quoted[i] == u'\\')
            value += Unescaped(quoted[++i]);
        else
            value += quoted[i] == quoted.front() ? quoted[++i] : quoted[i];
    }
    return value;
}

} // namespace

bool SqlToken::Is(CStringView spelling) const
{
    // The kind is tested first so that the string 'select' or the name "from" is not mistaken for
    // a keyword.
    return (kind == SqlTokenKind::Word || kind == SqlTokenKind::Symbol) &&
           std::equal(text.begin(), text.end(), spelling.begin(), spelling.end(),
                      [](char16_t written, char16_t wanted) { return AsciiUpper(written) == wanted; });
}

CString SqlToken::Value() const
{
    // An Unterminated token leaves here as written; the code below counts on a closing delimiter.
    if (kind != SqlTokenKind::String && kind != SqlTokenKind::QuotedName)
        return CString(text);
    if (text.front() == u'[' || text.front() == u'$') {
        // For $tag$x$tag$ the second "$" is at 4, so the delimiter is 5 long and 11 - 2 * 5 = 1
        // character remains.
        const std::size_t delimiter = text.front() == u'[' ? 1 : text.find(u'$', 1) + 1;
        return CString(text.substr(delimiter, text.size() - 2 * delimiter));
    }
    return Unquoted(text.substr(StartsWord(text.front()) ? 1 : 0), AsciiUpper(text.front()) == u'E');
}

SqlToken SqlTokenizer::Next()
{
    SkipBlanksAndComments();
    const std::size_t begin = m_position;
    const SqlTokenKind kind = Scan();
    const SqlRange range{begin, m_position};
    // Set only after Scan, which needs the token before this one to judge a "[".
    m_previous = {kind, range, range.In(m_sql)};
    return m_previous;
}

void SqlTokenizer::SkipBlanksAndComments()
{
    for (;;) {
        const CStringView rest = m_sql.substr(m_position);
        if (IsBlank(At(m_position))) {
            ++m_position;
        } else if (rest.starts_with(u"--") || rest.starts_with(u"/*")) {
            m_position += 2;
            ScanThrough(rest.front() == u'-' ? u"\n" : u"*/", SqlTokenKind::End);
        } else {
            return;
        }
    }
}

SqlTokenKind SqlTokenizer::Scan()
{
    // Compares positions because At answers a zero character past the end, and the text itself may
    // contain one.
    if (m_position == m_sql.size())
        return SqlTokenKind::End;
    const char16_t first = At(m_position);
    const char16_t second = At(m_position + 1);
    if (StartsWord(first))
        return ScanWord();
    if (IsDigit(first) || (first == u'.' && IsDigit(second)))
        return ScanNumber();
    if (first == u'\'')
        return ScanQuoted(SqlTokenKind::String);
    if (first == u'"' || first == u'`')
        return ScanQuoted(SqlTokenKind::QuotedName);
    if (first == u'[' && !BracketIsSubscript())
        return ScanThrough(u"]", SqlTokenKind::QuotedName);
    if (first == u'$')
        return ScanDollar();
    // The second character keeps operators out: in a::text the "::" goes on to ScanSymbol, while
    // :name is a parameter. After "?" only digits belong to the parameter.
    if (first == u'?' || ((first == u':' || first == u'@') && StartsWord(second))) {
        const auto continues = first == u'?' ? IsDigit : ContinuesWord;
        while (continues(At(++m_position))) {
        }
        return SqlTokenKind::Parameter;
    }
    return ScanSymbol();
}

SqlTokenKind SqlTokenizer::ScanWord()
{
    const char16_t prefix = AsciiUpper(At(m_position));
    // The letter is a prefix only if the quote follows at once. This must be tested before the
    // word loop, which would take the letter as a word of its own.
    if (At(m_position + 1) == u'\'' && CStringView(u"BENX").find(prefix) != CStringView::npos) {
        ++m_position;
        const bool binary = prefix == u'B' || prefix == u'X';
        return ScanQuoted(binary ? SqlTokenKind::Binary : SqlTokenKind::String, prefix == u'E');
    }
    while (ContinuesWord(At(++m_position))) {
    }
    return SqlTokenKind::Word;
}

SqlTokenKind SqlTokenizer::ScanNumber()
{
    const auto skipDigits = [this] {
        while (IsDigit(At(m_position)))
            ++m_position;
    };
    if (At(m_position) == u'0' && AsciiUpper(At(m_position + 1)) == u'X') {
        while (ContinuesWord(At(++m_position))) {
        }
        return SqlTokenKind::Number;
    }
    skipDigits();
    if (At(m_position) == u'.') {
        ++m_position;
        skipDigits();
    }
    // Where the exponent's first digit would be: 3 in "1e-5". Without a digit there, the "e" is
    // left for the next token, so "1em" gives the number 1 and the word em.
    const std::size_t exponent = m_position + (At(m_position + 1) == u'+' || At(m_position + 1) == u'-' ? 2 : 1);
    if (AsciiUpper(At(m_position)) == u'E' && IsDigit(At(exponent))) {
        m_position = exponent;
        skipDigits();
    }
    return SqlTokenKind::Number;
}

// "$tag$" opens a string that ends at the same tag; "$name" alone is a parameter.
SqlTokenKind SqlTokenizer::ScanDollar()
{
    const std::size_t begin = m_position++;
    // ContinuesWord would not do here: it accepts "$" and would run past the end of the tag.
    while (StartsWord(At(m_position)) || IsDigit(At(m_position)))
        ++m_position;
    if (At(m_position) != u'$')
        return SqlTokenKind::Parameter;
    ++m_position;
    return ScanThrough(m_sql.substr(begin, m_position - begin), SqlTokenKind::String);
}

SqlTokenKind SqlTokenizer::ScanSymbol()
{
    const CStringView rest = m_sql.substr(m_position);
    if (rest.front() == u'[')
        ++m_openSubscripts;
    else if (rest.front() == u']' && m_openSubscripts > 0)
        --m_openSubscripts;
    const auto* const symbol = std::find_if(std::begin(kLongSymbols), std::end(kLongSymbols),
                                            [rest](CStringView candidate) { return rest.starts_with(candidate); });
    // An unknown character becomes a symbol of length one, so each call moves forward and the loop
    // in TokenizeSql comes to an end.
    m_position += symbol == std::end(kLongSymbols) ? 1 : symbol->size();
    return SqlTokenKind::Symbol;
}

SqlTokenKind SqlTokenizer::ScanQuoted(SqlTokenKind kind, bool backslashEscapes)
{
    const char16_t quote = m_sql[m_position++];
    while (m_position < m_sql.size()) {
        const char16_t c = m_sql[m_position++];
        // A quote closes the literal unless another follows. In 'a''b' the quote at 2 is followed
        // by one at 3, so both are passed and scanning goes on at b.
        if (c == quote && At(m_position) != quote)
            return kind;
        if (c == quote || (backslashEscapes && c == u'\\'))
            ++m_position;
    }
    // A backslash as the last character moves the position one past the end; this brings it back
    // so that the token's range stays inside the text.
    m_position = m_sql.size();
    return SqlTokenKind::Unterminated;
}

SqlTokenKind SqlTokenizer::ScanThrough(CStringView closing, SqlTokenKind kind)
{
    const std::size_t found = m_sql.find(closing, m_position);
    m_position = found == CStringView::npos ? m_sql.size() : found + closing.size();
    return found == CStringView::npos ? SqlTokenKind::Unterminated : kind;
}

// "[" delimits a name in SQLite and opens a subscript in PostgreSQL, where it clings to its array.
bool SqlTokenizer::BracketIsSubscript() const
{
    // Within a subscript every further "[" is one too, as in ARRAY[[1,2],[3,4]], where the inner
    // brackets follow "[" or a comma.
    if (m_openSubscripts > 0 || m_previous.Is(u"ARRAY"))
        return true;
    // With a blank between, as in "a [b]", the bracket opens a name. At the very start of the text
    // this test passes, but the empty m_previous has kind End and fails those below, so "[a]" is
    // still a name.
    if (m_previous.range.end != m_position)
        return false;
    // BY is not in kReservedWords but cannot be an array here either: "ORDER BY[a]" sorts by a
    // name.
    if (m_previous.kind == SqlTokenKind::Word)
        return !IsReservedSqlWord(m_previous) && !m_previous.Is(u"BY");
    return m_previous.kind == SqlTokenKind::QuotedName || m_previous.Is(u")") || m_previous.Is(u"]");
}

std::vector<SqlToken> TokenizeSql(CStringView sql)
{
    std::vector<SqlToken> tokens;
    SqlTokenizer tokenizer(sql);
    for (SqlToken token = tokenizer.Next(); token.kind != SqlTokenKind::End; token = tokenizer.Next())
        tokens.push_back(token);
    return tokens;
}

bool IsReservedSqlWord(const SqlToken& token)
{
    return token.kind == SqlTokenKind::Word && std::any_of(std::begin(kReservedWords), std::end(kReservedWords),
                                                           [&](CStringView word) { return token.Is(word); });
}
