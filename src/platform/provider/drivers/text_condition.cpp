#include "platform/provider/drivers/driver.h"

#include <algorithm>

namespace {

constexpr char16_t kEscape = u'!';
constexpr char16_t kAnyText = u'%';
constexpr char16_t kReplacement = u'\uFFFD';

bool IsSurrogate(char16_t c)
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Whether the surrogates pair up: the database holds no half of a character.
bool IsWholeText(CStringView text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == kReplacement)
            return false;
        if (!IsSurrogate(text[i]))
            continue;
        const bool high = text[i] < 0xDC00;
        if (!high || i + 1 == text.size() || !IsSurrogate(text[i + 1]) || text[i + 1] < 0xDC00)
            return false;
        ++i;
    }
    return true;
}

// A letter whose other case only one ASCII letter is. Not i and s, since dotless i and long s are the same letters,
// nor I, which some languages make a dotless i in lower case.
bool IsPlainAsciiLetter(char16_t c)
{
    const char16_t lower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
    return lower >= u'a' && lower <= u'z' && lower != u'i' && lower != u's';
}

void AppendLiteral(CString& pattern, char16_t c)
{
    if (c == u'%' || c == u'_' || c == kEscape)
        pattern += kEscape;
    pattern += c;
}

void AppendAnyText(CString& pattern)
{
    if (pattern.empty() || pattern.back() != kAnyText || (pattern.size() > 1 && pattern[pattern.size() - 2] == kEscape))
        pattern += kAnyText;
}

} // namespace

std::optional<CString> LikePattern(const TextMatch& match, bool lowerCase)
{
    if (!IsWholeText(match.text))
        return std::nullopt;
    CStringView text = match.text;
    std::size_t blanks = 0;
    while (blanks < text.size() && text[text.size() - 1 - blanks] == u' ')
        ++blanks;
    text.remove_suffix(blanks);

    CString pattern;
    if (match.where == TextMatch::Where::Anywhere)
        pattern += kAnyText;
    bool narrows = false;
    for (const char16_t c : text) {
        if (match.matchCase || !HasOtherCase(c)) {
            AppendLiteral(pattern, c);
            narrows = true;
        } else if (IsPlainAsciiLetter(c)) {
            const bool upper = c <= u'Z';
            AppendLiteral(pattern, lowerCase && upper ? static_cast<char16_t>(c - u'A' + u'a') : c);
            narrows = true;
        } else {
            AppendAnyText(pattern);
        }
    }
    if (blanks > 0 || match.where != TextMatch::Where::Whole)
        AppendAnyText(pattern);
    if (!narrows)
        return std::nullopt;
    return pattern;
}

// Some databases take a backslash for an escape of their own.
CString LikeEscape(CStringView pattern)
{
    return pattern.find_first_of(u"!\\") == CStringView::npos ? CString() : u" ESCAPE '!'";
}

bool CouldBeOtherThanText(CStringView text)
{
    constexpr CStringView kSigns = u"-+.: abcdefintyABCDEFINTY";
    return std::ranges::all_of(text,
                               [kSigns](char16_t c) { return IsDigit(c) || kSigns.find(c) != CStringView::npos; });
}

bool IsTextType(DBTYPE type)
{
    return type == DBTYPE_WSTR || type == DBTYPE_STR || type == DBTYPE_BSTR;
}

std::optional<SqlCondition> DriverConnection::TextCondition(CStringView value, DBTYPE type,
                                                            const TextMatch& match) const
{
    if (match.text.empty() || !IsWholeText(match.text))
        return std::nullopt;
    if (!IsTextType(type))
        return CouldBeOtherThanText(match.text) ? std::nullopt : std::optional(SqlCondition{});
    // A text without trailing blanks is equal to no text that has them, also where the database drops them.
    if (match.where == TextMatch::Where::Whole && match.matchCase && match.text.back() != u' ')
        return SqlCondition{CString(value) + u" = ?", {match.text}};
    const std::optional<CString> pattern = LikePattern(match, !match.matchCase);
    if (!pattern)
        return std::nullopt;
    const CString operand = match.matchCase ? CString(value) : u"LOWER(" + CString(value) + u")";
    return SqlCondition{operand + u" LIKE ?" + LikeEscape(*pattern), {*pattern}};
}
