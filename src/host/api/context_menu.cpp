/*
 * Keeps the modules' menu contexts as bare pointers in order of addition, each at most once,
 * without owning them.
 */
#include "host/api/context_menu.h"

#include "host/core/host_state.h"

bool ykedAddObjectContextMenu(YkEdUIContext* context)
{
    auto& contexts = TheHost().contextMenus;
    if (std::ranges::count(contexts, context) > 0)
        return false;
    contexts.push_back(context);
    return true;
}

bool ykedRemoveObjectContextMenu(YkEdUIContext* context)
{
    return std::erase(TheHost().contextMenus, context) > 0;
}
