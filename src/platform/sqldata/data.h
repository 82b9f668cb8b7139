// Typed value holders: one class per SQL data type. A holder starts out null, and only ever holds
// a value that fits its type, length, precision and scale.
#pragma once

#include "platform/sqldata/ident.h"
#include "platform/sqldata/value.h"

#include <memory>

enum EQorDataType {
    kQorNoType = 0,
    kQorCharacter = 1,
    kQorNumeric = 2,
    kQorDecimal = 3,
    kQorInteger = 4,
    kQorSmallInt = 5,
    kQorFloat = 6,
    kQorReal = 7,
    kQorDoublePrecision = 8,
    kQorDatetime = 9,
    kQorInterval = 10,
    kQorCharacterVarying = 12,
    kQorBit = 14,
    kQorBitVarying = 15,
    kQorPoint = 16,
    kQorBlob = 17, // long data, text or bytes
};

enum EQorIType {
    kQorNoInterval = 0,
    kQorYearToMonth = 1,
    kQorDayToSecond = 2,
};

enum EQorDTType {
    kQorNoDatetime = 0,
    kQorDate = 1,
    kQorTime = 2,
    kQorTimestamp = 3,
    kQorTimeWithZone = 4,
    kQorTimestampWithZone = 5,
};

class CQorData {
public:
    virtual ~CQorData() = default;

    // The empty holder for a described column. MapQorToColumnInfo is the way back.
    static std::unique_ptr<CQorData> Make(const DBCOLUMNINFO& info);
    virtual std::unique_ptr<CQorData> duplicate() const = 0;

    // Type, size, precision, scale and the flags that belong to the type; no name or ordinal.
    virtual DBCOLUMNINFO MapQorToColumnInfo() const = 0;
    virtual EQorDataType Type() const = 0;
    virtual EQorDTType DateTimeType() const { return kQorNoDatetime; }
    virtual EQorIType IntervalType() const { return kQorNoInterval; }
    // The type as it is declared in SQL, such as "VARCHAR(20)".
    virtual CString SQLType() const = 0;

    int Length() const; // characters of a text, bytes of a binary value, else 0
    int Precision() const;
    int Scale() const;
    // The most characters that a value's text can take.
    int ReturnLength() const;

    bool is_numeric() const { return is_exactnumeric() || is_approxnumeric(); }
    bool is_exactnumeric() const;
    bool is_approxnumeric() const;
    bool is_character() const;
    bool is_binary() const;
    bool is_datetime() const { return Type() == kQorDatetime; }
    bool is_interval() const { return Type() == kQorInterval; }
    bool is_yminterval() const { return IntervalType() == kQorYearToMonth; }
    bool is_dtinterval() const { return IntervalType() == kQorDayToSecond; }
    bool is_implement() const { return Type() == kQorBlob || Type() == kQorPoint; }

    bool isNull() const { return QorIsNull(m_value); }
    void setNull() { m_value = {}; }

    // As QorCompare finds the two values; false where either is null or they have no order.
    bool isEqualTo(const CQorData& other) const;
    bool isGreaterThan(const CQorData& other) const;

    // Converts and stores. False, and no change, when the value does not parse or does not fit.
    bool storeValue(const QorValue& value);
    bool storeValue(CStringView text) { return storeValue(QorValue(CString(text))); }
    bool storeValue(const CString& text) { return storeValue(QorValue(text)); }
    bool storeValue(const char16_t* text) { return storeValue(QorValue(CString(text))); }
    bool storeValue(const CQorData& other) { return storeValue(other.m_value); }

    const QorValue& Value() const { return m_value; }
    // The display text; empty for null.
    CString Text() const { return QorValueText(m_value); }
    // "NULL" for null.
    virtual CString SQLLiteral() const { return QorValueLiteral(m_value); }

    // Each is false, and leaves its argument alone, when the value is null or does not convert.
    bool getValue(CString& text) const;
    bool getValue(std::int16_t& number) const;
    bool getValue(std::int32_t& number) const;
    bool getValue(std::int64_t& number) const;
    bool getValue(double& number) const;

protected:
    CQorData() = default;
    CQorData(const CQorData&) = default;
    CQorData& operator=(const CQorData&) = default;

    // A value that is not null in this holder's form, or nothing when it does not fit.
    virtual std::optional<QorValue> Fit(const QorValue& value) const;

    QorValue m_value;
};

// Gives a value class its duplicate().
template <class Derived, class Base = CQorData>
class CQorValueClass : public Base {
public:
    using Base::Base;
    std::unique_ptr<CQorData> duplicate() const override
    {
        return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    }
};

// The numbers, exact or not. Each read is nothing for null, and for a value that the result cannot hold whole.
class CQorNum : public CQorData {
public:
    std::optional<std::int64_t> intValue() const;
    std::optional<double> realValue() const;
};

class CQorExactNum : public CQorNum {};

class CQorApproxNum : public CQorNum {};

class CQorSmallInt : public CQorValueClass<CQorSmallInt, CQorExactNum> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorSmallInt; }
    CString SQLType() const override { return u"SMALLINT"; }
};

// Shown as 0 or 1; also reads "true" and "false".
class CQorBoolean : public CQorValueClass<CQorBoolean, CQorExactNum> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorSmallInt; }
    CString SQLType() const override { return u"BOOLEAN"; }
    CString SQLLiteral() const override;
};

class CQorInt : public CQorValueClass<CQorInt, CQorExactNum> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorInteger; }
    CString SQLType() const override { return u"INTEGER"; }
};

class CQorBigInt : public CQorValueClass<CQorBigInt, CQorExactNum> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorInteger; }
    CString SQLType() const override { return u"BIGINT"; }
};

// NUMERIC or DECIMAL. Precision 0 takes any number of digits on both sides of the point.
class CQorNumeric : public CQorValueClass<CQorNumeric, CQorExactNum> {
public:
    explicit CQorNumeric(int precision = 0, int scale = 0, EQorDataType type = kQorNumeric)
        : m_precision(precision), m_scale(scale), m_type(type)
    {
    }
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return m_type; }
    CString SQLType() const override;

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;

    int m_precision;
    int m_scale;
    EQorDataType m_type;
};

// DOUBLE PRECISION or REAL.
class CQorDouble : public CQorValueClass<CQorDouble, CQorApproxNum> {
public:
    explicit CQorDouble(EQorDataType type = kQorDoublePrecision) : m_type(type) {}
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return m_type; }
    CString SQLType() const override;

private:
    EQorDataType m_type;
};

// Takes any value, as its display text. A fixed-length text is not padded.
class CQorChar : public CQorValueClass<CQorChar> {
public:
    explicit CQorChar(std::size_t length = kQorUnboundedLength, bool varying = false)
        : m_length(length), m_varying(varying)
    {
    }

    void setVarying(bool varying = true) { m_varying = varying; }
    // Stores as much of the value's text as fits; false when something was cut off.
    bool storeCut(const QorValue& value);

    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return m_varying ? kQorCharacterVarying : kQorCharacter; }
    CString SQLType() const override;

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;

    std::size_t m_length;
    bool m_varying;
};

// A column without a declared type. It counts as varying character, but numbers stay numbers, and
// text that is exactly a number's display text is that number.
class CQorVariant : public CQorValueClass<CQorVariant> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorCharacterVarying; }
    CString SQLType() const override { return u"TEXT"; }

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;
};

// The length counts bytes.
class CQorBinary : public CQorValueClass<CQorBinary> {
public:
    explicit CQorBinary(std::size_t length = kQorUnboundedLength, bool varying = false)
        : m_length(length), m_varying(varying)
    {
    }
    void setVarying(bool varying = true) { m_varying = varying; }

    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return m_varying ? kQorBitVarying : kQorBit; }
    CString SQLType() const override;

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;

    std::size_t m_length;
    bool m_varying;
};

// Long data. Bytes stay bytes and anything else becomes text, whatever the declared format.
class CQorBlob : public CQorValueClass<CQorBlob> {
public:
    enum Format { kBytes = 1, kWideText = 3 };

    explicit CQorBlob(Format format = kBytes) : m_format(format) {}

    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorBlob; }
    CString SQLType() const override { return m_format == kBytes ? u"BLOB" : u"TEXT"; }

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;

    Format m_format;
};

// What stands for a value of binary data wherever values are shown as text, null or not: "<Binary>" in a binary
// column, "<Binary Blob Data>" in one of long data. Nothing for a column of any other type.
std::optional<CString> QorBinaryPlaceholder(const CQorData& type);

// Dates and times. Each field is nothing for null, and for a field that the type does not have.
class CQorDatetime : public CQorData {
public:
    std::optional<int> Year() const;
    std::optional<int> Month() const;
    std::optional<int> Day() const;
    std::optional<int> Hour() const;
    std::optional<int> Minute() const;
    // With its fraction.
    std::optional<double> Second() const;

private:
    std::optional<DBDATE> DatePart() const;
    std::optional<DBTIME> TimePart() const;
};

class CQorDate : public CQorValueClass<CQorDate, CQorDatetime> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorDatetime; }
    EQorDTType DateTimeType() const override { return kQorDate; }
    CString SQLType() const override { return u"DATE"; }
};

class CQorTime : public CQorValueClass<CQorTime, CQorDatetime> {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorDatetime; }
    EQorDTType DateTimeType() const override { return kQorTime; }
    CString SQLType() const override { return u"TIME"; }
};

class CQorTimeStamp : public CQorValueClass<CQorTimeStamp, CQorDatetime> {
public:
    // False for a date or time that does not exist.
    bool set(int year, int month, int day, int hour, int minute, double second);

    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorDatetime; }
    EQorDTType DateTimeType() const override { return kQorTimestamp; }
    CString SQLType() const override { return u"TIMESTAMP"; }
};
