/*
 * Turns column descriptions into typed value holders and back, and guards what goes into a holder.
 * Make picks the class from a DBCOLUMNINFO, and each class's MapQorToColumnInfo gives the
 * description from which Length, Precision, Scale, ReturnLength and the default Fit are derived.
 * Storing runs through storeValue, which passes values that are not null to the class's Fit and
 * replaces m_value only on success; CQorChar::storeCut is the one path that writes m_value without
 * Fit. Reads convert a copy of m_value through GetAs, or pick fields out of a held date or time.
 */
#include "platform/sqldata/data.h"

#include <algorithm>
#include <cmath>

namespace {

// Decimal digits of the largest value of each integer type, such as 32767 for five. ReturnLength
// adds one for the sign.
constexpr int kSmallIntDigits = 5;
constexpr int kIntDigits = 10;
constexpr int kBigIntDigits = 19;
constexpr int kDoubleDigits = 17;

// The longest texts of the types whose size does not say.
constexpr int kBooleanText = 5;
constexpr int kDoubleText = 26;
// YYYY-MM-DD takes 10 characters. HH:MM:SS takes 8, and a point with nine fraction digits 10 more,
// which makes 18.
constexpr int kDateText = 10;
constexpr int kTimeText = 18;
// A value of NUMERIC(2,2) such as -0.12 has two digits that count towards the precision, plus a
// minus sign, a leading zero and a point: five characters.
constexpr int kSignZeroAndPoint = 3;

DBCOLUMNINFO Describe(DBTYPE type, int precision = 0, int scale = 0)
{
    DBCOLUMNINFO info;
    info.wType = type;
    info.bPrecision = precision;
    info.bScale = scale;
    return info;
}

DBCOLUMNINFO DescribeSized(DBTYPE type, std::size_t size, std::uint32_t flags = 0)
{
    DBCOLUMNINFO info = Describe(type);
    info.ulColumnSize = size;
    info.dwFlags = flags;
    return info;
}

// Make reads the flag the other way round, so a column without it comes back as varying.
std::uint32_t LengthFlags(bool varying)
{
    return varying ? 0U : DBCOLUMNFLAGS_ISFIXEDLENGTH;
}

CString Number(std::size_t number)
{
    return ToText(static_cast<std::int64_t>(number));
}

// How many code units the first `characters` characters take; a surrogate pair is one character.
std::size_t UnitsOfFirst(CStringView text, std::size_t characters)
{
    // A character takes at least one unit, so a text with no more units than the limit fits
    // without being scanned.
    if (text.size() <= characters)
        return text.size();
    std::size_t units = 0;
    for (; characters > 0 && units < text.size(); --characters) {
        // A high surrogate as the last unit counts alone, which keeps the result within the text.
        // With a limit of 2, a letter followed by a surrogate pair and another letter gives 1 + 2
        // = 3 units, so a cut there never splits the pair.
        const bool startsPair = text[units] >= 0xD800 && text[units] < 0xDC00 && units + 1 < text.size();
        units += startsPair ? 2 : 1;
    }
    return units;
}

// Stored must be the alternative that QorConvert yields for `type`, or std::get throws. The cast
// to a narrower Target relies on that conversion having already fitted the value to `type`. Target
// is written only after both checks pass.
template <class Stored, class Target>
bool GetAs(const QorValue& value, DBTYPE type, Target& target)
{
    const auto converted = QorConvert(value, type);
    if (!converted || QorIsNull(*converted))
        return false;
    target = static_cast<Target>(std::get<Stored>(*converted));
    return true;
}

template <class Part>
std::optional<int> FieldOf(const std::optional<Part>& part, int Part::*field)
{
    return part ? std::optional((*part).*field) : std::nullopt;
}

} // namespace

std::unique_ptr<CQorData> CQorData::Make(const DBCOLUMNINFO& info)
{
    // Tested before the switch, because a long column carries an ordinary type such as DBTYPE_WSTR
    // and would otherwise become a CQorChar.
    if (info.wType == DBTYPE_IUNKNOWN || (info.dwFlags & DBCOLUMNFLAGS_ISLONG) != 0) {
        const bool bytes = info.wType == DBTYPE_IUNKNOWN || info.wType == DBTYPE_BYTES;
        return std::make_unique<CQorBlob>(bytes ? CQorBlob::kBytes : CQorBlob::kWideText);
    }
    const bool varying = (info.dwFlags & DBCOLUMNFLAGS_ISFIXEDLENGTH) == 0;
    // A size of 0 means that no limit was given, not that nothing fits. Larger sizes are capped,
    // so that SQLType shows them as unbounded.
    const auto length = info.ulColumnSize == 0 ? kQorUnboundedLength : std::min(info.ulColumnSize, kQorUnboundedLength);
    switch (info.wType) {
    case DBTYPE_I2:
        return std::make_unique<CQorSmallInt>();
    case DBTYPE_BOOL:
        return std::make_unique<CQorBoolean>();
    case DBTYPE_I4:
        return std::make_unique<CQorInt>();
    case DBTYPE_I8:
        return std::make_unique<CQorBigInt>();
    case DBTYPE_R4:
        return std::make_unique<CQorDouble>(kQorReal);
    case DBTYPE_R8:
        return std::make_unique<CQorDouble>();
    case DBTYPE_DECIMAL:
        return std::make_unique<CQorNumeric>(info.bPrecision, info.bScale, kQorDecimal);
    case DBTYPE_NUMERIC:
        return std::make_unique<CQorNumeric>(info.bPrecision, info.bScale);
    case DBTYPE_BSTR:
    case DBTYPE_STR:
    case DBTYPE_WSTR:
    case DBTYPE_GUID:
        return std::make_unique<CQorChar>(length, varying);
    case DBTYPE_BYTES:
        return std::make_unique<CQorBinary>(length, varying);
    case DBTYPE_DBDATE:
        return std::make_unique<CQorDate>();
    case DBTYPE_DBTIME:
        return std::make_unique<CQorTime>();
    case DBTYPE_DBTIMESTAMP:
        return std::make_unique<CQorTimeStamp>();
    // Includes DBTYPE_VARIANT, the type that CQorVariant reports for itself, so an undeclared
    // column survives the round trip.
    default:
        return std::make_unique<CQorVariant>();
    }
}

int CQorData::Length() const
{
    return static_cast<int>(MapQorToColumnInfo().ulColumnSize);
}

int CQorData::Precision() const
{
    return MapQorToColumnInfo().bPrecision;
}

int CQorData::Scale() const
{
    return MapQorToColumnInfo().bScale;
}

// Integers need their digits and a sign: -32768 takes 5 + 1 = 6. NUMERIC(10,2) gives 10 + 3 = 13,
// while precision 0 sets no bound on the digits. A binary value takes two characters for each
// byte, and a timestamp is a date, one separator and a time: 10 + 1 + 18 = 29.
int CQorData::ReturnLength() const
{
    const auto info = MapQorToColumnInfo();
    switch (info.wType) {
    case DBTYPE_BOOL:
        return kBooleanText;
    case DBTYPE_I2:
    case DBTYPE_I4:
    case DBTYPE_I8:
        return info.bPrecision + 1;
    case DBTYPE_R4:
    case DBTYPE_R8:
        return kDoubleText;
    case DBTYPE_DECIMAL:
    case DBTYPE_NUMERIC:
        return info.bPrecision == 0 ? static_cast<int>(kQorUnboundedLength) : info.bPrecision + kSignZeroAndPoint;
    case DBTYPE_BYTES:
        return static_cast<int>(2 * info.ulColumnSize);
    case DBTYPE_DBDATE:
        return kDateText;
    case DBTYPE_DBTIME:
        return kTimeText;
    case DBTYPE_DBTIMESTAMP:
        return kDateText + 1 + kTimeText;
    default:
        return static_cast<int>(info.ulColumnSize);
    }
}

// Booleans and big integers count too, since they report kQorSmallInt and kQorInteger.
bool CQorData::is_exactnumeric() const
{
    const auto type = Type();
    return type == kQorNumeric || type == kQorDecimal || type == kQorInteger || type == kQorSmallInt;
}

bool CQorData::is_approxnumeric() const
{
    const auto type = Type();
    return type == kQorFloat || type == kQorReal || type == kQorDoublePrecision;
}

bool CQorData::is_character() const
{
    return Type() == kQorCharacter || Type() == kQorCharacterVarying;
}

bool CQorData::is_binary() const
{
    return Type() == kQorBit || Type() == kQorBitVarying;
}

// An unordered comparison makes both is_eq and is_gt false, so "not equal and not greater" does
// not prove that this value is less.
bool CQorData::isEqualTo(const CQorData& other) const
{
    return !isNull() && std::is_eq(QorCompare(m_value, other.m_value));
}

bool CQorData::isGreaterThan(const CQorData& other) const
{
    return !isNull() && std::is_gt(QorCompare(m_value, other.m_value));
}

bool CQorData::storeValue(const QorValue& value)
{
    // Null goes round Fit, whose overrides expect a real value; every type can therefore hold
    // null.
    auto fitted = QorIsNull(value) ? value : Fit(value);
    if (fitted)
        m_value = std::move(*fitted);
    // Still true after the move above, since moving out of an optional's value leaves the optional
    // engaged.
    return fitted.has_value();
}

bool CQorData::getValue(CString& text) const
{
    return GetAs<CString>(m_value, DBTYPE_WSTR, text);
}

bool CQorData::getValue(std::int16_t& number) const
{
    return GetAs<std::int64_t>(m_value, DBTYPE_I2, number);
}

bool CQorData::getValue(std::int32_t& number) const
{
    return GetAs<std::int64_t>(m_value, DBTYPE_I4, number);
}

bool CQorData::getValue(std::int64_t& number) const
{
    return GetAs<std::int64_t>(m_value, DBTYPE_I8, number);
}

// Reads through a local QorReal, because that is the form a converted double is held in, and
// copies the number out only on success.
bool CQorData::getValue(double& number) const
{
    QorReal real;
    if (!GetAs<QorReal>(m_value, DBTYPE_R8, real))
        return false;
    number = real.number;
    return true;
}

std::optional<QorValue> CQorData::Fit(const QorValue& value) const
{
    return QorConvert(value, MapQorToColumnInfo().wType);
}

std::optional<std::int64_t> CQorNum::intValue() const
{
    std::int64_t number = 0;
    return getValue(number) ? std::optional(number) : std::nullopt;
}

std::optional<double> CQorNum::realValue() const
{
    double number = 0;
    return getValue(number) ? std::optional(number) : std::nullopt;
}

DBCOLUMNINFO CQorSmallInt::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_I2, kSmallIntDigits);
}

DBCOLUMNINFO CQorBoolean::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_BOOL, 1);
}

CString CQorBoolean::SQLLiteral() const
{
    // Must come first: a null holds no integer, and std::get below would throw.
    if (isNull())
        return CQorData::SQLLiteral();
    return std::get<std::int64_t>(m_value) != 0 ? u"TRUE" : u"FALSE";
}

DBCOLUMNINFO CQorInt::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_I4, kIntDigits);
}

DBCOLUMNINFO CQorBigInt::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_I8, kBigIntDigits);
}

DBCOLUMNINFO CQorNumeric::MapQorToColumnInfo() const
{
    return Describe(m_type == kQorDecimal ? DBTYPE_DECIMAL : DBTYPE_NUMERIC, m_precision, m_scale);
}

CString CQorNumeric::SQLType() const
{
    CString name = m_type == kQorDecimal ? u"DECIMAL" : u"NUMERIC";
    if (m_precision == 0)
        return name;
    return name + u'(' + Number(m_precision) + u',' + Number(m_scale) + u')';
}

std::optional<QorValue> CQorNumeric::Fit(const QorValue& value) const
{
    auto converted = QorConvert(value, DBTYPE_NUMERIC);
    if (converted && m_precision != 0) {
        const auto& number = std::get<QorDecimal>(*converted);
        if (number.FractionDigits() > m_scale || number.IntegerDigits() > m_precision - m_scale)
            return {};
    }
    return converted;
}

DBCOLUMNINFO CQorDouble::MapQorToColumnInfo() const
{
    return Describe(m_type == kQorReal ? DBTYPE_R4 : DBTYPE_R8, kDoubleDigits);
}

CString CQorDouble::SQLType() const
{
    return m_type == kQorReal ? u"REAL" : u"DOUBLE PRECISION";
}

// Unlike storeValue, this changes the holder even when it answers false: the shortened text is
// then already stored. Text is cut by characters through UnitsOfFirst; the display text of other
// values is measured in code units.
bool CQorChar::storeCut(const QorValue& value)
{
    if (const auto* text = std::get_if<CString>(&value)) {
        const auto units = UnitsOfFirst(*text, m_length);
        // Assigning in place keeps the buffer from one fetched row to the next.
        auto* held = std::get_if<CString>(&m_value);
        (held ? *held : m_value.emplace<CString>()).assign(*text, 0, units);
        return units == text->size();
    }
    if (QorIsNull(value)) {
        setNull();
        return true;
    }
    auto& text = m_value.emplace<CString>(QorValueText(value));
    const bool fits = text.size() <= m_length;
    if (!fits)
        text.resize(m_length);
    return fits;
}

DBCOLUMNINFO CQorChar::MapQorToColumnInfo() const
{
    return DescribeSized(DBTYPE_WSTR, m_length, LengthFlags(m_varying));
}

CString CQorChar::SQLType() const
{
    if (m_length >= kQorUnboundedLength)
        return u"TEXT";
    return (m_varying ? u"VARCHAR(" : u"CHAR(") + Number(m_length) + u')';
}

// Counts characters as storeCut does for text, but refuses a text that is too long instead of
// cutting it.
std::optional<QorValue> CQorChar::Fit(const QorValue& value) const
{
    CString text = QorValueText(value);
    if (UnitsOfFirst(text, m_length) < text.size())
        return {};
    return text;
}

DBCOLUMNINFO CQorVariant::MapQorToColumnInfo() const
{
    return DescribeSized(DBTYPE_VARIANT, kQorUnboundedLength);
}

// A text becomes a number only if the number's display text gives back the same characters. "42"
// is stored as an integer, but "042" would come back as "42" and so stays text. Integers are tried
// before doubles, so whole numbers within 64 bits are held exactly. Values that are not text pass
// unchanged.
std::optional<QorValue> CQorVariant::Fit(const QorValue& value) const
{
    if (const auto* text = std::get_if<CString>(&value)) {
        for (const DBTYPE type : {DBTYPE_I8, DBTYPE_R8}) {
            auto number = QorConvert(value, type);
            if (number && QorValueText(*number) == *text)
                return number;
        }
    }
    return value;
}

DBCOLUMNINFO CQorBinary::MapQorToColumnInfo() const
{
    return DescribeSized(DBTYPE_BYTES, m_length, LengthFlags(m_varying));
}

CString CQorBinary::SQLType() const
{
    if (m_length >= kQorUnboundedLength)
        return u"BLOB";
    return (m_varying ? u"VARBINARY(" : u"BINARY(") + Number(m_length) + u')';
}

std::optional<QorValue> CQorBinary::Fit(const QorValue& value) const
{
    auto converted = QorConvert(value, DBTYPE_BYTES);
    if (converted && std::get<QorBytes>(*converted).size() > m_length)
        return {};
    return converted;
}

// The long flag is what leads Make back to a CQorBlob; without it the same types would give a
// CQorBinary or CQorChar.
DBCOLUMNINFO CQorBlob::MapQorToColumnInfo() const
{
    return DescribeSized(m_format == kBytes ? DBTYPE_BYTES : DBTYPE_WSTR, kQorUnboundedLength, DBCOLUMNFLAGS_ISLONG);
}

std::optional<QorValue> CQorBlob::Fit(const QorValue& value) const
{
    return std::holds_alternative<QorBytes>(value) ? value : QorValueText(value);
}

// Long text gets the blob placeholder as well, since Type is kQorBlob for both formats.
std::optional<CString> QorBinaryPlaceholder(const CQorData& type)
{
    if (type.is_binary())
        return u"<Binary>";
    if (type.Type() == kQorBlob)
        return u"<Binary Blob Data>";
    return std::nullopt;
}

// Goes by the alternative held, not by the class, so one helper serves dates and timestamps. A
// null or a plain time matches neither and gives nothing.
std::optional<DBDATE> CQorDatetime::DatePart() const
{
    if (const auto* pDate = std::get_if<DBDATE>(&m_value))
        return *pDate;
    if (const auto* pStamp = std::get_if<DBTIMESTAMP>(&m_value))
        return pStamp->date;
    return std::nullopt;
}

std::optional<DBTIME> CQorDatetime::TimePart() const
{
    if (const auto* pTime = std::get_if<DBTIME>(&m_value))
        return *pTime;
    if (const auto* pStamp = std::get_if<DBTIMESTAMP>(&m_value))
        return pStamp->time;
    return std::nullopt;
}

std::optional<int> CQorDatetime::Year() const
{
    return FieldOf(DatePart(), &DBDATE::year);
}

std::optional<int> CQorDatetime::Month() const
{
    return FieldOf(DatePart(), &DBDATE::month);
}

std::optional<int> CQorDatetime::Day() const
{
    return FieldOf(DatePart(), &DBDATE::day);
}

std::optional<int> CQorDatetime::Hour() const
{
    return FieldOf(TimePart(), &DBTIME::hour);
}

std::optional<int> CQorDatetime::Minute() const
{
    return FieldOf(TimePart(), &DBTIME::minute);
}

std::optional<double> CQorDatetime::Second() const
{
    constexpr double kNanoseconds = 1e9;
    const auto time = TimePart();
    // The fraction counts nanoseconds: 5 seconds with a fraction of 250000000 give 5.25.
    return time ? std::optional(time->second + time->fraction / kNanoseconds) : std::nullopt;
}

DBCOLUMNINFO CQorDate::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_DBDATE);
}

DBCOLUMNINFO CQorTime::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_DBTIME);
}

bool CQorTimeStamp::set(int year, int month, int day, int hour, int minute, double second)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused before it
    // reaches llround.
    if (!(second >= 0 && second < 60))
        return false;
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    // Rounding the whole amount before splitting it lets a carry reach the seconds: 1.9999999999
    // becomes 2000000000 nanoseconds, so 2 seconds and fraction 0, not 1 second with a fraction
    // out of range.
    const std::int64_t total = std::llround(second * kNanoseconds);
    const DBTIME time{hour, minute, static_cast<int>(total / kNanoseconds), static_cast<int>(total % kNanoseconds)};
    return storeValue(DBTIMESTAMP{{year, month, day}, time});
}

DBCOLUMNINFO CQorTimeStamp::MapQorToColumnInfo() const
{
    return Describe(DBTYPE_DBTIMESTAMP);
}
