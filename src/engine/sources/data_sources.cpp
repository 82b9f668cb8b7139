#include "engine/sources/data_sources.h"

#include "host/api/variables.h"
#include "platform/base/files.h"
#include "platform/provider/data_link.h"

#include <algorithm>
#include <set>

bool QelIsDataSourceName(CStringView name)
{
    return !name.empty() && Trim(name) == name && name.find_first_of(u"\\/:*?\"<>|.") == CStringView::npos &&
           std::none_of(name.begin(), name.end(), [](char16_t c) { return c < u' '; });
}

CString QelStripDataLinkExtension(CStringView name)
{
    if (EndsWithNoCase(name, kDataLinkExtension))
        name.remove_suffix(kDataLinkExtension.size());
    return CString(name);
}

std::optional<std::filesystem::path> QelDataLinkPath(CStringView name)
{
    if (!QelIsDataSourceName(name))
        return std::nullopt;
    const auto path = getDbWorkSpaceFilesLocation() / ToPath(CString(name) + CString(kDataLinkExtension));
    return FindIgnoringCase(path).value_or(path);
}

std::vector<CString> QelDataSourceNames()
{
    std::set<CString, LessNoCase> names;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(getDbWorkSpaceFilesLocation(), error), end; !error && entry != end;
         entry.increment(error)) {
        const CString fileName = FromPath(entry->path().filename());
        const CString name = QelStripDataLinkExtension(fileName);
        std::error_code unreadable;
        if (name != fileName && QelIsDataSourceName(name) && entry->is_regular_file(unreadable))
            names.insert(name);
    }
    return {names.begin(), names.end()};
}
