#include "links/templates/table_columns.h"

#include "engine/tables/table.h"
#include "links/source_transaction.h"
#include "platform/base/format.h"

#include <utility>

namespace {

CString DatetimeText(EQorDTType type)
{
    switch (type) {
    case kQorDate:
        return u"Date";
    case kQorTime:
    case kQorTimeWithZone:
        return u"Time";
    case kQorTimestamp:
    case kQorTimestampWithZone:
        return u"Timestamp";
    default:
        return {};
    }
}

} // namespace

std::optional<CQelLDsc> ReadTemplateColumns(const CQelPath& table)
{
    const SourceTransactionScope transaction(table);
    CQelCTable reference;
    auto columns = reference.init(table) ? reference.getColList() : std::nullopt;
    if (columns)
        std::erase_if(*columns, [](const CQelColDsc& column) { return !column.canBeKey(); });
    return columns;
}

CString ColumnTypeText(const CQorData& data)
{
    constexpr std::pair<EQorDataType, CStringView> kNames[] = {
        {kQorCharacter, u"Character"},
        {kQorNumeric, u"Numeric"},
        {kQorDecimal, u"Decimal"},
        {kQorInteger, u"Integer"},
        {kQorSmallInt, u"SmallInt"},
        {kQorFloat, u"Float"},
        {kQorReal, u"Real"},
        {kQorDoublePrecision, u"Double Precision"},
        {kQorInterval, u"Interval"},
        {kQorCharacterVarying, u"Character Varying"},
        {kQorBit, u"Bit"},
        {kQorBitVarying, u"Bit Varying"},
        {kQorPoint, u"Point"},
        {kQorBlob, u"BLOB"},
    };
    for (const auto& [type, name] : kNames) {
        if (type == data.Type())
            return CString(name);
    }
    return DatetimeText(data.DateTimeType());
}

CString ColumnSizeText(const CQorData& data)
{
    const bool exact = data.Type() == kQorNumeric || data.Type() == kQorDecimal;
    const int size = exact ? data.Precision() : data.Type() == kQorBlob ? 0 : data.Length();
    if (size == 0 || std::cmp_greater_equal(size, kQorUnboundedLength))
        return {};
    return exact && data.Scale() != 0 ? Format(u"%d, %d", size, data.Scale()) : ToText(size);
}
