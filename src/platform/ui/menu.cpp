/*
 * Turns menu resources into CMenu values and shows them as Qt menus. LoadMenu finds the resource
 * and ReadPopup builds the tree from the indents of its lines; the caller may then enable, check
 * or append items. TrackPopupMenu makes a temporary QMenu from the value, lets the owner's update
 * handlers adjust it, and posts the choice after the menu is gone.
 */
#include "platform/ui/menu.h"

#include "platform/base/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QMenu>

namespace {

// Reads the lines that are indented below lines[at], and leaves at behind them.
CMenu ReadPopup(const std::vector<ResourceLine>& lines, size_t& at)
{
    CMenu menu;
    // Steps past the head line, so the loop starts at its first child.
    const size_t outerIndent = lines[at++].indent;
    while (at < lines.size() && lines[at].indent > outerIndent) {
        const std::vector<CString>& fields = lines[at].fields;
        if (fields.front() == u"popup") {
            // The inner call has already moved at behind the submenu, hence no increment here.
            menu.AppendPopup(fields.back(), ReadPopup(lines, at));
            continue;
        }
        // An item needs a command and a text; a line that is neither this nor a popup becomes a
        // separator.
        if (fields.front() == u"item" && fields.size() > 2)
            menu.AppendMenu(LeadingInteger(fields[1]), fields.back());
        else
            menu.AppendSeparator();
        ++at;
    }
    return menu;
}

void ApplyCommandStates(const QMenu& menu, CWnd& owner)
{
    for (QAction* action : menu.actions()) {
        if (const QMenu* submenu = QMenu::menuInAction(action)) {
            ApplyCommandStates(*submenu, owner);
        } else if (!action->isSeparator()) {
            // An unset state keeps what the menu itself says.
            const CCmdUI state = owner.QueryCommandState(action->data().toInt());
            const bool checked = state.checked.value_or(action->isChecked());
            action->setEnabled(state.enabled.value_or(action->isEnabled()));
            // Checkable only while checked, so an unchecked item shows no empty box.
            action->setCheckable(checked);
            action->setChecked(checked);
        }
    }
}

} // namespace

std::optional<CMenu> CMenu::LoadMenu(int menuId)
{
    const std::vector<ResourceLine> lines = LoadResourceLines("menus");
    for (size_t at = 0; at < lines.size(); ++at) {
        const std::vector<CString>& fields = lines[at].fields;
        if (fields.size() > 1 && fields.front() == u"menu" && LeadingInteger(fields[1]) == menuId)
            return ReadPopup(lines, at);
    }
    return std::nullopt;
}

void CMenu::AppendMenu(int command, CStringView text, bool enabled)
{
    m_items.push_back({Item::Kind::Command, command, CString(text), enabled});
}

void CMenu::AppendPopup(CStringView text, CMenu popup, bool enabled)
{
    // The 0 only fills the command's place; FindItem matches items of kind Command alone.
    m_items.push_back({Item::Kind::Popup, 0, CString(text), enabled, false, std::move(popup)});
}

void CMenu::AppendSeparator()
{
    m_items.push_back({Item::Kind::Separator});
}

// Searches depth first, so of several items with the same command the first from the top is found.
const CMenu::Item* CMenu::FindItem(int command) const
{
    for (const Item& item : m_items) {
        if (item.kind == Item::Kind::Command && item.command == command)
            return &item;
        if (const Item* inner = item.popup.FindItem(command))
            return inner;
    }
    return nullptr;
}

bool CMenu::EnableMenuItem(int command, bool enable)
{
    // Casting const away is sound here, because this method is not const and owns the items.
    auto* item = const_cast<Item*>(FindItem(command));
    if (item)
        item->enabled = enable;
    return item != nullptr;
}

bool CMenu::CheckMenuItem(int command, bool check)
{
    auto* item = const_cast<Item*>(FindItem(command));
    if (item)
        item->checked = check;
    return item != nullptr;
}

void CMenu::TrackPopupMenu(CPoint screenPoint, CWnd& owner) const
{
    if (!owner.IsWindow() || AfxGetApp()->IsUnattended())
        return;
    // exec runs its own event loop, during which the owner may be destroyed.
    const WindowGuard target(&owner);
    std::optional<int> chosen;
    // The menu is a child of the owner's widget and would go with it. The QPointer then turns
    // null, and the delete below does nothing.
    const QPointer<QMenu> menu = new QMenu(WidgetOf(owner));
    FillMenu(*menu, *this, [&](int command) { chosen = command; });
    ApplyCommandStates(*menu, owner);
    menu->exec(ToQPoint(screenPoint));
    delete menu;
    if (chosen && target.Get())
        target.Get()->PostCommand(*chosen);
}
