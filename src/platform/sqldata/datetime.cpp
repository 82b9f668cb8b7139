#include "platform/sqldata/datetime.h"

#include <chrono>

namespace {

constexpr int kLastYear = 9999;
constexpr int kFractionDigits = 9;
constexpr int kNanosecondsPerSecond = 1'000'000'000;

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
        int count = 0;
        for (number = 0; count < most && !m_rest.empty() && m_rest[0] >= '0' && m_rest[0] <= '9'; ++count) {
            number = number * 10 + (m_rest[0] - '0');
            m_rest.remove_prefix(1);
        }
        return count;
    }

    bool Fraction(int& nanoseconds)
    {
        const int count = Digits(nanoseconds, kFractionDigits);
        for (int i = count; i < kFractionDigits; ++i)
            nanoseconds *= 10;
        return count > 0;
    }

private:
    std::string_view m_rest;
};

} // namespace

bool QorIsValid(const DBDATE& date)
{
    using namespace std::chrono;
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
    AppendPadded(text += ':', time.second, 2);
    if (time.fraction != 0) {
        AppendPadded(text += '.', time.fraction, kFractionDigits);
        // Whole milliseconds or microseconds, which is how databases that keep times as text write them.
        while (text.ends_with("000"))
            text.resize(text.size() - 3);
    }
    return text;
}

std::optional<DBTIME> QorParseTime(std::string_view text)
{
    Scanner in(text);
    DBTIME time;
    bool ok = in.Digits(time.hour, 2) > 0 && in.Skip(':') && in.Digits(time.minute, 2) == 2;
    if (ok && in.Skip(':'))
        ok = in.Digits(time.second, 2) == 2 && (!in.Skip('.') || in.Fraction(time.fraction));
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
    if (in.Rest().empty())
        return DBTIMESTAMP{date, {}};
    if (!in.Skip(' ') && !in.Skip('T'))
        return {};
    const auto time = QorParseTime(in.Rest());
    if (!time)
        return {};
    return DBTIMESTAMP{date, *time};
}
