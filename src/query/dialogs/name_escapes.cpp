/*
 * Walks a name from left to right and replaces each valid escape by one UTF-16 unit. At each
 * position the Unicode form is tried first, then the multibyte form, and otherwise one character
 * is copied. Decoded characters are not scanned again, so they cannot form a new escape.
 */
#include "query/dialogs/name_escapes.h"

#include "platform/base/code_page.h"

#include <charconv>

namespace {

constexpr CStringView kUnicodePrefix = u"\\U+";
constexpr CStringView kMultibytePrefix = u"\\M+";
constexpr size_t kHexDigits = 4;
constexpr size_t kUnicodeLength = kUnicodePrefix.size() + kHexDigits;
constexpr size_t kMultibyteLength = kMultibytePrefix.size() + 1 + kHexDigits;

// The four hexadecimal digits that the text starts with.
std::optional<char16_t> LeadingCode(CStringView text)
{
    const std::string digits = ToUtf8(text.substr(0, kHexDigits));
    std::uint16_t code = 0;
    // Parsing stops at the first character that is no hexadecimal digit, so the end pointer shows
    // whether all four were digits. 00E9 gives 0xE9; 00G9 stops after two and gives nothing, as do
    // a shorter text and the code 0.
    const char* const end = std::from_chars(digits.data(), digits.data() + digits.size(), code, 16).ptr;
    return end == digits.data() + kHexDigits && code != 0 ? std::optional<char16_t>(code) : std::nullopt;
}

std::optional<char16_t> DecodeUnicodeEscape(CStringView text)
{
    return StartsWithNoCase(text, kUnicodePrefix) ? LeadingCode(text.substr(kUnicodePrefix.size())) : std::nullopt;
}

std::optional<char16_t> DecodeMultibyteEscape(CStringView text)
{
    constexpr int kCodePages[] = {932, 950, 949, 1361, 936};
    // The length, 3 + 1 + 4 = 8, is checked first because the page digit is read by index below.
    if (text.size() < kMultibyteLength || !StartsWithNoCase(text, kMultibytePrefix))
        return std::nullopt;
    // The position of the digit is the index into kCodePages: 1 selects 932 and 5 selects 936.
    const size_t page = CStringView(u"12345").find(text[kMultibytePrefix.size()]);
    const auto code = LeadingCode(text.substr(kMultibytePrefix.size() + 1));
    if (page == CStringView::npos || !code)
        return std::nullopt;
    // The high byte goes first: 8140 becomes 0x81, 0x40. A zero byte is dropped, so 0041 is
    // decoded as the single byte 0x41.
    std::string bytes{static_cast<char>(*code >> 8), static_cast<char>(*code)};
    std::erase(bytes, '\0');
    const auto decoded = DecodeCodePage(kCodePages[page], bytes);
    return decoded && decoded->size() == 1 ? std::optional(decoded->front()) : std::nullopt;
}

} // namespace

CString DecodeNameEscapes(CStringView name)
{
    CString decoded;
    while (!name.empty()) {
        size_t length = 1;
        char16_t character = name.front();
        if (const auto unicode = DecodeUnicodeEscape(name)) {
            length = kUnicodeLength;
            character = *unicode;
        } else if (const auto multibyte = DecodeMultibyteEscape(name)) {
            length = kMultibyteLength;
            character = *multibyte;
        }
        decoded += character;
        name.remove_prefix(length);
    }
    return decoded;
}
