/*
 * Reads and writes dates and times as ISO text and checks that they exist. The parsers walk the
 * text once with a Scanner, which drops what it has read, and accept a result only if the fields
 * pass QorIsValid and no text is left over. They also record how the time was written, and
 * QorIsoText uses the recorded fraction digits and minutesOnly to write it the same way where no
 * part of the value would be lost.
 */
#include "platform/sqldata/datetime.h"

#include <algorithm>
#include <chrono>

namespace {

constexpr int kLastYear = 9999;
constexpr int kFractionDigits = 9;
constexpr int kNanosecondsPerSecond = 1'000'000'000;

// A number wider than `width` is kept whole, never cut.
void AppendPadded(std::string& text, int number, std::size_t width)
{
    const auto digits = std::to_string(number);
    if (digits.size() < width)
        text.append(width - digits.size(), '0');
    text += digits;
}

class Scanner {
public:
    explicit Scanner(std::string_view text) : m_rest(text) {}

    std::string_view Rest() const { return m_rest; }

    bool Skip(char c)
    {
        if (!m_rest.starts_with(c))
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    // Reads up to `most` digits and tells how many there were.
    int Digits(int& number, int most)
    {
        // A missing number leaves `number` at 0 and answers 0. Callers ask for at most nine
        // digits, which an int can hold.
        int count = 0;
        for (number = 0; count < most && !m_rest.empty() && m_rest[0] >= '0' && m_rest[0] <= '9'; ++count) {
            number = number * 10 + (m_rest[0] - '0');
            m_rest.remove_prefix(1);
        }
        return count;
    }

    // Answers the number of digits, 0 when there were none.
    int Fraction(int& nanoseconds)
    {
        const int count = Digits(nanoseconds, kFractionDigits);
        // Scales the digits to nanoseconds: "5" is read as 5 and becomes 500000000.
        for (int i = count; i < kFractionDigits; ++i)
            nanoseconds *= 10;
        return count;
    }

private:
    std::string_view m_rest;
};

// As many as the time was read with, unless that would lose a part of it.
int ShownFractionDigits(const DBTIME& time)
{
    // Counts the digits left once trailing zeros are dropped: 120000000 needs 2, and 0 needs none.
    int needed = kFractionDigits;
    for (int rest = time.fraction; needed > 0 && rest % 10 == 0; rest /= 10)
        --needed;
    if (time.fractionDigits >= needed)
        return std::min<int>(time.fractionDigits, kFractionDigits);
    // Whole milliseconds or microseconds, which is how databases that keep times as text write them.
    return (needed + 2) / 3 * 3;
}

} // namespace

bool QorIsValid(const DBDATE& date)
{
    using namespace std::chrono;
    // The ranges come first because chrono's month and day cannot represent arbitrary ints. The
    // ok() below then settles month lengths and leap years: 2023-02-29 fails, 2024-02-29 passes.
    if (date.year < 1 || date.year > kLastYear || date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31)
        return false;
    return (year(date.year) / date.month / date.day).ok();
}

bool QorIsValid(const DBTIME& time)
{
    const auto below = [](int field, int limit) { return field >= 0 && field < limit; };
    return below(time.hour, 24) && below(time.minute, 60) && below(time.second, 60) &&
           below(time.fraction, kNanosecondsPerSecond);
}

std::string QorIsoText(const DBDATE& date)
{
    std::string text;
    AppendPadded(text, date.year, 4);
    AppendPadded(text += '-', date.month, 2);
    AppendPadded(text += '-', date.day, 2);
    return text;
}

std::string QorIsoText(const DBTIME& time)
{
    std::string text;
    AppendPadded(text, time.hour, 2);
    AppendPadded(text += ':', time.minute, 2);
    // Seconds that are not zero are written even if the time was read without them.
    if (time.minutesOnly && time.second == 0 && time.fraction == 0)
        return text;
    AppendPadded(text += ':', time.second, 2);
    if (const int digits = ShownFractionDigits(time); digits > 0) {
        AppendPadded(text += '.', time.fraction, kFractionDigits);
        // The fraction is written with all nine digits, leading zeros included, and then shortened
        // from the right.
        text.resize(text.size() - static_cast<std::size_t>(kFractionDigits - digits));
    }
    return text;
}

std::optional<DBTIME> QorParseTime(std::string_view text)
{
    Scanner in(text);
    DBTIME time;
    // The hour may have one digit, the minute needs two: "9:05" parses, "9:5" does not.
    bool ok = in.Digits(time.hour, 2) > 0 && in.Skip(':') && in.Digits(time.minute, 2) == 2;
    time.fractionDigits = 0;
    time.minutesOnly = !in.Rest().starts_with(':');
    if (ok && in.Skip(':')) {
        ok = in.Digits(time.second, 2) == 2;
        if (ok && in.Skip('.')) {
            time.fractionDigits = static_cast<std::int8_t>(in.Fraction(time.fraction));
            ok = time.fractionDigits > 0;
        }
    }
    // Leftover text fails the parse, which also refuses a tenth fraction digit.
    if (!ok || !in.Rest().empty() || !QorIsValid(time))
        return {};
    return time;
}

std::optional<DBTIMESTAMP> QorParseTimestamp(std::string_view text)
{
    Scanner in(text);
    DBDATE date;
    if (in.Digits(date.year, 4) != 4 || !in.Skip('-') || in.Digits(date.month, 2) == 0 || !in.Skip('-') ||
        in.Digits(date.day, 2) == 0 || !QorIsValid(date))
        return {};
    DBTIMESTAMP stamp{date, {}};
    // A date alone is a full timestamp, but a trailing separator with no time after it is refused
    // below.
    stamp.time.dateOnly = in.Rest().empty();
    if (stamp.time.dateOnly)
        return stamp;
    const bool afterT = in.Skip('T');
    if (!afterT && !in.Skip(' '))
        return {};
    const auto time = QorParseTime(in.Rest());
    if (!time)
        return {};
    stamp.time = *time;
    // Set after the copy above, which replaces the whole time and would overwrite it.
    stamp.time.afterT = afterT;
    return stamp;
}
