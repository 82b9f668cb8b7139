/*
 * Turns sort keys into the text of an ORDER BY list, and puts newly chosen columns before the keys
 * in force.
 */
#include "dataview/tools/sort_info.h"

#include "dataview/records/recordset.h"

#include <algorithm>

bool IsFieldSortable(const CQorData& data)
{
    // Long data, text or bytes, comes as a blob whatever its declared length.
    return !data.is_binary() && !data.is_implement();
}

std::optional<CString> BuildOrderByList(const CJexRecordset& recordset, const std::vector<CSortInfo>& keys)
{
    std::vector<CString> terms;
    for (const CSortInfo& key : keys) {
        const CQorColumn* column = recordset.GetColumn(key.column);
        if (column == nullptr || !IsFieldSortable(*column->getData()))
            return std::nullopt;
        // Fields count from 1 here, columns from 0: column 2 descending gives "3 DESC".
        terms.push_back(ToText(key.column + 1) + (key.descending ? u" DESC" : u""));
    }
    return Join(terms, u", ");
}

std::vector<CSortInfo> KeysLeadingWith(const std::vector<CSortInfo>& keys, const std::vector<int>& columns, size_t most)
{
    std::vector<CSortInfo> leading;
    for (const int column : columns) {
        // A column that is already a key keeps its direction and its place among the old keys.
        if (std::ranges::find(keys, column, &CSortInfo::column) == keys.end())
            leading.push_back({column});
    }
    leading.insert(leading.end(), keys.begin(), keys.end());
    // Without the minimum, a short list would be padded with default keys on column 0.
    leading.resize(std::min(leading.size(), most));
    return leading;
}
