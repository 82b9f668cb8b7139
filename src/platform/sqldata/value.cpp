/*
 * Implements what can be done with a QorValue: writing it as text or as an SQL literal, converting
 * it to a column type, comparing and hashing it. Conversions between kinds mostly go through text
 * or QorDecimal, and they refuse a value that does not fit instead of rounding or cutting it.
 * QorCompare treats some values of different kinds as equal, and QorHash has to give those the
 * same hash, so the two must change together.
 */
#include "platform/sqldata/value.h"

#include "platform/sqldata/datetime.h"
#include "platform/sqldata/ident.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Doubles of these magnitudes are written without an exponent.
constexpr double kSmallestPlain = 1e-7;
// The upper limit also keeps fixed notation short enough for NumberText's buffer; 1e300 written
// out would need 301 digits.
constexpr double kLargestPlain = 1e15;

CString Widen(std::string_view ascii)
{
    return {ascii.begin(), ascii.end()};
}

// The trimmed text for the number and date parsers; what is not ASCII becomes something they refuse.
std::string Narrow(CStringView text)
{
    const auto first = text.find_first_not_of(u" \t\r\n");
    // Blank text returns here, because substr would throw if asked to start at npos.
    if (first == CStringView::npos)
        return {};
    text = text.substr(first, text.find_last_not_of(u" \t\r\n") - first + 1);
    std::string ascii(text.size(), '?');
    std::transform(text.begin(), text.end(), ascii.begin(),
                   [](char16_t c) { return c < 0x80 ? static_cast<char>(c) : '?'; });
    return ascii;
}

// The result of to_chars is not tested, so callers must pass only numbers whose text fits the
// buffer. A 64-bit integer needs at most 20 characters.
template <class... Arguments>
std::string NumberText(Arguments... arguments)
{
    std::array<char, 48> buffer{};
    return {buffer.data(), std::to_chars(buffer.begin(), buffer.end(), arguments...).ptr};
}

std::string DoubleText(double number)
{
    if (std::isnan(number))
        return "NaN";
    if (std::isinf(number))
        return number < 0 ? "-Infinity" : "Infinity";
    // Negative zero also equals 0, so it is written without a sign.
    if (number == 0)
        return "0";
    const bool plain = std::abs(number) >= kSmallestPlain && std::abs(number) < kLargestPlain;
    // Without a precision, to_chars writes the fewest digits that read back as the same double:
    // 0.1 gives "0.1".
    return NumberText(number, plain ? std::chars_format::fixed : std::chars_format::scientific);
}

struct TextOf {
    CString operator()(std::monostate) const { return {}; }
    CString operator()(std::int64_t number) const { return Widen(NumberText(number)); }
    CString operator()(const QorReal& real) const
    {
        // The text in shown wins over the number's own digits. Code that needs the exact number
        // uses QorShortestText or DoubleText instead.
        return real.shown.empty() ? Widen(DoubleText(real.number)) : real.shown;
    }
    CString operator()(const QorDecimal& number) const { return Widen(number.Text()); }
    CString operator()(const CString& text) const { return text; }
    CString operator()(const DBDATE& date) const { return Widen(QorIsoText(date)); }
    CString operator()(const DBTIME& time) const { return Widen(QorIsoText(time)); }
    CString operator()(const DBTIMESTAMP& stamp) const
    {
        // A stamp marked dateOnly still shows its time when that is not midnight, so no part of
        // the value is hidden.
        if (stamp.time.dateOnly && stamp.time == DBTIME{})
            return Widen(QorIsoText(stamp.date));
        return Widen(QorIsoText(stamp.date) + (stamp.time.afterT ? 'T' : ' ') + QorIsoText(stamp.time));
    }
    CString operator()(const QorBytes& bytes) const
    {
        CString text;
        text.reserve(2 * bytes.size());
        for (const auto byte : bytes) {
            // The high half of the byte comes first: 79 is 4 * 16 + 15 and gives "4F", the order
            // in which ToBytes reads the pairs.
            text += static_cast<char16_t>(kHexDigits[byte / 16]);
            text += static_cast<char16_t>(kHexDigits[byte % 16]);
        }
        return text;
    }
};

bool IsNumber(const QorValue& value)
{
    return std::holds_alternative<std::int64_t>(value) || std::holds_alternative<QorReal>(value) ||
           std::holds_alternative<QorDecimal>(value);
}

// A double counts as the number that its shortest text shows, so that 0.1 is the decimal 0.1.
std::optional<QorDecimal> ToDecimal(const QorValue& value)
{
    if (const auto* number = std::get_if<QorDecimal>(&value))
        return *number;
    // The texts of an infinity and of NaN hold no digits, so Parse returns nothing for them.
    // CompareNumbers depends on this to recognise them.
    if (const auto* real = std::get_if<QorReal>(&value))
        return QorDecimal::Parse(DoubleText(real->number));
    if (const auto* number = std::get_if<std::int64_t>(&value))
        return QorDecimal::Parse(NumberText(*number));
    if (const auto* text = std::get_if<CString>(&value))
        return QorDecimal::Parse(Narrow(*text));
    return {};
}

// The whole text must be used up. An integer read from "12.5" stops at the point and is refused,
// as is a number outside the range of the type.
template <class Number>
std::optional<Number> ParseWhole(std::string_view text)
{
    Number number{};
    const auto [end, error] = std::from_chars(text.begin(), text.end(), number);
    if (error != std::errc() || end != text.end())
        return {};
    return number;
}

// Accepts a number only if it is whole and within the range of Integer, though the result is 64
// bits wide for each type. The text "1.50e1" gives 15, "2.5" is refused, and 40000 is refused for
// a 16-bit column, whose largest value is 32767.
template <class Integer>
std::optional<std::int64_t> ToInteger(const QorValue& value)
{
    std::optional<std::int64_t> number;
    if (const auto* integer = std::get_if<std::int64_t>(&value))
        number = *integer;
    else if (const auto decimal = ToDecimal(value))
        number = ParseWhole<std::int64_t>(decimal->Digits());
    if (!number || *number < std::numeric_limits<Integer>::min() || *number > std::numeric_limits<Integer>::max())
        return {};
    return number;
}

std::optional<std::int64_t> ToBoolean(const QorValue& value)
{
    if (const auto* text = std::get_if<CString>(&value)) {
        const auto word = Widen(Narrow(*text));
        if (EqualsNoCase(word, u"true"))
            return 1;
        if (EqualsNoCase(word, u"false"))
            return 0;
    }
    // The limits of bool are 0 and 1, so those two numbers pass, also as the text "1.0", and 2 is
    // refused.
    return ToInteger<bool>(value);
}

std::optional<double> ToDouble(const QorValue& value)
{
    if (const auto* real = std::get_if<QorReal>(&value))
        return real->number;
    // A decimal too large for a double, such as 1e400, is refused here and does not become an
    // infinity.
    if (const auto decimal = ToDecimal(value))
        return ParseWhole<double>(decimal->Digits());
    if (const auto* text = std::get_if<CString>(&value)) {
        for (const double special : {kInfinity, -kInfinity}) {
            // The infinities are recognised only as DoubleText spells them, letter case included.
            // "NaN" is not accepted as text.
            if (Narrow(*text) == DoubleText(special))
                return special;
        }
    }
    return {};
}

std::optional<QorReal> ToReal(const QorValue& value)
{
    // A real is returned whole, with the text it is shown by. A value of another kind supplies
    // only its number.
    if (const auto* real = std::get_if<QorReal>(&value))
        return *real;
    const std::optional<double> number = ToDouble(value);
    return number ? std::optional<QorReal>(*number) : std::nullopt;
}

std::optional<QorBytes> ToBytes(const QorValue& value)
{
    if (const auto* bytes = std::get_if<QorBytes>(&value))
        return *bytes;
    const auto* text = std::get_if<CString>(&value);
    if (!text)
        return {};
    const auto hex = Narrow(*text);
    // Two digits make one byte, so an odd count is refused. Empty text passes and gives no bytes.
    if (hex.size() % 2 != 0)
        return {};
    QorBytes bytes(hex.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char* pair = &hex[2 * i];
        // Both characters must be hexadecimal digits, in either case. "4G" stops after one
        // character and is refused, and so is a "0x" in front.
        if (std::from_chars(pair, pair + 2, bytes[i], 16).ptr != pair + 2)
            return {};
    }
    return bytes;
}

std::optional<DBTIMESTAMP> ToTimestamp(const QorValue& value)
{
    if (const auto* text = std::get_if<CString>(&value))
        return QorParseTimestamp(Narrow(*text));
    // A date becomes the stamp at its midnight. Date and time structures can hold impossible
    // values, so they are checked before they are passed on.
    if (const auto* date = std::get_if<DBDATE>(&value); date && QorIsValid(*date))
        return DBTIMESTAMP{*date, {}};
    if (const auto* stamp = std::get_if<DBTIMESTAMP>(&value);
        stamp && QorIsValid(stamp->date) && QorIsValid(stamp->time))
        return *stamp;
    return {};
}

std::optional<DBDATE> ToDate(const QorValue& value)
{
    const auto stamp = ToTimestamp(value);
    // A stamp with a time of day is refused, since turning it into a date would lose that time
    // without notice.
    if (!stamp || stamp->time != DBTIME{})
        return {};
    return stamp->date;
}

std::optional<DBTIME> ToTime(const QorValue& value)
{
    if (const auto* text = std::get_if<CString>(&value))
        return QorParseTime(Narrow(*text));
    if (const auto* time = std::get_if<DBTIME>(&value); time && QorIsValid(*time))
        return *time;
    // A timestamp also ends here: its time of day is not taken out of it.
    return {};
}

// Both values must be numbers. Integers and decimals have an exact form, so a side without one is
// a QorReal and std::get cannot throw. Comparing 5 with Infinity becomes 0.0 against Infinity,
// which is less; against NaN the result is unordered.
std::partial_ordering CompareNumbers(const QorValue& left, const QorValue& right)
{
    const auto exactLeft = ToDecimal(left);
    const auto exactRight = ToDecimal(right);
    if (exactLeft && exactRight)
        return *exactLeft <=> *exactRight;
    // One side is an infinity or not a number, and then the size of the other does not matter.
    return (exactLeft ? 0.0 : std::get<QorReal>(left).number) <=> (exactRight ? 0.0 : std::get<QorReal>(right).number);
}

// The same time, with the text that all times equal to it share.
DBTIME Shortest(DBTIME time)
{
    // These fields affect how a time is written, not which time it is. Setting them alike makes
    // the text usable as a key for hashing.
    time.fractionDigits = DBTIME::kShortestFraction;
    time.minutesOnly = time.afterT = time.dateOnly = false;
    return time;
}

DBTIMESTAMP Shortest(const DBTIMESTAMP& stamp)
{
    return {stamp.date, Shortest(stamp.time)};
}

bool IsDay(const QorValue& value)
{
    return std::holds_alternative<DBDATE>(value) || std::holds_alternative<DBTIMESTAMP>(value);
}

} // namespace

CString QorValueText(const QorValue& value)
{
    return std::visit(TextOf{}, value);
}

// Leaves out how a value was typed or printed: the decimal 15.0 gives "15", and a real ignores its
// shown text. QorHash needs this, because values that differ only in such details count as equal.
CString QorShortestText(const QorValue& value)
{
    if (const auto* number = std::get_if<QorDecimal>(&value))
        return Widen(number->Digits());
    if (const auto* stamp = std::get_if<DBTIMESTAMP>(&value))
        return TextOf{}(Shortest(*stamp));
    if (const auto* time = std::get_if<DBTIME>(&value))
        return TextOf{}(Shortest(*time));
    if (const auto* real = std::get_if<QorReal>(&value))
        return Widen(DoubleText(real->number));
    return QorValueText(value);
}

CString QorValueLiteral(const QorValue& value)
{
    if (QorIsNull(value))
        return u"NULL";
    CString text = QorValueText(value);
    if (const auto* real = std::get_if<QorReal>(&value)) {
        text = QorShortestText(value); // every digit, however its database prints it
        // An infinity or NaN has no numeric literal, so its name goes out in quotes.
        if (!std::isfinite(real->number))
            return QorQuote(text);
    }
    // Numbers need neither prefix nor quotes. Text goes on to the end with an empty prefix and
    // gets quotes alone, while the byte 79 becomes X'4F'.
    if (IsNumber(value))
        return text;

    CString prefix;
    if (std::holds_alternative<QorBytes>(value))
        prefix = u"X";
    else if (std::holds_alternative<DBDATE>(value))
        prefix = u"DATE ";
    else if (std::holds_alternative<DBTIME>(value))
        prefix = u"TIME ";
    else if (const auto* stamp = std::get_if<DBTIMESTAMP>(&value)) {
        // However it was typed, a server wants the time of day to the second.
        DBTIME time = stamp->time;
        time.minutesOnly = time.dateOnly = false;
        prefix = u"TIMESTAMP ";
        text = TextOf{}(DBTIMESTAMP{stamp->date, time});
    }
    return prefix + QorQuote(text);
}

// An empty result means that the value does not fit the type. A null fits each type and comes back
// as a value that is null, so callers must tell the two apart.
std::optional<QorValue> QorConvert(const QorValue& value, DBTYPE type)
{
    if (QorIsNull(value))
        return value;
    switch (type) {
    case DBTYPE_I2:
        return ToInteger<std::int16_t>(value);
    case DBTYPE_I4:
        return ToInteger<std::int32_t>(value);
    case DBTYPE_I8:
        return ToInteger<std::int64_t>(value);
    case DBTYPE_BOOL:
        return ToBoolean(value);
    case DBTYPE_R4:
    case DBTYPE_R8:
        return ToReal(value);
    case DBTYPE_DECIMAL:
    case DBTYPE_NUMERIC:
        return ToDecimal(value);
    case DBTYPE_BSTR:
    case DBTYPE_STR:
    case DBTYPE_WSTR:
    case DBTYPE_GUID:
        // Each kind of value has a text, so this conversion cannot be refused.
        return QorValueText(value);
    case DBTYPE_BYTES:
        return ToBytes(value);
    case DBTYPE_DBDATE:
        return ToDate(value);
    case DBTYPE_DBTIME:
        return ToTime(value);
    case DBTYPE_DBTIMESTAMP:
        return ToTimestamp(value);
    case DBTYPE_EMPTY:
    case DBTYPE_VARIANT:
    case DBTYPE_IUNKNOWN:
        return value;
    }
    // Reached only for a number that is none of the enumerators above; such a type takes no value
    // except null.
    return {};
}

std::partial_ordering QorCompare(const QorValue& left, const QorValue& right)
{
    // Values of one kind compare directly, and two nulls are equal.
    if (left.index() == right.index())
        return left <=> right;
    if (IsNumber(left) && IsNumber(right))
        return CompareNumbers(left, right);
    // A date takes part as its midnight, so it equals the stamp at 00:00 and comes before later
    // stamps of that day.
    if (IsDay(left) && IsDay(right))
        return ToTimestamp(left) <=> ToTimestamp(right);
    // Other mixtures have no order and are not equal either: the text "5" does not match the
    // number 5, and null matches only null.
    return std::partial_ordering::unordered;
}

std::size_t QorHash(const QorValue& value)
{
    if (const auto* text = std::get_if<CString>(&value))
        return std::hash<CString>{}(*text);
    if (IsNumber(value)) {
        // The integer 15, the decimal 15.0 and the real 15 compare as equal, so all three are
        // hashed as the integer 15. A number that is not a whole 64-bit one, such as 2.5, is
        // hashed by its digits without padding.
        if (const auto integer = ToInteger<std::int64_t>(value))
            return std::hash<std::int64_t>{}(*integer);
        if (const auto decimal = ToDecimal(value))
            return std::hash<std::string_view>{}(decimal->Digits());
    }
    // A date has to share the hash of the stamp at its midnight, since QorCompare calls the two
    // equal.
    if (const auto* date = std::get_if<DBDATE>(&value))
        return std::hash<CString>{}(TextOf{}(DBTIMESTAMP{*date, {}}));
    // Nulls, times, stamps, bytes and reals that are not finite arrive here. The shortest text
    // keeps the way a time was typed out of the hash.
    return std::hash<CString>{}(QorShortestText(value));
}
