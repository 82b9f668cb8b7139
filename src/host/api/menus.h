#pragma once

// The menu bar, and the menu groups from which modules fill it.
//
// A menu file is JSON: {"group": NAME, "popups": [ITEM...]}. An ITEM is "-" for a separator, or has
// "text", an optional "tag", and either "items" or "command", a line for the command line, which
// may have a "shortcut".

#include "platform/base/text.h"

#include <list>
#include <string_view>
#include <vector>

// A popup of the menu bar, a submenu, an ordinary item or a separator.
struct YkMenuItem {
    enum class Type { Command = 0, Separator = 1, Submenu = 2 };

    Type type = Type::Separator;
    CString tag{};
    CString text{};
    CString command{};
    CString shortcut{}; // such as "Ctrl+S"
    std::vector<YkMenuItem> items{};

    // May be set at any time; the menu shows them when it next opens.
    bool enabled = true;
    bool checked = false;
};

struct YkMenuGroup {
    CString name;
    std::vector<YkMenuItem> popups;
};

// The popups that are showing, from left to right. They belong to their groups.
class YkMenuBar {
public:
    const std::vector<const YkMenuItem*>& popups() const { return m_popups; }
    void insert(std::size_t index, const YkMenuItem& popup);
    void remove(const YkMenuItem& popup);

private:
    std::vector<const YkMenuItem*> m_popups;
};

class YkMenuGroups {
public:
    // By name, without regard to case; null when not loaded.
    YkMenuGroup* find(std::u16string_view name);

    // Reads a menu file that lies beside the program. Null when it is missing or malformed.
    // Nothing shows until a popup is inserted into the menu bar.
    YkMenuGroup* load(std::u16string_view fileName);

    // Takes the group's popups out of the menu bar and destroys it.
    void unload(const YkMenuGroup& group);

    // Drops all groups and builds the host's own menus again; see YkEditorReactor.
    void reload();

private:
    std::list<YkMenuGroup> m_groups;
};

// The host's own popups include one tagged "ID_MnWindow".
YkMenuBar& ykedMenuBar();
YkMenuGroups& ykedMenuGroups();
