#include "engine/records/validation.h"

#include "host/api/application.h"

#include <algorithm>
#include <set>
#include <utility>

namespace {

constexpr int kLastQueryTab = 3;

bool NamesTable(const CQelPath& path)
{
    return !path.getName(kQelEnvName).empty() && !path.getName(kQelTableName).empty();
}

template <class Number>
bool IsCountOf(std::int64_t number)
{
    return number >= 0 && std::in_range<Number>(number);
}

} // namespace

bool QelIsSound(const CQelLTable& linkTemplate)
{
    std::set<CString> names;
    const CQelLDsc& columns = linkTemplate.getColDsc();
    return NamesTable(linkTemplate) && ykdbSNValid(linkTemplate.name()) && !columns.empty() &&
           std::all_of(columns.begin(), columns.end(),
                       [&](const CQelColDsc& column) { return names.insert(column.getName()).second; });
}

bool QelIsSound(const CQelLLabelDef& labelTemplate)
{
    return NamesTable(labelTemplate) && ykdbSNValid(labelTemplate.name()) && labelTemplate.getProps().isValid();
}

// A query's name may hold what its escapes were decoded to, so it only has to fit into a list of names.
bool QelIsSound(const CQelQuery& query)
{
    const CString& name = query.GetQueryName();
    return !name.empty() && name.find_first_of(u";*") == CString::npos && query.GetQueryType() >= 0 &&
           query.GetQueryType() <= kLastQueryTab;
}

bool QelIsSound(const CQelATable& table)
{
    return NamesTable(table);
}

std::optional<CQelColDsc> QelMakeColumn(CString name, std::int64_t type, std::int64_t flags, std::int64_t size,
                                        std::int64_t precision, std::int64_t scale)
{
    if (name.empty() || !IsCountOf<std::uint16_t>(type) || !IsCountOf<std::int32_t>(flags) ||
        !IsCountOf<std::int32_t>(size) || !IsCountOf<std::int16_t>(precision) || !std::in_range<std::int16_t>(scale))
        return std::nullopt;
    DBCOLUMNINFO info;
    info.name = std::move(name);
    info.wType = static_cast<DBTYPE>(type);
    info.dwFlags = static_cast<std::uint32_t>(flags);
    info.ulColumnSize = static_cast<size_t>(size);
    info.bPrecision = static_cast<int>(precision);
    info.bScale = static_cast<int>(scale);
    return CQelColDsc(std::move(info));
}
