/*
 * Turns connection strings, and the files that hold them, into DataLink settings and back, and
 * keeps passwords out of what is written to a file or shown. File bytes pass through Decode, which
 * picks the encoding, then ConnectionStringOf, which drops the heading, then DataLink::Parse.
 * ScanValue reads single values for Parse, SplitDriverString and MaskPasswords, each of which
 * names the opening characters its own syntax allows. There are two password tests: IsPasswordKey
 * wants the exact key, whereas FindPassword searches raw text and accepts a key that merely ends
 * that way.
 */
#include "platform/provider/data_link.h"

#include "platform/base/files.h"
#include "platform/provider/driver_string.h"

#include <algorithm>

namespace {

constexpr std::size_t npos = CStringView::npos;
constexpr CStringView kSection = u"[oledb]";
constexpr CStringView kComment = u"; Everything after this line is an OLE DB initstring";
constexpr CStringView kStars = u"********";
constexpr char16_t kByteOrderMark = 0xFEFF;

std::size_t SkipBlanks(CStringView text, std::size_t at)
{
    while (at < text.size() && IsSpace(text[at]))
        ++at;
    return at;
}

// Where the value ends that is opened at `opening`; a doubled closer is part of the value.
std::size_t FindCloser(CStringView text, std::size_t opening, char16_t closer)
{
    // In `"a""b"`, opened at 0, the quote at 2 is doubled, so the search resumes at 4 and ends at
    // 5. An enclosure left open gives npos.
    std::size_t at = text.find(closer, opening + 1);
    while (at != npos && at + 1 < text.size() && text[at + 1] == closer)
        at = text.find(closer, at + 2);
    return at;
}

struct ScannedValue {
    CString value;
    std::size_t end = 0; // the ';' after it, or the end of the text
    // False when the enclosure is never closed, or when anything but blanks stands between its
    // closer and the next ';'.
    bool wellFormed = true;
};

// Reads the value that follows an '='. It may be enclosed, starting with one of `openers`.
ScannedValue ScanValue(CStringView text, std::size_t from, CStringView openers)
{
    const auto separatorFrom = [text](std::size_t at) { return std::min(text.find(u';', at), text.size()); };
    from = SkipBlanks(text, from);
    // The size test comes first, because after a trailing '=' text[from] would lie past the end.
    if (from == text.size() || openers.find(text[from]) == npos)
        return {Trim(text.substr(from, separatorFrom(from) - from)), separatorFrom(from)};

    const char16_t closer = text[from] == u'{' ? u'}' : text[from];
    const std::size_t closing = FindCloser(text, from, closer);
    // An enclosure left open takes the rest of the text, separators included.
    if (closing == npos)
        return {CString(text.substr(from + 1)), text.size(), false};
    // With '{' among the openers, `{a;b}}c} ;` gives the value `a;b}c`, and the end is the last
    // ';'.
    const CString value = ReplaceAll(text.substr(from + 1, closing - from - 1), CString(2, closer), CString(1, closer));
    return {value, separatorFrom(closing), SkipBlanks(text, closing + 1) == separatorFrom(closing)};
}

// Where the next password starts: after the '=' of a key that ends in "password" or "pwd".
std::size_t FindPassword(CStringView text, std::size_t from)
{
    // All '=' signs are tried, also those inside quoted values, so that a password nested in
    // another setting is found.
    for (std::size_t equals = text.find(u'=', from); equals != npos; equals = text.find(u'=', equals + 1)) {
        CStringView before = text.substr(0, equals);
        while (!before.empty() && IsSpace(before.back()))
            before.remove_suffix(1);
        if (EndsWithNoCase(before, u"password") || EndsWithNoCase(before, u"pwd"))
            return equals + 1;
    }
    return npos;
}

CString QuotedIfNeeded(const CString& value)
{
    // ScanValue trims a bare value and ends it at the first ';', so outer blanks and separators
    // survive a round trip only inside quotes.
    const bool plain = value.find_first_of(u";\"'=\r\n") == npos && Trim(value) == value;
    return plain ? value : Quoted(value, u'"');
}

std::optional<CString> Decode(std::string_view bytes)
{
    CString text;
    // Without a byte order mark, a zero second byte tells UTF-16: '[' is stored as 5B 00, low byte
    // first.
    const bool utf16 = bytes.starts_with("\xFF\xFE") || (bytes.size() > 1 && bytes[1] == '\0');
    if (utf16 ? bytes.size() % 2 != 0 : !IsValidUtf8(bytes))
        return std::nullopt;
    if (!utf16)
        text = FromUtf8(bytes);
    // The casts to an unsigned byte matter where char is signed: a low byte from 80 hex up would
    // otherwise spill ones into the high half.
    for (std::size_t i = 0; utf16 && i < bytes.size(); i += 2)
        text +=
            static_cast<char16_t>(static_cast<std::uint8_t>(bytes[i]) | static_cast<std::uint8_t>(bytes[i + 1]) << 8);
    return text.starts_with(kByteOrderMark) ? text.substr(1) : text;
}

std::string EncodeUtf16(CStringView text)
{
    std::string bytes;
    for (const char16_t unit : text)
        bytes.append({static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)});
    return bytes;
}

// What follows the heading and the comment lines.
CStringView ConnectionStringOf(CStringView file)
{
    // The result is a view into `file`, whose text must outlive it.
    for (;;) {
        file.remove_prefix(SkipBlanks(file, 0));
        if (!StartsWithNoCase(file, kSection) && !file.starts_with(u';'))
            return file;
        // The line break is left to SkipBlanks. On a last line without one, npos is cut down to
        // the size, and the empty view ends the loop.
        file.remove_prefix(std::min(file.find(u'\n'), file.size()));
    }
}

} // namespace

// Takes malformed text too: an item without '=' becomes a key with an empty value, and blank items
// are skipped. Only braces enclose here; quotes are ordinary characters. `DSN=x;PWD={a;b}` gives
// DSN with `x` and PWD with `a;b`, each also keeping its text as written, so that WithoutPassword
// can join the items again unchanged.
std::vector<DriverSetting> SplitDriverString(CStringView text)
{
    std::vector<DriverSetting> settings;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t mark = std::min(text.find_first_of(u"=;", at), text.size());
        const bool hasValue = mark < text.size() && text[mark] == u'=';
        const ScannedValue scanned = hasValue ? ScanValue(text, mark + 1, u"{") : ScannedValue{{}, mark};
        if (CString written = Trim(text.substr(at, scanned.end - at)); !written.empty())
            settings.push_back({Trim(text.substr(at, mark - at)), scanned.value, std::move(written)});
        at = scanned.end + 1;
    }
    return settings;
}

// Only the closing brace is doubled, as FindCloser expects: `a}b` becomes `{a}}b}`.
CString Braced(CStringView value)
{
    return u"{" + ReplaceAll(value, u"}", u"}}") + u"}";
}

bool IsPasswordKey(CStringView key)
{
    return EqualsNoCase(key, kLinkPassword) || EqualsNoCase(key, u"PWD");
}

// Set does the storing, so a repeated key replaces the earlier value in its old place, and a later
// empty value removes it.
std::optional<DataLink> DataLink::Parse(CStringView connectionString)
{
    const CStringView text = connectionString;
    DataLink link;
    for (std::size_t at = SkipBlanks(text, 0); at < text.size(); at = SkipBlanks(text, at + 1)) {
        if (text[at] == u';')
            continue;
        const std::size_t equals = text.find_first_of(u"=;", at);
        if (equals == npos || equals == at || text[equals] != u'=')
            return std::nullopt;
        const ScannedValue scanned = ScanValue(text, equals + 1, u"\"'");
        if (!scanned.wellFormed)
            return std::nullopt;
        link.Set(Trim(text.substr(at, equals - at)), scanned.value);
        // This is the ';' or the end of the text; the loop's own step moves past it.
        at = scanned.end;
    }
    return link;
}

CString DataLink::Get(CStringView key) const
{
    const auto found = std::ranges::find_if(m_settings, [key](const Setting& s) { return EqualsNoCase(s.key, key); });
    return found == m_settings.end() ? CString() : found->value;
}

// Keeps keys unique and stored values non-empty. A changed value leaves the setting's position and
// the first spelling of its key as they were.
void DataLink::Set(CStringView key, CStringView value)
{
    const auto found = std::ranges::find_if(m_settings, [key](const Setting& s) { return EqualsNoCase(s.key, key); });
    if (found == m_settings.end()) {
        if (!value.empty())
            m_settings.push_back({CString(key), CString(value)});
    } else if (value.empty()) {
        m_settings.erase(found);
    } else {
        found->value = value;
    }
}

CString DataLink::Password() const
{
    // The link's own setting wins over the driver's string; a PWD setting of the link comes last.
    if (CString own = Get(kLinkPassword); !own.empty())
        return own;
    for (const DriverSetting& setting : SplitDriverString(Get(kLinkExtendedProperties))) {
        if (IsPasswordKey(setting.key))
            return setting.value;
    }
    return Get(u"PWD");
}

DataLink DataLink::WithoutPassword() const
{
    DataLink link;
    for (const Setting& setting : m_settings) {
        // The '=' is added because FindPassword recognises a key only in front of one.
        if (FindPassword(setting.key + u"=", 0) != npos)
            continue;
        if (FindPassword(setting.value, 0) == npos) {
            link.Set(setting.key, setting.value);
            continue;
        }
        std::vector<CString> kept;
        // `DSN=a;PWD=b;UID=c` is joined again as `DSN=a;UID=c`. If no item is left, Set receives
        // an empty value and the whole setting is dropped.
        for (const DriverSetting& inner : SplitDriverString(setting.value)) {
            if (FindPassword(inner.text, 0) == npos)
                kept.push_back(inner.text);
        }
        link.Set(setting.key, Join(kept, u";"));
    }
    return link;
}

bool DataLink::IsReadOnly() const
{
    const CString mode = Get(kLinkMode);
    // Only the part before the first '|' counts: `Read|Share Deny None` is read-only, `ReadWrite`
    // is not. Without a '|', npos makes substr take the whole mode.
    return EqualsNoCase(Trim(CStringView(mode).substr(0, mode.find(u'|'))), kModeRead);
}

// The password is included, which is why FileContentOfDataLink calls WithoutPassword first.
CString DataLink::ToString() const
{
    std::vector<CString> pieces;
    pieces.reserve(m_settings.size());
    for (const Setting& setting : m_settings)
        pieces.push_back(setting.key + u"=" + QuotedIfNeeded(setting.value));
    return Join(pieces, u";");
}

namespace {

// Where the enclosed value ends that holds `at`, as the password of a driver string inside Extended Properties: its
// closing quote or brace. The end of the text where no such value holds it.
std::size_t EnclosingEnd(CStringView text, std::size_t at)
{
    std::size_t end = text.size();
    // Works inwards: a value that holds `at` shortens `end` and is then searched itself, while one
    // that closes earlier is skipped whole.
    for (std::size_t from = 0; from < end;) {
        const std::size_t opening = text.find_first_of(u"\"'{", from);
        if (opening == npos || opening >= at)
            break;
        CStringView before = text.substr(0, opening);
        while (!before.empty() && IsSpace(before.back()))
            before.remove_suffix(1);
        // A quote or brace opens a value only after an '='; elsewhere it is an ordinary character.
        if (!before.ends_with(u'=')) {
            from = opening + 1;
            continue;
        }
        const std::size_t closing = FindCloser(text, opening, text[opening] == u'{' ? u'}' : text[opening]);
        if (closing == npos || closing >= end)
            break;
        if (closing > at)
            end = closing;
        from = closing > at ? opening + 1 : closing + 1;
    }
    return end;
}

} // namespace

CString MaskPasswords(CStringView text)
{
    CString masked;
    std::size_t done = 0;
    for (std::size_t start = FindPassword(text, 0); start != npos; start = FindPassword(text, done)) {
        masked.append(text.substr(done, start - done)).append(kStars);
        // In `Extended Properties="PWD=b";Mode=Read` the scan must stop at the closing quote;
        // running on to the ';' would star out the quote as well.
        const std::size_t limit = EnclosingEnd(text, start);
        const ScannedValue scanned = ScanValue(text.substr(0, limit), start, u"\"'{");
        // Where the value's end is in doubt, everything up to the limit is hidden: `PWD="abc` is
        // starred to the end of the text.
        done = scanned.wellFormed ? scanned.end : limit;
    }
    return masked.append(text.substr(done));
}

std::optional<DataLink> DataLinkOfFileContent(std::string_view bytes)
{
    const std::optional<CString> text = Decode(bytes);
    return text ? DataLink::Parse(ConnectionStringOf(*text)) : std::nullopt;
}

std::string FileContentOfDataLink(const DataLink& link)
{
    // The mark is encoded as FF FE, by which Decode knows the file again. The empty last entry
    // ends the file with a line break.
    const CString lines[] = {
        kByteOrderMark + CString(kSection), CString(kComment), link.WithoutPassword().ToString(), {}};
    return EncodeUtf16(Join(lines, u"\r\n"));
}

std::optional<DataLink> ReadDataLinkFile(const std::filesystem::path& path, std::error_code& error)
{
    error.clear();
    const std::optional<std::string> bytes = ReadWholeFile(path, &error);
    if (!bytes)
        return std::nullopt;
    std::optional<DataLink> link = DataLinkOfFileContent(*bytes);
    if (!link)
        error = std::make_error_code(std::errc::bad_message);
    return link;
}

bool WriteDataLinkFile(const std::filesystem::path& path, const DataLink& link, std::error_code& error)
{
    error = ReplaceFile(path, FileContentOfDataLink(link), FileAccess::OwnerOnly);
    return !error;
}
