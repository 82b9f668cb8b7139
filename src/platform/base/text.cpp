/*
 * Converts text between UTF-16 and UTF-8, trims and compares it, takes it apart and puts it
 * together, and parses integers. The conversions copy ASCII unit by unit and leave the rest to Qt.
 * Comparison without case rests on one rule, that two characters are the same when Upper maps them
 * to the same one, and HasOtherCase answers by that rule too.
 */
#include "platform/base/text.h"

#include <QString>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cstdlib>

namespace {

constexpr char16_t kFirstNonAscii = 0x80;

char16_t Upper(char16_t c)
{
    if (c < kFirstNonAscii)
        return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c;
    return QChar(c).toUpper().unicode();
}

// Variants of a letter meet in their upper case: U+03C3 and U+03C2 both map to U+03A3, so the two
// small sigmas are equal.
bool SameLetter(char16_t a, char16_t b)
{
    return a == b || Upper(a) == Upper(b);
}

template <class Text>
bool IsAscii(Text text)
{
    // Where char is signed, the byte 0xC3 is -61 and the cast makes it 0xFFC3, still above the
    // limit.
    return std::all_of(text.begin(), text.end(), [](auto c) { return static_cast<char16_t>(c) < kFirstNonAscii; });
}

// Copies character for character, which converts ASCII text between its two forms.
template <class To, class From>
To CopyAscii(From text)
{
    To copy(text.size(), 0);
    std::copy(text.begin(), text.end(), copy.begin());
    return copy;
}

} // namespace

std::string ToUtf8(CStringView text)
{
    if (IsAscii(text))
        return CopyAscii<std::string>(text);
    return QStringView(text.data(), std::ssize(text)).toUtf8().toStdString();
}

CString FromUtf8(std::string_view bytes)
{
    if (IsAscii(bytes))
        return CopyAscii<CString>(bytes);
    // Qt drops a leading U+FEFF; here it is data like any other character.
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const CString text = QString::fromUtf8(bytes.data(), std::ssize(bytes)).toStdU16String();
    // Without the mark put back, IsValidUtf8 would refuse bytes that start with one.
    return bytes.starts_with(kByteOrderMark) ? u'\uFEFF' + text : text;
}

bool IsValidUtf8(std::string_view bytes)
{
    // A faulty sequence decodes to U+FFFD, which encodes as EF BF BD and so differs from its
    // source; a genuine U+FFFD comes back unchanged.
    return ToUtf8(FromUtf8(bytes)) == bytes;
}

bool IsSpace(char16_t c)
{
    return QChar(c).isSpace();
}

bool IsLetter(char16_t c)
{
    return QChar(c).isLetter();
}

CString TrimLeft(CStringView text)
{
    return {std::find_if_not(text.begin(), text.end(), IsSpace), text.end()};
}

CString TrimRight(CStringView text)
{
    // For blank text base() is begin(), which gives an empty result.
    return {text.begin(), std::find_if_not(text.rbegin(), text.rend(), IsSpace).base()};
}

CString Trim(CStringView text)
{
    return TrimLeft(TrimRight(text));
}

CString ToUpper(CStringView text)
{
    CString result(text);
    for (char16_t& c : result)
        c = Upper(c);
    return result;
}

CString ToLower(CStringView text)
{
    CString result(text);
    for (char16_t& c : result)
        c = QChar(c).toLower().unicode();
    return result;
}

int CompareNoCase(CStringView a, CStringView b)
{
    // The text that ends first is the smaller, so "ab" comes before "ABC".
    const auto [inA, inB] = std::mismatch(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
    if (inA == a.end())
        return inB == b.end() ? 0 : -1;
    return inB == b.end() || Upper(*inA) > Upper(*inB) ? 1 : -1;
}

bool EqualsNoCase(CStringView a, CStringView b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameLetter);
}

bool StartsWithNoCase(CStringView text, CStringView prefix)
{
    return EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithNoCase(CStringView text, CStringView suffix)
{
    // The size is tested first, as the subtraction would wrap for a longer suffix.
    return text.size() >= suffix.size() && EqualsNoCase(text.substr(text.size() - suffix.size()), suffix);
}

size_t FindNoCase(CStringView text, CStringView wanted, size_t from)
{
    // Testing `at` first keeps the subtraction from wrapping when `from` lies past the end.
    for (size_t at = from; at <= text.size() && wanted.size() <= text.size() - at; ++at) {
        if (EqualsNoCase(text.substr(at, wanted.size()), wanted))
            return at;
    }
    return CString::npos;
}

bool HasOtherCase(char16_t c)
{
    // How many characters share each upper case.
    static const std::vector<std::uint8_t> sharing = [] {
        std::vector<std::uint8_t> counts(0x10000);
        for (char32_t each = 0; each < counts.size(); ++each) {
            std::uint8_t& count = counts[Upper(static_cast<char16_t>(each))];
            // Stopping at 2 keeps the byte from overflowing: 'A' and 'a' bring the count at 'A' to
            // 2, while '5' stays at 1.
            count = static_cast<std::uint8_t>(std::min(count + 1, 2));
        }
        return counts;
    }();
    return sharing[Upper(c)] > 1;
}

CString ReplaceAll(CStringView text, CStringView from, CStringView to)
{
    CString result;
    // An empty `from` would match at 0 forever, so it skips the loop. Inserted text is not
    // searched again, so `to` may contain `from`.
    for (size_t at = 0; !from.empty() && (at = text.find(from)) != CString::npos;) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    result.append(text);
    return result;
}

std::vector<CString> Split(CStringView text, char16_t separator)
{
    std::vector<CString> pieces;
    if (text.empty())
        return pieces;
    for (size_t at = 0; (at = text.find(separator)) != CString::npos; text.remove_prefix(at + 1))
        pieces.emplace_back(text.substr(0, at));
    // What follows the last separator counts even when empty: "a," gives "a" and "".
    pieces.emplace_back(text);
    return pieces;
}

CString Join(std::span<const CString> pieces, CStringView separator)
{
    CString result;
    for (const CString& piece : pieces) {
        if (&piece != pieces.data())
            result += separator;
        result += piece;
    }
    return result;
}

CString Quoted(CStringView text, char16_t quote)
{
    return quote + ReplaceAll(text, CString(1, quote), CString(2, quote)) + quote;
}

CString ToText(std::int64_t number)
{
    return CopyAscii<CString>(std::to_string(number));
}

std::optional<std::int64_t> ParseInteger(CStringView text)
{
    std::string digits = ToUtf8(Trim(text));
    // from_chars accepts no plus sign. "+-5" keeps its plus and fails there, instead of being read
    // as -5.
    if (digits.starts_with('+') && !digits.starts_with("+-"))
        digits.erase(0, 1);
    std::int64_t number = 0;
    const char* end = digits.data() + digits.size();
    const auto [stop, error] = std::from_chars(digits.data(), end, number);
    if (error != std::errc() || stop != end)
        return std::nullopt;
    return number;
}

int LeadingInteger(CStringView text)
{
    // strtoll stops at the first character that does not fit, so "12 rows" gives 12; clamp then
    // turns 3000000000 into 2147483647.
    return static_cast<int>(std::clamp<long long>(std::strtoll(ToUtf8(text).c_str(), nullptr, 10), INT_MIN, INT_MAX));
}
