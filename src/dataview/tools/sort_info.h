#pragma once

#include "platform/base/text.h"

class CJexRecordset;
class CQorData;

// One sort key.
struct CSortInfo {
    int column = 0;
    bool descending = false;

    bool operator==(const CSortInfo&) const = default;
};

// The keys, after those of the columns that are no key yet, which sort ascending; as far as `most` keys go.
std::vector<CSortInfo> KeysLeadingWith(const std::vector<CSortInfo>& keys, const std::vector<int>& columns,
                                       size_t most);

// False for binary and long data, which databases do not sort. Text of any declared length sorts.
bool IsFieldSortable(const CQorData& data);
// By field number, as in "3 DESC, 1". Nothing when a key's column is missing or cannot be sorted by.
std::optional<CString> BuildOrderByList(const CJexRecordset& recordset, const std::vector<CSortInfo>& keys);
