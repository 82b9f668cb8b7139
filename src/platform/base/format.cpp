/*
 * Fills printf-style formats, with the arguments and not the format deciding the types. FormatList
 * copies the plain text, TakePlaceholder reads each placeholder off the front of what remains, the
 * next argument turns itself into text, and Padded brings that to the width. The view passed as
 * `rest` shrinks with each reading, so the helpers must run in the order in which the parts stand.
 */
#include "platform/base/format.h"

#include <QString>

namespace {

struct Placeholder {
    bool leftAligned = false;
    bool zeroFilled = false;
    size_t width = 0;
    std::optional<int> precision;
    char16_t conversion = 0;
};

bool Take(CStringView& rest, CStringView oneOf)
{
    if (rest.empty() || oneOf.find(rest.front()) == CStringView::npos)
        return false;
    rest.remove_prefix(1);
    return true;
}

// The cap keeps a long run of digits from overflowing: 99999 gives 1000. Without digits the answer
// is 0, so %.f has a precision of 0.
int TakeNumber(CStringView& rest)
{
    constexpr int kLargest = 1000;
    int number = 0;
    for (; !rest.empty() && IsDigit(rest.front()); rest.remove_prefix(1))
        number = std::min(number * 10 + (rest.front() - u'0'), kLargest);
    return number;
}

// Reads what follows a per cent sign.
Placeholder TakePlaceholder(CStringView& rest)
{
    Placeholder placeholder;
    placeholder.leftAligned = Take(rest, u"-");
    placeholder.zeroFilled = Take(rest, u"0");
    placeholder.width = TakeNumber(rest);
    if (Take(rest, u"."))
        placeholder.precision = TakeNumber(rest);
    // Length letters are dropped, because the argument knows its own type.
    while (Take(rest, u"lhz")) {
    }
    if (!rest.empty()) {
        placeholder.conversion = rest.front();
        rest.remove_prefix(1);
    }
    return placeholder;
}

CString Padded(CString text, const Placeholder& placeholder)
{
    // Taking the smaller of the two keeps the unsigned difference from wrapping when the text is
    // wider than asked. Zeros go behind a minus sign: -42 in %05d becomes -0042.
    const size_t missing = placeholder.width - std::min(placeholder.width, text.size());
    if (placeholder.leftAligned)
        text.append(missing, u' ');
    else if (placeholder.zeroFilled)
        text.insert(text.starts_with(u'-') ? 1 : 0, missing, u'0');
    else
        text.insert(0, missing, u' ');
    return text;
}

} // namespace

CString FormatArgument::Text(char16_t conversion, std::optional<int> precision) const
{
    if (const auto* text = std::get_if<CString>(&m_value))
        return precision ? text->substr(0, *precision) : *text;

    if (const auto* real = std::get_if<double>(&m_value)) {
        constexpr int kDefaultPrecision = 6;
        const char form = conversion == u'e' || conversion == u'f' ? static_cast<char>(conversion) : 'g';
        return QString::number(*real, form, precision.value_or(kDefaultPrecision)).toStdU16String();
    }

    const std::int64_t integer = std::get<std::int64_t>(m_value);
    if (conversion != u'x' && conversion != u'X')
        return ToText(integer);
    // A negative number that fits 32 bits is written as 32 bits: -1 gives ffffffff, not sixteen
    // digits.
    const quint64 bits =
        integer < 0 && integer >= INT32_MIN ? static_cast<quint32>(integer) : static_cast<quint64>(integer);
    const CString hex = QString::number(bits, 16).toStdU16String();
    return conversion == u'X' ? ToUpper(hex) : hex;
}

CString FormatList(CStringView format, std::initializer_list<FormatArgument> arguments)
{
    CString result;
    const FormatArgument* next = arguments.begin();
    for (size_t at = 0; (at = format.find(u'%')) != CStringView::npos;) {
        result += format.substr(0, at);
        format.remove_prefix(at + 1);
        const Placeholder placeholder = TakePlaceholder(format);
        // A per cent sign at the very end of the format counts as a literal one. Placeholders
        // beyond the last argument add nothing, not even their width.
        if (placeholder.conversion == u'%' || placeholder.conversion == 0)
            result += u'%';
        else if (next != arguments.end())
            result += Padded(next++->Text(placeholder.conversion, placeholder.precision), placeholder);
    }
    result += format;
    return result;
}
