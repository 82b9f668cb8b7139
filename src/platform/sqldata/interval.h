// Value holders for spans of time. Providers exchange them as text.
#pragma once

#include "platform/sqldata/data.h"

// What an interval's qualifier tells: the fields that it counts.
class CQorIQualifier : public CQorData {
public:
    // Such as "YEAR TO MONTH".
    virtual CString Qualifier() const = 0;
};

// A whole number of units (months or microseconds), held as its text.
class CQorInterval : public CQorIQualifier {
public:
    DBCOLUMNINFO MapQorToColumnInfo() const override;
    EQorDataType Type() const override { return kQorInterval; }
    CString SQLType() const override { return u"INTERVAL " + Qualifier(); }
    CString SQLLiteral() const override;

    // Nothing for null.
    std::optional<std::int64_t> get() const;
    void set(std::int64_t units) { m_value = UnitsText(units); }

private:
    std::optional<QorValue> Fit(const QorValue& value) const override;

    virtual std::optional<std::int64_t> ParseUnits(CStringView text) const = 0;
    virtual CString UnitsText(std::int64_t units) const = 0;
};

// Counts months; its text is "[-]YEARS-MONTHS".
class CQorYM : public CQorValueClass<CQorYM, CQorInterval> {
public:
    static constexpr std::int64_t kYear = 12;

    EQorIType IntervalType() const override { return kQorYearToMonth; }
    CString Qualifier() const override { return u"YEAR TO MONTH"; }

private:
    std::optional<std::int64_t> ParseUnits(CStringView text) const override;
    CString UnitsText(std::int64_t units) const override;
};

// Counts microseconds; its text is "[-]DAYS HH:MM:SS[.FFFFFF]".
class CQorDT : public CQorValueClass<CQorDT, CQorInterval> {
public:
    static constexpr std::int64_t kSecond = 1'000'000;
    static constexpr std::int64_t kMinute = 60 * kSecond;
    static constexpr std::int64_t kHour = 60 * kMinute;
    static constexpr std::int64_t kDay = 24 * kHour;

    EQorIType IntervalType() const override { return kQorDayToSecond; }
    CString Qualifier() const override { return u"DAY TO SECOND"; }

private:
    std::optional<std::int64_t> ParseUnits(CStringView text) const override;
    CString UnitsText(std::int64_t units) const override;
};
