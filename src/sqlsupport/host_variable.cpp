/*
 * Moves values between SQL data objects and the variables of an application program. A host
 * variable is a variant of addresses with an optional indicator, and one visitor each creates a
 * matching value object, reads the variable and writes it. Numbers, dates and intervals pass
 * through the holder class that EmptyHolder picks for their type, whose storeValue does the
 * conversion and refuses what does not fit. Nulls are settled through the indicator before a
 * visitor runs, so the visitors deal with actual values only.
 */
#include "sqlsupport/host_variable.h"

#include "platform/sqldata/interval.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kDefaultTextLength = 256;

// One matching field is enough, so structures with only some of the fields, such as a month alone,
// count as intervals too.
template <class T>
concept YearMonth = requires(T t)
{
    t.year;
}
|| requires(T t)
{
    t.month;
};
template <class T>
concept DayTime = requires(T t)
{
    t.day;
}
|| requires(T t)
{
    t.hour;
}
|| requires(T t)
{
    t.minute;
}
|| requires(T t)
{
    t.second;
};
template <class T>
concept Datetime = std::same_as<T, qor_date> || std::same_as<T, qor_time> || std::same_as<T, qor_timestamp>;
// The datetime types are excluded by name, since a field such as year or hour would make them pass
// for intervals.
template <class T>
concept Interval = !Datetime<T> && (YearMonth<T> || DayTime<T>);

// Calls visit(field, its size in the interval's units) for each field that the structure has, largest first.
template <class T, class Visit>
void ForEachField(T& interval, Visit visit)
{
    // The order matters to WriteVariable, which hands each field what the larger ones left over.
    // Fields are passed by reference so that it can assign them.
    if constexpr (requires { interval.year; })
        visit(interval.year, CQorYM::kYear);
    if constexpr (requires { interval.month; })
        visit(interval.month, 1);
    if constexpr (requires { interval.day; })
        visit(interval.day, CQorDT::kDay);
    if constexpr (requires { interval.hour; })
        visit(interval.hour, CQorDT::kHour);
    if constexpr (requires { interval.minute; })
        visit(interval.minute, CQorDT::kMinute);
    if constexpr (requires { interval.second; })
        visit(interval.second, CQorDT::kSecond);
}

// The value class that goes with a variable of type T.
template <class T>
auto EmptyHolder()
{
    // Datetime types have to be tested before YearMonth, which looks at field names only. The last
    // branch takes whatever is left, so a new kind of variable needs its own branch above it.
    if constexpr (std::same_as<T, std::int16_t>)
        return CQorSmallInt();
    else if constexpr (std::same_as<T, std::int32_t>)
        return CQorInt();
    else if constexpr (std::floating_point<T>)
        return CQorDouble();
    else if constexpr (std::same_as<T, qor_date>)
        return CQorDate();
    else if constexpr (std::same_as<T, qor_time>)
        return CQorTime();
    else if constexpr (std::same_as<T, qor_timestamp>)
        return CQorTimeStamp();
    else if constexpr (YearMonth<T>)
        return CQorYM();
    else
        return CQorDT();
}

struct MakeHolder {
    using Holder = std::unique_ptr<CQorData>;

    Holder operator()(std::monostate) const { return std::make_unique<CQorChar>(kDefaultTextLength); }
    Holder operator()(std::span<std::uint8_t> bytes) const { return std::make_unique<CQorBinary>(bytes.size()); }
    template <class Char>
    Holder operator()(std::span<Char> text) const
    {
        return std::make_unique<CQorChar>(text.size(), true);
    }
    template <class T>
    Holder operator()(T*) const
    {
        // Only the type counts here; the pointer is not followed and may be null.
        return EmptyHolder<T>().duplicate();
    }
};

struct ReadVariable {
    using Result = std::optional<QorValue>;

    Result operator()(std::monostate) const { return {}; }
    Result operator()(std::span<std::uint8_t> bytes) const { return QorBytes(bytes.begin(), bytes.end()); }
    Result operator()(std::span<char> text) const
    {
        // A text that fills its array needs no closing zero; otherwise it ends at the first one.
        return FromUtf8(std::string(text.begin(), std::find(text.begin(), text.end(), '\0')));
    }
    Result operator()(std::span<char16_t> text) const
    {
        return CString(text.begin(), std::find(text.begin(), text.end(), u'\0'));
    }
    template <class T>
    Result operator()(T* variable) const
    {
        if (!variable)
            return {};
        if constexpr (Interval<T>) {
            std::int64_t units = 0;
            ForEachField(*variable, [&](auto field, std::int64_t size) {
                // Each field is rounded to whole units, so a fraction in a floating-point field
                // survives down to the size of one unit.
                units += std::llround(static_cast<long double>(field) * size);
            });
            auto holder = EmptyHolder<T>();
            holder.set(units);
            return holder.Value();
        } else {
            return QorValue(*variable);
        }
    }
};

// Each answers the indicator's value, or nothing when the value does not fit.
struct WriteVariable {
    using Result = std::optional<std::size_t>;

    Result operator()(std::monostate) const { return {}; }
    Result operator()(std::span<char> text) const { return CopyText(ToUtf8(value.Text()), text); }
    Result operator()(std::span<char16_t> text) const { return CopyText(value.Text(), text); }
    Result operator()(std::span<std::uint8_t> target) const
    {
        CQorBinary holder(target.size());
        if (!holder.storeValue(value))
            return {};
        // Bytes of the target beyond the value are not cleared; the size returned for the
        // indicator tells how many were written.
        const auto& bytes = std::get<QorBytes>(holder.Value());
        std::copy(bytes.begin(), bytes.end(), target.begin());
        return bytes.size();
    }
    template <class T>
    Result operator()(T* variable) const
    {
        auto holder = EmptyHolder<T>();
        if (!variable || !holder.storeValue(value))
            return {};
        if constexpr (Interval<T>) {
            std::int64_t units = *holder.get();
            ForEachField(*variable, [&]<class Field>(Field& field, std::int64_t size) {
                // For 30 months, a structure with year and month gets 2 and 6, while one with
                // month alone gets 30. Integer fields drop the fraction, which the remainder
                // passes on to the next field. For -30 both steps round towards zero and give -2
                // and -6.
                field = static_cast<Field>(static_cast<long double>(units) / size);
                units %= size;
            });
        } else if constexpr (Datetime<T>) {
            *variable = std::get<T>(holder.Value());
        } else if constexpr (std::integral<T>) {
            *variable = static_cast<T>(std::get<std::int64_t>(holder.Value()));
        } else {
            *variable = static_cast<T>(std::get<QorReal>(holder.Value()).number);
        }
        // Variables of fixed size have no length to report, so 0 just says that the value is not
        // null.
        return 0;
    }

    template <class Text, class Char>
    static Result CopyText(const Text& text, std::span<Char> target)
    {
        // Checked before copying, so a text that is too long leaves the target untouched. For char
        // targets the size is in UTF-8 bytes, not letters.
        if (text.size() > target.size())
            return {};
        // "abc" in an array of 5 is followed by two zeros, and the indicator becomes 5, the size
        // of the array. A text of exactly 5 fits but has no closing zero.
        std::fill(std::copy(text.begin(), text.end(), target.begin()), target.end(), Char());
        return target.size();
    }

    const CQorData& value;
};

void SetIndicator(const QorHostVariable& host, std::int64_t indicator)
{
    // The indicator has 16 bits, so an array of 40000 is reported as 32767.
    if (host.indicator)
        *host.indicator = static_cast<std::int16_t>(std::min<std::int64_t>(indicator, INT16_MAX));
}

} // namespace

std::unique_ptr<CQorData> QorMakeHostValue(const QorHostVariable& host)
{
    return std::visit(MakeHolder{}, host.address);
}

bool QorHostToValue(CQorData& value, const QorHostVariable& host)
{
    // Tested first, so a variable marked as null is never read and may hold anything.
    if (host.indicator && *host.indicator == kQorNullIndicator) {
        value.setNull();
        return true;
    }
    const auto read = std::visit(ReadVariable{}, host.address);
    // Without an address there is nothing to read, and the value stays as it was.
    return read && value.storeValue(*read);
}

bool QorValueToHost(const CQorData& value, const QorHostVariable& host)
{
    // The variable keeps its old contents; only the indicator, if there is one, shows the null.
    if (value.isNull()) {
        SetIndicator(host, kQorNullIndicator);
        return true;
    }
    const auto indicator = std::visit(WriteVariable{value}, host.address);
    // After a failed write the indicator also keeps its old value, so the result has to be checked
    // first.
    if (indicator)
        SetIndicator(host, static_cast<std::int64_t>(*indicator));
    return indicator.has_value();
}
