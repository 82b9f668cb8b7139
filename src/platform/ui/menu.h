#pragma once

#include "platform/base/text.h"
#include "platform/ui/geometry.h"

#include <optional>
#include <vector>

class CWnd;

// A popup menu: a plain value that appears on the screen only during TrackPopupMenu.
class CMenu {
public:
    struct Item;

    // The popup that a menu resource describes; nothing when there is no such resource.
    static std::optional<CMenu> LoadMenu(int menuId);

    // A '&' in a text marks the access key.
    void AppendMenu(int command, CStringView text, bool enabled = true);
    void AppendPopup(CStringView text, CMenu popup, bool enabled = true);
    void AppendSeparator();

    // These search the submenus too, and answer false when no item has the command.
    bool EnableMenuItem(int command, bool enable);
    bool CheckMenuItem(int command, bool check);
    const Item* FindItem(int command) const;

    const std::vector<Item>& Items() const { return m_items; }

    // Shows the menu until it is closed, and posts the chosen command to owner. Where owner has an
    // update handler for a command, that has the last word on the item's state.
    void TrackPopupMenu(CPoint screenPoint, CWnd& owner) const;

private:
    std::vector<Item> m_items;
};

struct CMenu::Item {
    enum class Kind { Command, Popup, Separator };

    Kind kind = Kind::Command;
    int command = 0;
    CString text;
    bool enabled = true;
    bool checked = false;
    CMenu popup;
};
