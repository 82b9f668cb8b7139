/*
 * Checks how values pass from one host variable to another through a value object, and which
 * conversions are refused. Numbers, text, nulls and intervals are covered.
 */
#include "sqlsupport/host_variable.h"

#include <array>
#include <gtest/gtest.h>

namespace {

// The source decides the type of the value in between. When reading it fails, the target is not
// touched.
bool Copy(const QorHostVariable& from, const QorHostVariable& to)
{
    const auto pValue = QorMakeHostValue(from);
    return QorHostToValue(*pValue, from) && QorValueToHost(*pValue, to);
}

} // namespace

TEST(HostVariable, ConvertsOrRefuses)
{
    float real = 1.5F;
    std::int32_t large = 70000;
    std::int16_t small = 9;
    std::array<char, 4> text{'?', '?', '?', '?'};
    std::int16_t indicator = 0;

    // The three characters of 1.5 and the terminator just fill the array. 70000 would need six
    // places, and it also exceeds the 32767 that a 16-bit integer holds, so both later copies are
    // refused.
    EXPECT_TRUE(Copy({&real}, {std::span<char>(text), &indicator}));
    EXPECT_STREQ(text.data(), "1.5");
    EXPECT_EQ(indicator, 4);
    EXPECT_FALSE(Copy({&large}, {std::span<char>(text)}));
    EXPECT_FALSE(Copy({&large}, {&small}));
    EXPECT_EQ(small, 9);

    std::int16_t null = kQorNullIndicator;
    EXPECT_TRUE(Copy({&large, &null}, {&small, &indicator}));
    EXPECT_EQ(indicator, kQorNullIndicator);
}

TEST(HostVariable, RegroupsTheFieldsOfAnInterval)
{
    qor_hourtosecond span{-26, -3, -4.5};
    qor_daytosecond days{};
    // 26 hours become 1 day and 2 hours, and each field carries the minus sign.
    ASSERT_TRUE(Copy({&span}, {&days}));
    EXPECT_EQ(std::tuple(days.day, days.hour, days.minute, days.second), std::tuple(-1, -2, -3, -4.5));

    qor_month months{30};
    qor_yeartomonth years{};
    // 30 months are 2 years and 6 months. They cannot become days, since months differ in length.
    ASSERT_TRUE(Copy({&months}, {&years}));
    EXPECT_EQ(std::pair(years.year, years.month), std::pair(2, 6));
    EXPECT_FALSE(Copy({&months}, {&days}));
}
