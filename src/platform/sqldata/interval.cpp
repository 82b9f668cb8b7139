/*
 * Converts intervals between their text and a count of units, which is months for CQorYM and
 * microseconds for CQorDT. The text is what a holder stores, so get parses it on each call, while
 * Fit and set write it through UnitsText. A change to the format in ParseUnits therefore needs the
 * same change in UnitsText.
 */
#include "platform/sqldata/interval.h"

#include <cstdlib>

namespace {

constexpr std::size_t kLongestText = 32;
// 99,999,999 days are about 8.64e18 microseconds, just below the 64-bit limit of about 9.22e18. A
// ninth digit could pass it.
constexpr std::size_t kMostLeadingDigits = 8; // keeps the microseconds of any number of days within 64 bits
constexpr int kNanosecondsPerMicrosecond = 1000;

std::optional<std::int64_t> ParseDigits(CStringView text)
{
    if (text.empty() || text.size() > kMostLeadingDigits || text.find_first_not_of(u"0123456789") != CString::npos)
        return {};
    // The checks above leave one to eight digits, so the conversion cannot fail and its result is
    // read without a test.
    return std::get<std::int64_t>(*QorConvert(CString(text), DBTYPE_I8));
}

// An interval's text, "[-]LEADING<separator>REST", taken apart.
struct IntervalParts {
    std::int64_t sign;
    std::int64_t leading;
    CStringView rest;
};

std::optional<IntervalParts> SplitInterval(CStringView text, char16_t separator)
{
    // The sign comes off first because CQorYM's separator is the same character. It is kept apart
    // from the leading number, since the 0 of "-0-3" could not carry it.
    const bool negative = text.starts_with(u'-');
    text.remove_prefix(negative ? 1 : 0);
    const auto at = text.find(separator);
    const auto leading = ParseDigits(text.substr(0, at));
    if (at == CString::npos || !leading)
        return {};
    return IntervalParts{negative ? -1 : 1, *leading, text.substr(at + 1)};
}

CString LeadingText(std::int64_t units, std::int64_t unitsPerLeading)
{
    // The sign comes from all the units, not from the quotient: -3 months divided by 12 is 0, yet
    // the text must be "-0-3". Dividing before std::abs keeps even the smallest 64-bit number from
    // overflowing.
    return (units < 0 ? u"-" : u"") + QorValueText(std::abs(units / unitsPerLeading));
}

} // namespace

DBCOLUMNINFO CQorInterval::MapQorToColumnInfo() const
{
    return CQorChar(kLongestText, true).MapQorToColumnInfo();
}

CString CQorInterval::SQLLiteral() const
{
    return isNull() ? CQorData::SQLLiteral() : u"INTERVAL " + QorQuote(Text()) + u' ' + Qualifier();
}

std::optional<std::int64_t> CQorInterval::get() const
{
    return ParseUnits(Text());
}

std::optional<QorValue> CQorInterval::Fit(const QorValue& value) const
{
    const auto units = ParseUnits(QorValueText(value));
    if (!units)
        return {};
    // Writing the text anew gives equal intervals the same text: "02-03" is stored as "2-3".
    return UnitsText(*units);
}

std::optional<std::int64_t> CQorYM::ParseUnits(CStringView text) const
{
    const auto parts = SplitInterval(text, u'-');
    const auto months = parts ? ParseDigits(parts->rest) : std::nullopt;
    // "2-3" gives 27 months, while "1-12" is refused and not carried over into a second year.
    if (!months || *months >= kYear)
        return {};
    return parts->sign * (parts->leading * kYear + *months);
}

CString CQorYM::UnitsText(std::int64_t units) const
{
    return LeadingText(units, kYear) + u'-' + QorValueText(std::abs(units % kYear));
}

std::optional<std::int64_t> CQorDT::ParseUnits(CStringView text) const
{
    const auto parts = SplitInterval(text, u' ');
    const auto rest = parts ? QorConvert(CString(parts->rest), DBTYPE_DBTIME) : std::nullopt;
    if (!rest)
        return {};
    const auto& time = std::get<DBTIME>(*rest);
    return parts->sign * (parts->leading * kDay + time.hour * kHour + time.minute * kMinute + time.second * kSecond +
                          time.fraction / kNanosecondsPerMicrosecond);
}

CString CQorDT::UnitsText(std::int64_t units) const
{
    // Takes what is left within the larger unit, then counts the smaller one. Of 93,784,500,000
    // microseconds 7,384,500,000 are left within the day, which makes 2 hours.
    const auto field = [units](std::int64_t within, std::int64_t unit) {
        return static_cast<int>(std::abs(units % within) / unit);
    };
    const DBTIME time{field(kDay, kHour), field(kHour, kMinute), field(kMinute, kSecond),
                      field(kSecond, 1) * kNanosecondsPerMicrosecond};
    return LeadingText(units, kDay) + u' ' + QorValueText(time);
}
