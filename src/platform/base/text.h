// Text is UTF-16 throughout. The multibyte form, for files and for C libraries, is UTF-8.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using CString = std::u16string;
using CStringView = std::u16string_view;

// What is not valid in the source becomes U+FFFD.
std::string ToUtf8(CStringView text);
CString FromUtf8(std::string_view bytes);
bool IsValidUtf8(std::string_view bytes);

bool IsSpace(char16_t c);
bool IsLetter(char16_t c);
constexpr bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Without the white space at the start, the end, or both.
CString TrimLeft(CStringView text);
CString TrimRight(CStringView text);
CString Trim(CStringView text);

// Letter case is mapped character by character, so lengths and positions never change.
CString ToUpper(CStringView text);
CString ToLower(CStringView text);
int CompareNoCase(CStringView a, CStringView b);
bool EqualsNoCase(CStringView a, CStringView b);
bool StartsWithNoCase(CStringView text, CStringView prefix);
bool EndsWithNoCase(CStringView text, CStringView suffix);
// CString::npos when `wanted` does not occur at or after `from`.
size_t FindNoCase(CStringView text, CStringView wanted, size_t from = 0);
// Whether another character is the same letter as this one to the functions above.
bool HasOtherCase(char16_t c);

// Orders the keys of a map or set without regard to letter case.
struct LessNoCase {
    using is_transparent = void;
    bool operator()(CStringView a, CStringView b) const { return CompareNoCase(a, b) < 0; }
};

CString ReplaceAll(CStringView text, CStringView from, CStringView to);
// Keeps empty pieces; an empty text has no pieces.
std::vector<CString> Split(CStringView text, char16_t separator);
CString Join(std::span<const CString> pieces, CStringView separator);
// The text between two `quote` characters, with each one inside it doubled.
CString Quoted(CStringView text, char16_t quote);

CString ToText(std::int64_t number);
// The whole text, apart from surrounding white space, as a decimal integer.
std::optional<std::int64_t> ParseInteger(CStringView text);
// The decimal integer that the text starts with: 0 when there is none, and the nearest int when it is too large.
int LeadingInteger(CStringView text);
