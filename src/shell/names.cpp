#include "shell/names.h"

#include "engine/records/path.h"

bool JexNextDelimitedToken(CString& rest, CString& token, char16_t delimiter)
{
    const size_t at = rest.find(delimiter);
    token = rest.substr(0, at);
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
    if (!levels.empty())
        qualifiedName = Join(levels, u".");
    return !tableName.empty();
}
