/*
 * Reads a table's columns through the engine and words the findings for the user. ReadColumns does
 * the reading for both public checks: ReadTemplateColumns then drops the columns that cannot be a
 * key, while TableRefusal looks for the required names among all of them. ColumnTypeText and
 * ColumnSizeText need no table and work from a column's data description alone.
 */
#include "links/templates/table_columns.h"

#include "engine/system.h"
#include "engine/tables/table.h"
#include "links/source_transaction.h"
#include "platform/base/format.h"
#include "platform/base/resources.h"
#include "res/strings/templates.h"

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

// Nothing when the table cannot be read; the engine's diagnostics then say why.
std::optional<CQelLDsc> ReadColumns(const CQelPath& table)
{
    // Declared before the table reference, so that it is destroyed after it and spans both opening
    // the table and fetching its columns.
    const SourceTransactionScope transaction(table);
    CQelCTable reference;
    return reference.init(table) ? reference.getColList() : std::nullopt;
}

} // namespace

std::optional<CQelLDsc> ReadTemplateColumns(const CQelPath& table)
{
    auto columns = ReadColumns(table);
    // An unreadable table stays without a value, which callers can tell from an empty list, the
    // result when no column qualifies.
    if (columns)
        std::erase_if(*columns, [](const CQelColDsc& column) { return !column.canBeKey(); });
    return columns;
}

CString TableRefusal(const CQelPath& table, const std::vector<CString>& columns)
{
    const CString& name = table.getName(kQelTableName);
    const auto found = ReadColumns(table);
    if (!found) {
        const CQelCSys& system = getQelCSys();
        // Diagnostic 0 is asked for only when there is one; otherwise the message goes out with an
        // empty reason.
        return FormatString(IDS_TABLE_NOT_READ, name, system.errQty() > 0 ? system.getDiagPar(0) : CString());
    }
    std::vector<CString> missing;
    for (const CString& column : columns) {
        if (!column.empty() && !QelFindColumn(*found, column))
            missing.push_back(column);
    }
    if (missing.empty())
        return {};
    // With "ID" and "NAME" both missing, the plural message gets "ID, NAME"; one missing column
    // selects the singular one.
    return FormatString(missing.size() == 1 ? IDS_TABLE_LACKS_COLUMN : IDS_TABLE_LACKS_COLUMNS, name,
                        Join(missing, u", "));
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
    // Date and time types are not in the table above and are told apart by a second code; a type
    // known to neither gives an empty text.
    return DatetimeText(data.DateTimeType());
}

CString ColumnSizeText(const CQorData& data)
{
    const bool exact = data.Type() == kQorNumeric || data.Type() == kQorDecimal;
    // Only Numeric and Decimal are measured by precision: precision 10 with scale 0 gives "10". A
    // BLOB is set to 0, which the next test turns into an empty text, as it does an unbounded
    // length.
    const int size = exact ? data.Precision() : data.Type() == kQorBlob ? 0 : data.Length();
    if (size == 0 || std::cmp_greater_equal(size, kQorUnboundedLength))
        return {};
    return exact && data.Scale() != 0 ? Format(u"%d, %d", size, data.Scale()) : ToText(size);
}
