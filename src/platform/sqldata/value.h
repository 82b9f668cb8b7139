// A single SQL value, and the one place where values become text and text becomes values.
#pragma once

#include "platform/base/text.h"
#include "platform/sqldata/db_types.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct DBDATE {
    int year = 1;
    int month = 1;
    int day = 1;
    auto operator<=>(const DBDATE&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

struct DBTIME {
    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0;                                // nanoseconds
    auto operator<=>(const DBTIME&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

struct DBTIMESTAMP {
    DBDATE date;
    DBTIME time;
    auto operator<=>(const DBTIMESTAMP&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

// An exact decimal number of any length. Equal numbers have equal text: 12.50 is "12.5".
class QorDecimal {
public:
    // Reads [sign] digits [. digits] [e [sign] digits]; nothing for any other text.
    static std::optional<QorDecimal> Parse(std::string_view text);

    const std::string& Text() const { return m_text; }
    int IntegerDigits() const; // 0 for a number between -1 and 1
    int FractionDigits() const;

    bool operator==(const QorDecimal&) const = default;
    std::strong_ordering operator<=>(const QorDecimal& other) const;

private:
    std::string m_text = "0";
};

using QorBytes = std::vector<std::uint8_t>;

// std::monostate is SQL's NULL.
using QorValue =
    std::variant<std::monostate, std::int64_t, double, QorDecimal, CString, QorBytes, DBDATE, DBTIME, DBTIMESTAMP>;

inline bool QorIsNull(const QorValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The text shown in grids, keys and labels: empty for NULL, ISO 8601 for dates and times, hexadecimal
// for bytes, the shortest exact digits for numbers. QorConvert reads it back to the same value.
CString QorValueText(const QorValue& value);

// The value as it is written in SQL: NULL, 12.5, 'O''Brien', X'00FF', DATE '2024-02-29'.
CString QorValueLiteral(const QorValue& value);

// The value as the given type, or nothing when it does not parse, is out of range, or would lose a
// part (1.5 as an integer, a time of day as a date). NULL converts to every type. Blanks around a
// number or date are ignored.
std::optional<QorValue> QorConvert(const QorValue& value, DBTYPE type);

// Numbers compare exactly with numbers of any kind, dates with timestamps, texts by code unit.
// Two NULLs are equivalent; NULL and a value, or values of unrelated kinds, are unordered.
std::partial_ordering QorCompare(const QorValue& left, const QorValue& right);

// Equal for values that QorCompare finds equivalent.
std::size_t QorHash(const QorValue& value);
