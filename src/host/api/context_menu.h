#pragma once

#include "host/api/runtime.h"

// An entry of a context menu: a submenu when it has items, a separator when it has no text.
struct YkContextMenuItem {
    CString text{};
    int id = 0; // handed to RunMenuItem
    bool enabled = true;
    std::vector<YkContextMenuItem> items{};
};

// What a module adds to the menu that opens on a right click while objects are selected.
class YkEdUIContext : public YkRxObject {
public:
    // Called before each showing; the selected objects are the pick-first set.
    virtual void UpdateMenu() = 0;

    // The entries to add to the host's own.
    virtual const std::vector<YkContextMenuItem>& GetRootMenu() const = 0;

    // Runs like a command: it may prompt, and all that it changes is one undo step.
    virtual void RunMenuItem(int id) = 0;
};

// The context stays the caller's and must be removed before it is destroyed.
// Adding it twice, or removing one that was not added, answers false.
bool ykedAddObjectContextMenu(YkEdUIContext* context);
bool ykedRemoveObjectContextMenu(YkEdUIContext* context);
