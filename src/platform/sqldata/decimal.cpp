/*
 * Parses decimal text into one regular form and compares such numbers exactly, digit by digit,
 * without going through a double. Parse takes off the sign, gathers the digits, notes where the
 * point falls and lets PlacePoint rebuild the text, then appends the zeros that show the scale.
 * Digits leaves those zeros out again, and the digit counts and the ordering rest on it.
 */
#include "platform/sqldata/value.h"

#include <algorithm>
#include <charconv>

namespace {

// Beyond any double, and small enough that "1e999999999" cannot ask for a gigabyte of zeros.
constexpr int kMaxExponent = 1000;

bool TakeSign(std::string_view& text)
{
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    return negative;
}

std::string_view TakeDigits(std::string_view& text)
{
    const auto digits = text.substr(0, text.find_first_not_of("0123456789"));
    text.remove_prefix(digits.size());
    return digits;
}

// Reads all of what follows the digits: nothing, or an exponent.
std::optional<int> ParseExponent(std::string_view text)
{
    if (text.empty())
        return 0;
    if (text.front() != 'e' && text.front() != 'E')
        return {};
    text.remove_prefix(1);
    const bool negative = TakeSign(text);
    const auto digits = TakeDigits(text);
    int exponent = 0;
    // A bare "1e", trailing characters and an exponent too large for an int all end here. The
    // limit holds for both signs, because the sign is applied afterwards.
    if (!text.empty() || std::from_chars(digits.begin(), digits.end(), exponent).ec != std::errc() ||
        exponent > kMaxExponent)
        return {};
    return negative ? -exponent : exponent;
}

// The digits with the point after the first `point` of them, without needless zeros.
std::string PlacePoint(std::string digits, int point)
{
    // For 5e-3 the point is -2, so three zeros go in front and "0005" becomes "0.005".
    if (point < 1) {
        digits.insert(0, static_cast<std::size_t>(1 - point), '0');
        point = 1;
    }
    const auto whole = static_cast<std::size_t>(point);
    digits.resize(std::max(digits.size(), whole), '0');
    // The point goes in before the zeros are trimmed because it stops the trimming: "100" becomes
    // "100." and keeps its zeros.
    digits.insert(whole, 1, '.');
    digits.erase(digits.find_last_not_of('0') + 1);
    // One digit stays before the point, so "00." becomes "0." and not ".".
    digits.erase(0, std::min(digits.find_first_not_of('0'), whole - 1));
    if (digits.back() == '.')
        digits.pop_back();
    return digits;
}

std::string_view Magnitude(std::string_view text)
{
    TakeSign(text);
    return text;
}

} // namespace

std::optional<QorDecimal> QorDecimal::Parse(std::string_view text)
{
    const bool negative = TakeSign(text);
    std::string digits(TakeDigits(text));
    const int point = static_cast<int>(digits.size());
    if (text.starts_with('.')) {
        text.remove_prefix(1);
        digits += TakeDigits(text);
    }
    const auto exponent = ParseExponent(text);
    if (digits.empty() || !exponent)
        return {};

    // "-1.50e1" has the scale 3 - 1 - 1 = 1. PlacePoint gives "15", and the padding below turns
    // "-15" into "-15.0".
    const int scale = std::max(0, static_cast<int>(digits.size()) - point - *exponent);
    QorDecimal number;
    number.m_text = PlacePoint(std::move(digits), point + *exponent);
    // Zero never carries a sign, and the ordering relies on that when it looks at signs first.
    if (negative && number.m_text != "0")
        number.m_text.insert(0, 1, '-');
    if (const int missing = scale - number.FractionDigits(); missing > 0) {
        // When the whole scale is missing there is no fraction yet, so the text has no point to
        // append to.
        if (missing == scale)
            number.m_text += '.';
        number.m_text.append(static_cast<std::size_t>(missing), '0');
    }
    return number;
}

std::string_view QorDecimal::Digits() const
{
    std::string_view digits = m_text;
    if (digits.find('.') == std::string_view::npos)
        return digits;
    digits = digits.substr(0, digits.find_last_not_of('0') + 1);
    if (digits.ends_with('.'))
        digits.remove_suffix(1);
    return digits;
}

int QorDecimal::IntegerDigits() const
{
    auto magnitude = Magnitude(Digits());
    const auto whole = TakeDigits(magnitude);
    return whole == "0" ? 0 : static_cast<int>(whole.size());
}

int QorDecimal::FractionDigits() const
{
    const std::string_view digits = Digits();
    const auto point = digits.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(digits.size() - point - 1);
}

std::weak_ordering QorDecimal::operator<=>(const QorDecimal& other) const
{
    const bool negative = m_text.starts_with('-');
    if (negative != other.m_text.starts_with('-'))
        return negative ? std::weak_ordering::less : std::weak_ordering::greater;
    // With equally many integer digits the points line up, so comparing characters compares
    // values; the count alone puts 9 before 10. Padding is left out, which makes 1.0 and 1.00
    // equivalent.
    const auto mine = std::pair(IntegerDigits(), Magnitude(Digits()));
    const auto theirs = std::pair(other.IntegerDigits(), Magnitude(other.Digits()));
    return negative ? theirs <=> mine : mine <=> theirs;
}
