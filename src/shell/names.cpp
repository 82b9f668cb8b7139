/*
 * Splits delimited text, joins the levels of a table path for display, and checks new names
 * against the host's rules.
 */
#include "shell/names.h"

#include "engine/records/path.h"
#include "host/api/application.h"
#include "platform/base/resources.h"
#include "res/strings/common.h"
#include "shell/host_helpers.h"

#include <utility>

bool JexNextDelimitedToken(CString& rest, CString& token, char16_t delimiter)
{
    const size_t at = rest.find(delimiter);
    token = rest.substr(0, at);
    // "a,b" gives "a" and true, then "b" and false. The last token therefore comes with false, and
    // a loop must still use it.
    if (at == CString::npos)
        return false;
    rest.erase(0, at + 1);
    return true;
}

bool JexMakeQualifiedName(const CQelPath& path, CString& qualifiedName, CString& tableName)
{
    tableName = path.getName(kQelTableName);
    std::vector<CString> levels = {path.getName(kQelCatName), path.getName(kQelSchemaName), tableName};
    std::erase(levels, CString());
    // With all levels empty, qualifiedName keeps what the caller had in it.
    if (!levels.empty())
        qualifiedName = Join(levels, u".");
    return !tableName.empty();
}

CString JexNameRefusal(CStringView name)
{
    if (Trim(name).empty())
        return LoadString(IDS_NAME_EMPTY);
    const int longest = MaxNameLength();
    // Compares an unsigned size with an int without a sign conversion. Spaces around the name
    // count towards its length.
    if (std::cmp_greater(name.size(), longest))
        return FormatString(IDS_NAME_TOO_LONG, static_cast<int>(name.size()), longest);
    return ykdbSNValid(name) ? CString() : LoadString(IDS_NAME_FORBIDDEN);
}
