/*
 * Tests the typed holders that store SQL data, the plain values inside them, and the identifiers,
 * rows and temporary tables that work with them. Texts go in through storeValue or QorConvert and
 * come back as shown text, as SQL literals or as values to compare. The rules that recur are that
 * text which does not fit is refused rather than rounded, that a refusal changes nothing, and that
 * equality goes by value and not by spelling. Most tests walk through a table of cases, so a new
 * case is usually just a new line.
 */
#include "platform/sqldata/interval.h"
#include "platform/sqldata/temp_table.h"

#include <bit>
#include <cmath>
#include <gtest/gtest.h>
#include <random>

namespace {

// One text to store, with the results expected from the holder. The holder is new and null at
// first, which the check of refused texts relies on.
struct StoreCase {
    std::shared_ptr<CQorData> holder;
    CString typed;
    std::string shown = {}; // empty when the text must be refused
    // For numbers the literal is the shown text, hence the default. It reads `shown`, which must
    // therefore stay declared before it.
    std::string literal = shown;
};

// Returns the base type, so that holders of different types fit into one table.
template <class T, class... Arguments>
std::shared_ptr<CQorData> New(Arguments... arguments)
{
    return std::make_shared<T>(arguments...);
}

// Pairs values at a limit with values just past it. SMALLINT takes -32768 but not 32768, and
// BIGINT refuses 2^63. NUMERIC(10, 2) leaves eight digits before the point, so 123456789 is too
// long; 8.900 passes because its third decimal is zero, while 1.005 would have to be rounded.
std::vector<StoreCase> StoreCases()
{
    // Some texts aim at shortcuts. U+0131 ends in the byte 0x31, the digit 1, so cutting it to a
    // byte would make it a number. 9007199254740993 would change on a way through double. The tree
    // sign takes two UTF-16 units but counts as one character, so it fits CHAR(2) together with
    // "a". A variant takes 7 as a number but 007 as text, since a number would lose the zeros.
    return {
        {New<CQorSmallInt>(), u" -32768 ", "-32768"},
        {New<CQorSmallInt>(), u"32768"},
        {New<CQorInt>(), u"+12.0", "12"},
        {New<CQorInt>(), u"12.5"},
        {New<CQorInt>(), u"12abc"},
        {New<CQorInt>(), u""},
        {New<CQorInt>(), u"\u0131"},
        {New<CQorBigInt>(), u"9007199254740993", "9007199254740993"},
        {New<CQorBigInt>(), u"9223372036854775808"},
        {New<CQorBoolean>(), u"True", "1", "TRUE"},
        {New<CQorBoolean>(), u"0", "0", "FALSE"},
        {New<CQorBoolean>(), u"2"},
        {New<CQorNumeric>(10, 2), u"12345678.91", "12345678.91"},
        {New<CQorNumeric>(10, 2), u"-00.50", "-0.50"},
        {New<CQorNumeric>(10, 2), u"-0.0", "0.0"},
        {New<CQorNumeric>(10, 2), u"8.900", "8.900"},
        {New<CQorNumeric>(10, 2), u"123456789"},
        {New<CQorNumeric>(10, 2), u"1.005"},
        {New<CQorNumeric>(), u"1.25e-3", "0.00125"},
        {New<CQorNumeric>(), u"12345678901234567890123e2", "1234567890123456789012300"},
        {New<CQorNumeric>(), u"1e999999999"},
        {New<CQorNumeric>(), u"."},
        {New<CQorDouble>(), u"100000", "100000"},
        {New<CQorDouble>(), u"0.1", "0.1"},
        {New<CQorDouble>(), u"1.5E300", "1.5e+300"},
        {New<CQorDouble>(), u"1e400"},
        {New<CQorDouble>(), u"nan"},
        {New<CQorChar>(9), u"O'Brien; ", "O'Brien; ", "'O''Brien; '"},
        {New<CQorChar>(2), u"\U0001F333a", "\U0001F333a", "'\U0001F333a'"},
        {New<CQorChar>(2), u"abc"},
        {New<CQorVariant>(), u"7", "7"},
        {New<CQorVariant>(), u"007", "007", "'007'"},
        {New<CQorBinary>(2), u"00ff", "00FF", "X'00FF'"},
        {New<CQorBinary>(1), u"00ff"},
        {New<CQorBinary>(2), u"0g"},
        {New<CQorDate>(), u"2024-2-29", "2024-02-29", "DATE '2024-02-29'"},
        {New<CQorDate>(), u"2023-02-29"},
        {New<CQorDate>(), u"2024-02-29 10:00"},
        {New<CQorTime>(), u"7:05", "07:05", "TIME '07:05'"},
        {New<CQorTime>(), u"24:00:00"},
        {New<CQorTimeStamp>(), u"2024-01-02T03:04:05.12", "2024-01-02T03:04:05.12",
         "TIMESTAMP '2024-01-02T03:04:05.12'"},
        {New<CQorTimeStamp>(), u"1996-07-04 00:00:00.000", "1996-07-04 00:00:00.000",
         "TIMESTAMP '1996-07-04 00:00:00.000'"},
        {New<CQorYM>(), u"-2-06", "-2-6", "INTERVAL '-2-6' YEAR TO MONTH"},
        {New<CQorYM>(), u"2-12"},
        {New<CQorDT>(), u"3 4:05", "3 04:05:00", "INTERVAL '3 04:05:00' DAY TO SECOND"},
    };
}

} // namespace

TEST(Data, StoresTextThatFitsAndRefusesTheRest)
{
    for (const auto& [holder, typed, shown, literal] : StoreCases()) {
        // Names the type and the text in each failure, as the checks below are the same for all
        // cases.
        SCOPED_TRACE(ToUtf8(holder->SQLType() + u" " + typed));
        ASSERT_EQ(holder->storeValue(typed), !shown.empty());
        EXPECT_EQ(ToUtf8(holder->Text()), shown);
        // After a refusal the new holder is still null, so its literal is NULL and its text empty.
        EXPECT_EQ(ToUtf8(holder->SQLLiteral()), shown.empty() ? "NULL" : literal);
        if (shown.empty())
            continue;
        // Character types are left out because `shown` counts UTF-8 bytes: the tree sign with "a"
        // has five bytes but only two characters.
        EXPECT_LE(static_cast<int>(holder->is_character() ? 0 : shown.size()), holder->ReturnLength());
        // Column information and text must be enough to build the value again, so a second holder
        // made from them has to end up equal.
        const auto again = CQorData::Make(holder->MapQorToColumnInfo());
        EXPECT_TRUE(again->storeValue(holder->Text()) && again->Value() == holder->Value());
    }
}

TEST(Data, ARefusedValueLeavesTheOldOne)
{
    CQorInt number;
    number.storeValue(7);
    // The old value must survive: a holder that cleared itself before reading the text would be
    // null here.
    EXPECT_FALSE(number.storeValue(u"seven"));
    EXPECT_EQ(number.Text(), u"7");
}

TEST(Data, CuttingNeverSplitsACharacter)
{
    CQorChar text(2);
    // Two characters fit, and the second is a surrogate pair. Cutting after two UTF-16 units would
    // leave half of it. The result is false because the "b" was lost, though the rest is stored.
    EXPECT_FALSE(text.storeCut(u"a\U0001F333b"));
    EXPECT_EQ(text.Text(), u"a\U0001F333");
}

TEST(Data, ReadsTheFieldsOfItsValueWithoutRounding)
{
    CQorBigInt big;
    CQorNumeric money(10, 2);
    ASSERT_TRUE(big.storeValue(u"9007199254740993") && money.storeValue(u"12345678.91"));
    // 2^53 + 1 is the first whole number that a double cannot hold, so this fails if the value
    // passes through one.
    EXPECT_EQ(big.intValue(), 9007199254740993);
    // A value with a fraction has no integer value; it is not cut to 12345678.
    EXPECT_EQ(money.intValue(), std::nullopt);
    EXPECT_EQ(money.realValue(), 12345678.91);
    EXPECT_EQ(CQorInt().intValue(), std::nullopt);

    CQorTimeStamp stamp;
    CQorTime time;
    ASSERT_TRUE(stamp.storeValue(u"2024-02-29 07:05:01.25") && time.storeValue(u"23:59"));
    EXPECT_EQ(std::tuple(stamp.Year(), stamp.Month(), stamp.Day(), stamp.Hour(), stamp.Minute(), stamp.Second()),
              std::tuple(2024, 2, 29, 7, 5, 1.25));
    // A field that the type does not have is nullopt, not 0, so a time cannot be taken for one in
    // the year 0.
    EXPECT_EQ(std::tuple(time.Year(), time.Hour()), std::tuple(std::nullopt, 23));

    const CQorYM months;
    const CQorDT span;
    const CQorChar text;
    EXPECT_TRUE(months.is_interval() && months.is_yminterval() && !months.is_dtinterval());
    EXPECT_TRUE(span.is_dtinterval() && !span.is_yminterval() && span.Qualifier() == u"DAY TO SECOND");
    EXPECT_FALSE(text.is_interval() || text.is_yminterval());
    // Callers tell exact from approximate numbers by base class. The temporary holder lives until
    // the end of the whole expression, long enough for the cast.
    EXPECT_TRUE(dynamic_cast<const CQorExactNum*>(&big) && dynamic_cast<const CQorApproxNum*>(New<CQorDouble>().get()));
}

TEST(Data, ComparesValuesNotTheirTexts)
{
    CQorNumeric decimal(5, 2);
    CQorDouble real;
    CQorChar text;
    CQorInt null;
    decimal.storeValue(u"12.50");
    real.storeValue(12.5);
    text.storeValue(u"12.5");
    EXPECT_TRUE(decimal.isEqualTo(real) && real.isEqualTo(decimal));
    // A text and a number have no order, even if the text reads "12.5": they are neither equal nor
    // greater either way.
    EXPECT_FALSE(text.isEqualTo(real) || text.isGreaterThan(real) || real.isGreaterThan(text));
    real.storeValue(12.49);
    EXPECT_TRUE(decimal.isGreaterThan(real) && !real.isGreaterThan(decimal) && !decimal.isEqualTo(real));
    // As in SQL, null is not equal to anything, itself included.
    EXPECT_FALSE(null.isEqualTo(null) || null.isGreaterThan(real) || real.isGreaterThan(null));
}

TEST(Value, EveryDoubleComesBackFromItsText)
{
    // The fixed seed gives the same numbers in each run, so a failure can be repeated.
    std::mt19937_64 random(1);
    for (int i = 0; i < 2000; ++i) {
        // Even rounds take any bit pattern, which brings in extreme exponents; odd rounds take
        // everyday amounts from 0 to 999.99.
        const double number =
            i % 2 == 0 ? std::bit_cast<double>(random()) : static_cast<double>(random() % 100000) / 100;
        // NaN is not equal to itself, so it could not pass the comparison.
        if (!std::isnan(number)) {
            ASSERT_EQ(QorConvert(QorValueText(number), DBTYPE_R8), QorValue(number)) << number;
        }
    }
}

TEST(Value, DecimalsAndTimesShowAsTheyWereWritten)
{
    // As written, and in the form that every equal value shares.
    const std::tuple<CString, DBTYPE, CString> cases[] = {
        {u"10.00", DBTYPE_NUMERIC, u"10"},
        {u"5.90", DBTYPE_NUMERIC, u"5.9"},
        {u"-0.50", DBTYPE_NUMERIC, u"-0.5"},
        {u"1996-07-04 00:00:00.000", DBTYPE_DBTIMESTAMP, u"1996-07-04 00:00:00"},
        {u"1996-07-04 12:00:00.5", DBTYPE_DBTIMESTAMP, u"1996-07-04 12:00:00.500"},
        {u"1996-07-04T12:00:00", DBTYPE_DBTIMESTAMP, u"1996-07-04 12:00:00"},
        {u"1996-07-04", DBTYPE_DBTIMESTAMP, u"1996-07-04 00:00:00"},
        {u"1996-07-04 12:00", DBTYPE_DBTIMESTAMP, u"1996-07-04 12:00:00"},
        {u"12:00:00.000000", DBTYPE_DBTIME, u"12:00:00"},
    };
    for (const auto& [text, type, shortest] : cases) {
        SCOPED_TRACE(ToUtf8(text));
        const auto value = QorConvert(text, type);
        const auto same = QorConvert(shortest, type);
        ASSERT_TRUE(value && same);
        // The value remembers how it was written: 10.00 keeps its zeros, and a timestamp given as
        // a day alone is shown as one.
        EXPECT_EQ(QorValueText(*value), text);
        EXPECT_EQ(QorShortestText(*value), shortest);
        EXPECT_EQ(QorShortestText(*same), shortest);
        EXPECT_EQ(*value, *same);
        EXPECT_EQ(QorCompare(*value, *same), std::partial_ordering::equivalent);
        // Equal values must share a hash, or a hashed lookup would treat 5.90 and 5.9 as
        // different.
        EXPECT_EQ(QorHash(*value), QorHash(*same));
    }
    // The fraction counts billionths of a second, so 500000000 is half a second.
    EXPECT_EQ(QorValueText(DBTIME{1, 2, 3, 500000000}), u"01:02:03.500");
    EXPECT_EQ(QorValueText(DBTIME{1, 2, 3, 123456789, 3}), u"01:02:03.123456789");
    EXPECT_EQ(QorConvert(u"1996-07-04", DBTYPE_DBDATE), QorValue(DBDATE{1996, 7, 4}));
}

TEST(Value, NumbersCompareExactlyAcrossKinds)
{
    const auto decimal = [](std::string_view text) { return QorValue(*QorDecimal::Parse(text)); };
    // Each group holds equal values of different kinds, and the groups ascend. 9007199254740993
    // stands alone above 9007199254740992.0; turning it into a double would make the two equal.
    // The double 0.1 counts as equal to the decimal 0.10, although its binary value is slightly
    // off.
    const std::vector<std::vector<QorValue>> ascending = {
        {decimal("-10"), -10.0},
        {decimal("-9.5"), -9.5},
        {0, -0.0, decimal("0.00")},
        {0.1, decimal("0.10")},
        {9007199254740992, 9007199254740992.0},
        {9007199254740993},
        {1e300, decimal("1e300")},
        {std::numeric_limits<double>::infinity()},
    };
    for (std::size_t i = 0; i < ascending.size(); ++i) {
        // Taking the front of one group and the back of the other sets different kinds against
        // each other, and the group numbers give the expected order.
        for (std::size_t j = 0; j < ascending.size(); ++j)
            EXPECT_EQ(QorCompare(ascending[i].front(), ascending[j].back()), i <=> j) << i << ' ' << j;
        EXPECT_EQ(QorHash(ascending[i].front()), QorHash(ascending[i].back())) << i;
    }
    EXPECT_EQ(QorCompare(1, u"1"), std::partial_ordering::unordered);
}

TEST(Ident, IsDelimitedWhenItMustBe)
{
    // Only lower-case ASCII names that are no keywords and do not start with a digit go without
    // quotes here. A quote inside a name is doubled, so it cannot end the name early.
    const std::pair<CString, CString> cases[] = {
        {u"tree_2", u"tree_2"}, {u"order", u"\"order\""}, {u"Name", u"\"Name\""},       {u"2nd", u"\"2nd\""},
        {u"a.b", u"\"a.b\""},   {u"größe", u"\"größe\""}, {u"a\"; b", u"\"a\"\"; b\""}, {u"", u"\"\""},
    };
    for (const auto& [name, sql] : cases)
        EXPECT_EQ(CQorIdent(name).ToString(), sql);
}

TEST(Row, PrefersTheExactNameAndCopiesDeeply)
{
    // The names differ only in case. "Name" finds its exact match though NAME comes first, "name"
    // has no exact match and takes the first that fits without regard to case, and a mere
    // beginning such as "nam" finds nothing.
    CQorRow row(std::vector<DBCOLUMNINFO>{{.name = u"NAME"}, {.name = u"Name"}});
    EXPECT_EQ(row.findCol(CQorIdent(u"Name")), 1);
    EXPECT_EQ(row.findCol(CQorIdent(u"name")), 0);
    EXPECT_EQ(row.findCol(CQorIdent(u"nam")), -1);

    CQorRow copy = row;
    // If the copy shared its data with the original, this value would show up in `row`.
    copy[0].getData()->storeValue(u"x");
    EXPECT_TRUE(row[0].getData()->isNull());
}

TEST(TempTable, DistinctGoesByValueNotByText)
{
    // The table has a numeric column but is fed from a text row, so Insert must convert: "5" and
    // "5.0" become equal numbers, and "five" is refused and adds no row.
    CQorTempTable table(CQorRow(std::vector<DBCOLUMNINFO>{{.wType = DBTYPE_NUMERIC}}));
    CQorRow typed(std::vector<DBCOLUMNINFO>{{.wType = DBTYPE_WSTR}});
    for (const QorValue& value : std::vector<QorValue>{u"5", {}, u"5.0", u"9", {}, u"five"}) {
        typed[0].getData()->storeValue(value);
        EXPECT_EQ(table.Insert(typed), value != QorValue(u"five"));
    }

    auto distinct = table.Distinct();
    CString all;
    // First and Next both tell whether there is a current row, so an empty table would skip the
    // loop.
    for (bool more = distinct.First(); more; more = distinct.Next())
        all += distinct.Current()[0].getData()->SQLLiteral() + u' ';
    // 5.0 falls together with 5 and the two nulls count as one; each value stands where it first
    // appeared.
    EXPECT_EQ(all, u"5 NULL 9 ");
}
