/*
 * Builds Qt menus from the host's menu records and turns a choice into a command line for the
 * caller's RunLine, or into a call to a module's context. The menu bar is rebuilt as a whole, with
 * submenus filled by recursion, and its items run as they are chosen. The drawing's context menu
 * lives for one call: its entries only note the choice, which runs after the menu has closed.
 */
#include "host/window/menus.h"

#include "host/api/selection.h"
#include "host/core/host_state.h"
#include "platform/ui/qt/convert.h"

#include <QMenuBar>

namespace {

// The actions are gathered one per item and in the same order, separators included, since the
// handler below pairs them by index. The handler keeps a reference to `popup`, which must
// therefore outlive the menu and keep its items in place.
void FillPopup(QMenu& menu, const YkMenuItem& popup, const RunLine& run)
{
    std::vector<QAction*> actions;
    for (const YkMenuItem& item : popup.items) {
        if (item.type == YkMenuItem::Type::Separator) {
            actions.push_back(menu.addSeparator());
        } else if (item.type == YkMenuItem::Type::Submenu) {
            QMenu* submenu = menu.addMenu(ToQString(item.text));
            FillPopup(*submenu, item, run);
            actions.push_back(submenu->menuAction());
        } else {
            actions.push_back(menu.addAction(ToQString(item.text), &menu, [run, line = item.command] { run(line); }));
            actions.back()->setShortcut(ToQString(item.shortcut));
        }
        actions.back()->setObjectName(ToQString(item.tag));
    }
    // The state is read each time the menu opens, so changed enabled and checked flags show
    // without a refill.
    QObject::connect(&menu, &QMenu::aboutToShow, &menu, [&popup, actions] {
        for (size_t i = 0; i < actions.size(); ++i) {
            actions[i]->setEnabled(popup.items[i].enabled);
            // Must come before setChecked, which has no effect on an action that is not checkable.
            actions[i]->setCheckable(popup.items[i].checked);
            actions[i]->setChecked(popup.items[i].checked);
        }
    });
}

// Choosing an item sets `chosen`, which is run once the menu has closed.
void AddContextItems(QMenu& menu, const std::vector<YkContextMenuItem>& items, YkEdUIContext& context,
                     std::function<void()>& chosen)
{
    for (const YkContextMenuItem& item : items) {
        if (item.text.empty()) {
            menu.addSeparator();
        } else if (!item.items.empty()) {
            QMenu* submenu = menu.addMenu(ToQString(item.text));
            AddContextItems(*submenu, item.items, context, chosen);
            submenu->setEnabled(item.enabled);
        } else {
            // The item is copied into the action, but `chosen` and `context` are references and
            // must outlive the menu.
            QAction* action = menu.addAction(ToQString(item.text), &menu, [&chosen, &context, item] {
                chosen = [&context, item] { RunAsCommand(item.text, [&] { context.RunMenuItem(item.id); }); };
            });
            action->setData(item.id);
            action->setEnabled(item.enabled);
        }
    }
}

} // namespace

void FillMenuBar(QMenuBar& bar, const RunLine& run)
{
    // A menu may be running the very command that changes the bar, so the old ones go only later.
    for (const QAction* action : bar.actions()) {
        // Relies on each action in the bar having a menu, as those added below do.
        QMenu* old = action->menu();
        old->close();
        old->deleteLater();
    }
    bar.clear();
    for (const YkMenuItem* popup : ykedMenuBar().popups()) {
        QMenu* menu = bar.addMenu(ToQString(popup->text));
        menu->menuAction()->setObjectName(ToQString(popup->tag));
        FillPopup(*menu, *popup, run);
    }
}

void ShowDrawingMenu(QWidget& owner, QPoint screenPoint, const RunLine& run)
{
    QMenu menu(&owner);
    std::function<void()> chosen;
    const auto addCommand = [&](const char* text, const CString& line) {
        menu.addAction(QString::fromUtf8(text), &menu, [&, line] { chosen = [&run, line] { run(line); }; });
    };
    if (!ykedSSGetFirst().empty()) {
        for (YkEdUIContext* context : TheHost().contextMenus) {
            // Called before GetRootMenu, so that the context can bring its entries up to date
            // first.
            context->UpdateMenu();
            AddContextItems(menu, context->GetRootMenu(), *context, chosen);
        }
        menu.addSeparator();
        addCommand("&Erase", u"erase");
        addCommand("&Deselect All", u"select none");
        menu.addSeparator();
    }
    addCommand("&Undo", u"undo");
    addCommand("&Zoom to All", u"zoom");
    // Blocks until the menu closes. The entries refer to `chosen` and `run`, which stay alive
    // throughout; after a dismissal `chosen` is empty and nothing runs.
    menu.exec(screenPoint);
    if (chosen)
        chosen();
}
