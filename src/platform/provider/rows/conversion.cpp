/*
 * Converts values in both directions through QorConvert, but differs in what follows a failure.
 * Reading falls back on the stored value and so refuses no cell, while writing answers with a
 * status and then checks length and digits against the column.
 */
#include "platform/provider/rows/conversion.h"

#include <algorithm>

namespace {

bool NeedsNoConversion(const QorValue& value, DBTYPE type)
{
    switch (type) {
    case DBTYPE_I8:
        return std::holds_alternative<std::int64_t>(value);
    case DBTYPE_R8:
        return std::holds_alternative<QorReal>(value);
    case DBTYPE_WSTR:
        return std::holds_alternative<CString>(value);
    case DBTYPE_BYTES: // a text stored here is no hexadecimal notation
    case DBTYPE_VARIANT:
        return true;
    default:
        return false;
    }
}

std::size_t CharacterCount(const CString& text)
{
    // Leaving out the second unit of each surrogate pair counts the pair as one character: a
    // letter and an emoji are three units but two characters.
    const auto secondOfPair = [](char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; };
    return text.size() - std::ranges::count_if(text, secondOfPair);
}

bool Fits(const QorValue& value, const DBCOLUMNINFO& column)
{
    if (const auto* text = std::get_if<CString>(&value))
        return CharacterCount(*text) <= column.ulColumnSize;
    const auto* number = std::get_if<QorDecimal>(&value);
    // Both sides of the decimal point are checked apart. With precision 5 and scale 2, 123.45
    // fits, but 1234.5 has four integer digits where three are allowed.
    return !number || column.bPrecision == 0 ||
           (number->FractionDigits() <= column.bScale && number->IntegerDigits() <= column.bPrecision - column.bScale);
}

} // namespace

void ConvertForReading(const QorValue& stored, const DBCOLUMNINFO& column, QorValue& value)
{
    std::optional<QorValue> converted;
    if (!NeedsNoConversion(stored, column.wType))
        converted = QorConvert(stored, column.wType);
    if (!converted) {
        value = stored;
        return;
    }
    value = std::move(*converted);
    if (auto* real = std::get_if<QorReal>(&value); real && std::holds_alternative<CString>(stored))
        real->shown = Trim(std::get<CString>(stored));
}

DBSTATUS ConvertForWriting(const DBCOLUMNINFO& column, QorValue& value)
{
    std::optional<QorValue> converted = QorConvert(value, column.wType);
    if (!converted)
        return DBSTATUS_E_CANTCONVERTVALUE;
    // From here on the caller's value is replaced, even if it then proves too long.
    value = std::move(*converted);
    if (QorIsNull(value))
        return DBSTATUS_S_ISNULL;
    return Fits(value, column) ? DBSTATUS_S_OK : DBSTATUS_E_DATAOVERFLOW;
}
