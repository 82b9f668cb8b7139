#include "host/api/variables.h"

#include "host/core/host_state.h"
#include "platform/base/files.h"

std::optional<YkResBuf> ykedGetVar(std::u16string_view name)
{
    if (EqualsNoCase(name, kYkVarViewSize)) {
        const YkApDocument* document = ykDocManagerPtr()->curDocument();
        return document ? std::optional<YkResBuf>(document->view().height) : std::nullopt;
    }
    const auto* variable = TheHost().variables.Find(name);
    return variable ? std::optional(variable->value) : std::nullopt;
}

int ykedGetShortVar(std::u16string_view name)
{
    const auto value = ykedGetVar(name);
    const auto* number = value ? std::get_if<std::int16_t>(&*value) : nullptr;
    return number ? *number : 0;
}

bool ykedSetVar(std::u16string_view name, const YkResBuf& value)
{
    return TheHost().variables.Set(name, value);
}

std::filesystem::path getDbWorkSpaceFilesLocation()
{
    return ToPath(std::get<CString>(TheHost().variables.Find(kYkVarDbWorkspace)->value));
}

bool openReadOnlyDbTables()
{
    return ykedGetShortVar(kYkVarDbReadOnly) != 0;
}

void dbNexusActiveState(bool paletteShowing)
{
    TheHost().variables.Assign(kYkVarDbnState, static_cast<std::int16_t>(paletteShowing));
}
