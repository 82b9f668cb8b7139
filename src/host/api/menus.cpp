/*
 * Reads menu files into groups and keeps the menu bar, which merely points at popups that the
 * groups own. A group's popups must therefore leave the bar before the group is destroyed.
 * Rebuilding announces itself, drops all groups, puts the host's own popups back and then
 * announces the end, when listeners can add theirs again.
 */
#include "host/api/menus.h"

#include "host/core/host_state.h"
#include "platform/base/files.h"

#include <nlohmann/json.hpp>

namespace {

constexpr CStringView kHostMenuFile = u"korvane.cui";

// A missing entry gives an empty text. One that is not a string throws, and load turns that into
// null.
CString TextOf(const nlohmann::json& item, const char* name)
{
    return FromUtf8(item.value(name, ""));
}

std::vector<YkMenuItem> ReadItems(const nlohmann::json& list)
{
    std::vector<YkMenuItem> items;
    for (const auto& source : list) {
        YkMenuItem& item = items.emplace_back();
        // A new item is a separator by default, so nothing needs to be set.
        if (source == "-")
            continue;
        item.tag = TextOf(source, "tag");
        item.text = TextOf(source, "text");
        item.command = TextOf(source, "command");
        item.shortcut = TextOf(source, "shortcut");
        item.type = source.contains("items") ? YkMenuItem::Type::Submenu : YkMenuItem::Type::Command;
        if (item.type == YkMenuItem::Type::Submenu)
            item.items = ReadItems(source["items"]);
    }
    return items;
}

} // namespace

void YkMenuBar::insert(std::size_t index, const YkMenuItem& popup)
{
    // An index beyond the end appends: with 3 popups, 10 becomes 3.
    m_popups.insert(m_popups.begin() + static_cast<std::ptrdiff_t>(std::min(index, m_popups.size())), &popup);
    TheScreen().RefreshMenuBar();
}

void YkMenuBar::remove(const YkMenuItem& popup)
{
    if (std::erase(m_popups, &popup) > 0)
        TheScreen().RefreshMenuBar();
}

YkMenuGroup* YkMenuGroups::find(std::u16string_view name)
{
    const auto found =
        std::ranges::find_if(m_groups, [&](const YkMenuGroup& group) { return EqualsNoCase(group.name, name); });
    return found == m_groups.end() ? nullptr : &*found;
}

YkMenuGroup* YkMenuGroups::load(std::u16string_view fileName)
{
    const auto file = FindIgnoringCase(HostFolder() / ToPath(fileName));
    const auto content = file ? ReadWholeFile(*file) : std::nullopt;
    if (!content)
        return nullptr;
    try {
        const auto source = nlohmann::json::parse(*content);
        // Without "popups" the call to at throws and no group is added, while a missing "group"
        // only leaves the name empty. The list keeps the returned address valid when other groups
        // come and go.
        return &m_groups.emplace_back(YkMenuGroup{TextOf(source, "group"), ReadItems(source.at("popups"))});
    } catch (const nlohmann::json::exception&) {
        return nullptr;
    }
}

void YkMenuGroups::unload(const YkMenuGroup& group)
{
    for (const YkMenuItem& popup : group.popups)
        ykedMenuBar().remove(popup);
    // Compared by address, since load does not keep two groups from having the same name.
    m_groups.remove_if([&](const YkMenuGroup& each) { return &each == &group; });
}

void YkMenuGroups::reload()
{
    ykedEditor()->notify(&YkEditorReactor::menusUnloading);
    while (!m_groups.empty())
        unload(m_groups.front());
    if (const YkMenuGroup* own = load(kHostMenuFile)) {
        for (const YkMenuItem& popup : own->popups)
            ykedMenuBar().insert(ykedMenuBar().popups().size(), popup);
    }
    ykedEditor()->notify(&YkEditorReactor::menusReloaded);
}

YkMenuBar& ykedMenuBar()
{
    return TheHost().menuBar;
}

YkMenuGroups& ykedMenuGroups()
{
    return TheHost().menuGroups;
}
