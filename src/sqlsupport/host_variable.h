// Plain C++ variables as the source of a parameter or the target of a column.
#pragma once

#include "platform/sqldata/data.h"

#include <span>

using qor_date = DBDATE;
using qor_time = DBTIME;
using qor_timestamp = DBTIMESTAMP;

// Intervals, by leading and trailing field. All fields of a negative interval are negative or zero.
// clang-format off
struct qor_year { int year; };
struct qor_yeartomonth { int year; int month; };
struct qor_month { int month; };
struct qor_day { int day; };
struct qor_daytohour { int day; int hour; };
struct qor_daytominute { int day; int hour; int minute; };
struct qor_daytosecond { int day; int hour; int minute; double second; };
struct qor_hour { int hour; };
struct qor_hourtominute { int hour; int minute; };
struct qor_hourtosecond { int hour; int minute; double second; };
struct qor_minute { int minute; };
struct qor_minutetosecond { int minute; double second; };
struct qor_second { double second; };
// clang-format on

// Where the variable is; the index of the alternative is the host type code. Narrow text is UTF-8.
// A text ends at its first zero or at the end of its span.
using QorHostType =
    std::variant<std::monostate, std::int16_t*, std::int32_t*, float*, double*, std::span<char>, std::span<char16_t>,
                 std::span<std::uint8_t>, qor_date*, qor_time*, qor_timestamp*, qor_year*, qor_yeartomonth*, qor_month*,
                 qor_day*, qor_daytohour*, qor_daytominute*, qor_daytosecond*, qor_hour*, qor_hourtominute*,
                 qor_hourtosecond*, qor_minute*, qor_minutetosecond*, qor_second*>;

inline constexpr std::int16_t kQorNullIndicator = -1;

// Owns nothing: the variable and its indicator must outlive the binding that they are given to.
struct QorHostVariable {
    QorHostType address;
    // Optional. kQorNullIndicator for null; after a copy, a text's capacity, the number of bytes, or else 0.
    std::int16_t* indicator = nullptr;
};

// An empty holder for the values of such a variable.
std::unique_ptr<CQorData> QorMakeHostValue(const QorHostVariable& host);

// Each is false, and leaves its target alone, when the value does not fit there.
bool QorHostToValue(CQorData& value, const QorHostVariable& host);
bool QorValueToHost(const CQorData& value, const QorHostVariable& host);
