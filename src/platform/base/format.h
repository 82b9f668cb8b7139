// Type-safe filling of printf-style formats.
#pragma once

#include "platform/base/text.h"

#include <concepts>
#include <initializer_list>
#include <type_traits>
#include <variant>

// One value for a format: an integer, an enumerator, a real number, or a text (UTF-16 or UTF-8).
class FormatArgument {
public:
    template <class T>
    FormatArgument(const T& value) : m_value(Convert(value))
    {
    }

    // The value's own type decides how it is written; `conversion` only chooses among that type's forms.
    CString Text(char16_t conversion, std::optional<int> precision) const;

private:
    using Value = std::variant<std::int64_t, double, CString>;

    template <class T>
    static Value Convert(const T& value)
    {
        if constexpr (std::same_as<T, char16_t>)
            return CString(1, value);
        else if constexpr (std::integral<T> || std::is_enum_v<T>)
            return static_cast<std::int64_t>(value);
        else if constexpr (std::floating_point<T>)
            return static_cast<double>(value);
        else if constexpr (std::convertible_to<const T&, std::string_view>)
            return FromUtf8(value);
        else
            return CString(value);
    }

    Value m_value;
};

CString FormatList(CStringView format, std::initializer_list<FormatArgument> arguments);

// Fills %s, %c, %d, %i, %u, %x, %X, %e, %f and %g, with the flags '-' and '0', a width and a precision; %% is a per
// cent sign. A placeholder without an argument is left empty. Never pass data as the format.
template <class... Arguments>
CString Format(CStringView format, const Arguments&... arguments)
{
    return FormatList(format, {FormatArgument(arguments)...});
}
