/*
 * Moves the module's popups between the host's menu group and its menu bar, and finds single items
 * in order to enable or check them. Popups are looked up by tag, without regard to case, on each
 * call; no pointer to one is kept. The state held here is dbnMenuGroupLoaded, which is set when a
 * popup is found in the bar and decides whether UnloadMenuGroup does anything.
 */
#include "shell/krvn_menu.h"

#include "host/api/menus.h"
#include "shell/globals.h"

#include <algorithm>
#include <array>

CQelKrvnMenu dbnKrvnMenu;
bool dbnMenuGroupLoaded = false;

namespace {

constexpr CStringView kGroupName = u"dbNexus";
constexpr CStringView kMenuFile = u"dbnxs.cui";
constexpr CStringView kWindowPopup = u"ID_MnWindow";

// In the order of eDataViewMenuItem.
constexpr std::array<CStringView, 16> kItemTags = {
    u"ID_dvViewLObjs", u"ID_dvViewLRecs",      u"ID_dvAutoViewObjs", u"ID_dvAutoViewRecs",
    u"ID_dvLink",      u"ID_MndvLinkSettings", u"ID_dvLinkToObj",    u"ID_dvLinkPlace",
    u"ID_dvPlace",     u"ID_dvFind",           u"ID_dvPrintPreview", u"ID_dvPrint",
    u"ID_dvSettings",  u"ID_dvClearMarks",     u"ID_dvFormat",       u"ID_dvReplace"};

const YkMenuItem* PopupInMenuBar(CStringView tag)
{
    for (const YkMenuItem* popup : ykedMenuBar().popups()) {
        if (EqualsNoCase(popup->tag, tag))
            return popup;
    }
    return nullptr;
}

// Looks one level into submenus, whose items come before the submenu itself.
YkMenuItem* FindItem(YkMenuItem& popup, CStringView tag)
{
    // The result points into the popup's own items, so a caller that sets `enabled` or `checked`
    // changes the group's item and not a copy.
    for (YkMenuItem& item : popup.items) {
        for (YkMenuItem& subItem : item.items) {
            if (EqualsNoCase(subItem.tag, tag))
                return &subItem;
        }
        if (EqualsNoCase(item.tag, tag))
            return &item;
    }
    return nullptr;
}

} // namespace

YkMenuGroup* CQelKrvnMenu::GetMenuGroup(bool forDataView) const
{
    // Null has two meanings for the caller: the popup is already in the bar, or there is no group
    // to take it from. In the first case the global flag is set as well, although the method is
    // const.
    if (FindPopupInMenuBar(forDataView ? kDataViewPopup : kMainPopup)) {
        dbnMenuGroupLoaded = true;
        return nullptr;
    }
    YkMenuGroup* group = ykedMenuGroups().find(kGroupName);
    // Reads as (group || forDataView) ? group : load. With the group missing, a call for the
    // data-view popup gives null, while one for the main popup loads the menu file.
    return group || forDataView ? group : ykedMenuGroups().load(kMenuFile);
}

bool CQelKrvnMenu::FindPopupInMenuBar(CStringView tag) const
{
    return PopupInMenuBar(tag) != nullptr;
}

void CQelKrvnMenu::InsertPopup(const YkMenuGroup& group, CStringView tag) const
{
    if (FindPopupInMenuBar(tag))
        return;
    const auto& showing = ykedMenuBar().popups();
    // In a bar of File, Edit and Window the place is 2, so the new popup becomes the third and
    // Window the fourth. If the data-view popup already stands before Window, its place is taken
    // instead, which keeps the main popup to the left of it.
    const auto place = std::ranges::find_if(showing, [](const YkMenuItem* popup) {
        return EqualsNoCase(popup->tag, kWindowPopup) || EqualsNoCase(popup->tag, kDataViewPopup);
    });
    const auto popup =
        std::ranges::find_if(group.popups, [&](const YkMenuItem& each) { return EqualsNoCase(each.tag, tag); });
    // Without a Window or data-view popup in the bar there is no place to insert at, and a tag
    // that the group does not have gives no popup; either way the bar stays as it is.
    if (place != showing.end() && popup != group.popups.end())
        ykedMenuBar().insert(place - showing.begin(), *popup);
}

void CQelKrvnMenu::RemovePopup(CStringView tag) const
{
    if (const YkMenuItem* popup = PopupInMenuBar(tag))
        ykedMenuBar().remove(*popup);
}

void CQelKrvnMenu::UnloadMenuGroup() const
{
    if (!dbnMenuGroupLoaded)
        return;
    if (const YkMenuGroup* group = ykedMenuGroups().find(kGroupName))
        ykedMenuGroups().unload(*group);
    // Cleared even when the group was no longer found, so a second call returns at once.
    dbnMenuGroupLoaded = false;
}

void CQelKrvnMenu::InsertConnectMenu() const
{
    if (FindPopupInMenuBar(kMainPopup))
        dbnMenuGroupLoaded = true;
    else if (const YkMenuGroup* group = ykedMenuGroups().find(kGroupName))
        InsertPopup(*group, kMainPopup);
}

void CQelKrvnMenu::RemoveConnectMenu() const
{
    RemovePopup(kMainPopup);
}

void CQelKrvnMenu::createDataViewMenu() const
{
    if (const YkMenuGroup* group = GetMenuGroup(true))
        InsertPopup(*group, kDataViewPopup);
}

void CQelKrvnMenu::removeDataViewMenu() const
{
    RemovePopup(kDataViewPopup);
}

YkMenuItem* CQelKrvnMenu::GetDataViewMenuItem(eDataViewMenuItem item) const
{
    YkMenuGroup* group = ykedMenuGroups().find(kGroupName);
    if (!group || !FindPopupInMenuBar(kDataViewPopup))
        return nullptr;
    for (YkMenuItem& popup : group->popups) {
        // The enumeration starts at 1 and the tags at index 0, hence the subtraction: Link is 5
        // and takes kItemTags[4], "ID_dvLink". A new item must be added to both at the same
        // position; a value past the end of the tags makes at() throw. All popups of the group are
        // searched, not just the data-view one.
        if (YkMenuItem* found = FindItem(popup, kItemTags.at(static_cast<size_t>(item) - 1)))
            return found;
    }
    return nullptr;
}

void CQelKrvnMenu::enableDataViewMenuItem(eDataViewMenuItem item, bool enable) const
{
    if (YkMenuItem* found = GetDataViewMenuItem(item))
        found->enabled = enable;
}

void CQelKrvnMenu::checkDataViewMenuItem(eDataViewMenuItem item, bool check) const
{
    if (YkMenuItem* found = GetDataViewMenuItem(item))
        found->checked = check;
}
