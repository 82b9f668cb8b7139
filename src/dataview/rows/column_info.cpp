/*
 * Describes one field of a record set to the grid: its name, default, longest input, kind of value
 * and whether it can be edited, together with a width in characters that depends on that kind.
 */
#include "dataview/rows/column_info.h"

#include "dataview/records/recordset.h"

#include <algorithm>

namespace {

constexpr int kMostCharacters = 20;
constexpr int kNumberCharacters = 6;
constexpr int kDateTimeCharacters = 12;
constexpr int kSpareCharacters = 2;

ColumnValueType GetColumnValueType(const CQorData& data)
{
    if (data.is_character())
        return ColumnValueType::Character;
    if (data.is_numeric())
        return ColumnValueType::Numeric;
    return data.is_datetime() ? ColumnValueType::DateTime : ColumnValueType::Other;
}

CString DefaultText(const CQorColumn& column)
{
    CString text = column.Default() != nullptr ? column.Default()->Text() : CString();
    // Strips one pair of enclosing double quotes: "abc" gives abc, while a lone quote mark is
    // shorter than 2 and stays as it is.
    return text.size() >= 2 && text.front() == u'"' && text.back() == u'"' ? text.substr(1, text.size() - 2) : text;
}

int GetColumnDispTextLength(const ColumnInfo& column)
{
    switch (column.ValueType) {
    case ColumnValueType::Character:
        // A column of 50 characters gets 20 + 2 = 22, one of 5 gets 5 + 2 = 7.
        return std::min(column.MaxEditLength, kMostCharacters) + kSpareCharacters;
    case ColumnValueType::Numeric:
        return kNumberCharacters + kSpareCharacters;
    case ColumnValueType::DateTime:
        return kDateTimeCharacters + kSpareCharacters;
    default:
        return 0;
    }
}

} // namespace

tagCColumnInfo GetColumnInfo(const CJexRecordset& recordset, int field)
{
    // GetColumn answers null for a missing field, and nothing here tests for that.
    const CQorColumn& column = *recordset.GetColumn(field);
    const ColumnInfo info{.ColumnName = column.Name().Body(),
                          .DefaultValue = DefaultText(column),
                          .MaxEditLength = column.getData()->ReturnLength(),
                          .ValueType = GetColumnValueType(*column.getData()),
                          .ReadOnly = !recordset.IsFieldWritable(field)};
    return {info, GetColumnDispTextLength(info)};
}
