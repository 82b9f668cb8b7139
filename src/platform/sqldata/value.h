// A single SQL value, and the one place where values become text and text becomes values.
#pragma once

#include "platform/base/text.h"
#include "platform/sqldata/db_types.h"

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <variant>
#include <vector>

struct DBDATE {
    int year = 1;
    int month = 1;
    int day = 1;
    auto operator<=>(const DBDATE&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

struct DBTIME {
    // For fractionDigits: as many as the fraction needs, in whole milliseconds or microseconds.
    static constexpr int kShortestFraction = -1;

    int hour = 0;
    int minute = 0;
    int second = 0;
    int fraction = 0; // nanoseconds
    // How its text was written, so that a time read from text is written so again. Times that differ only in these
    // are equal. The last two are a timestamp's, kept here where they take no room.
    std::int8_t fractionDigits = kShortestFraction; // decimals of the second
    bool minutesOnly : 1 = false;                   // the text ended with the minutes
    bool afterT : 1 = false;                        // the date and the time were joined by a 'T', not a blank
    bool dateOnly : 1 = false;                      // no time was written, which is midnight

    bool operator==(const DBTIME& other) const { return Instant() == other.Instant(); }
    std::strong_ordering operator<=>(const DBTIME& other) const { return Instant() <=> other.Instant(); }

private:
    std::tuple<int, int, int, int> Instant() const { return {hour, minute, second, fraction}; }
};

struct DBTIMESTAMP {
    DBDATE date;
    DBTIME time;
    auto operator<=>(const DBTIMESTAMP&) const = default; // NOLINT(modernize-use-nullptr): a false alarm
};

// An exact decimal number of any length. It keeps the decimals it was written with, as a database prints a number of
// a fixed scale: 12.50 shows as "12.50", and equals 12.5.
class QorDecimal {
public:
    // Reads [sign] digits [. digits] [e [sign] digits]; nothing for any other text.
    static std::optional<QorDecimal> Parse(std::string_view text);

    // As it was written, without needless leading zeros: "12.50".
    const std::string& Text() const { return m_text; }
    // The shortest text of the number, which equal numbers share: "12.5". Valid while the number is.
    std::string_view Digits() const;
    int IntegerDigits() const;  // 0 for a number between -1 and 1
    int FractionDigits() const; // of Digits

    bool operator==(const QorDecimal& other) const { return Digits() == other.Digits(); }
    std::weak_ordering operator<=>(const QorDecimal& other) const;

private:
    std::string m_text = "0"; // Digits, and then the zeros of the decimals that it was written with
};

// An approximate number, with the text that its database prints it as, where it came from one: sqlite3 prints a whole
// 0 as "0.0" and 0.1 + 0.2 as "0.3", MariaDB 1e300 as "1e300". That text is what grids, labels and exports show;
// SQL, keys and writing take the number itself, and equal numbers are equal whatever their texts.
struct QorReal {
    double number = 0;
    CString shown; // empty for the shortest text that reads back as the number

    QorReal() = default;
    QorReal(double value) : number(value) {} // NOLINT(google-explicit-constructor): a double is a value too
    QorReal(double value, CString text) : number(value), shown(std::move(text)) {}

    bool operator==(const QorReal& other) const { return number == other.number; }
    std::partial_ordering operator<=>(const QorReal& other) const { return number <=> other.number; }
};

using QorBytes = std::vector<std::uint8_t>;

// std::monostate is SQL's NULL.
using QorValue =
    std::variant<std::monostate, std::int64_t, QorReal, QorDecimal, CString, QorBytes, DBDATE, DBTIME, DBTIMESTAMP>;

inline bool QorIsNull(const QorValue& value)
{
    return std::holds_alternative<std::monostate>(value);
}

// The text shown in grids, keys and labels: empty for NULL, ISO 8601 for dates and times, hexadecimal
// for bytes, exact digits for numbers, with the decimals that a decimal number or a time was read with, and an
// approximate number as its database prints it. QorConvert reads it back to the same value, but for an approximate
// number that its database prints with fewer digits than it holds.
CString QorValueText(const QorValue& value);

// The text that all values equal to this one share: a decimal number or a time with as few decimals as it needs, a
// timestamp in its usual form, and an approximate number in the fewest digits that read back as it.
CString QorShortestText(const QorValue& value);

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
