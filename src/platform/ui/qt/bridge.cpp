/*
 * Leads from a window to the widget behind it and back, and puts new widgets into place.
 * CreateWidget finds the container and hands over to AdoptWidget, which, like AttachWidget, ends
 * in Impl::Attach with a role that tells whether the window owns the widget. Ids are kept as
 * properties of the widgets, where FindControl reads them. The remaining functions supply dialogs,
 * icons and menus with what they need from Qt.
 */
#include "platform/ui/qt/bridge.h"

#include "platform/ui/application.h"
#include "platform/ui/menu.h"
#include "platform/ui/qt/widgets.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDockWidget>
#include <QHash>
#include <QLayout>
#include <QMenu>
#include <QPainter>

QWidget* WidgetOf(const CWnd& window)
{
    return window.GetImpl().widget;
}

QWidget* ClientWidgetOf(const CWnd& window)
{
    // The answer can be null for a dock that has no panel yet, which is why CreateWidget tests it.
    if (const auto* dock = WidgetAs<QDockWidget>(window))
        return dock->widget();
    const auto* scrollArea = WidgetAs<QAbstractScrollArea>(window);
    return scrollArea ? scrollArea->viewport() : WidgetOf(window);
}

CWnd* WindowOf(const QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (CWnd* window = WindowAt(widget))
            return window;
    }
    return nullptr;
}

bool AttachWidget(CWnd& window, QWidget& widget)
{
    return window.GetImpl().Attach(widget, CWnd::Impl::Role::Member);
}

bool AdoptWidget(CWnd& window, std::unique_ptr<QWidget> widget, int id)
{
    // The id must be there before Attach, which runs the window's own creation code.
    widget->setProperty(kControlIdProperty, id);
    // Ownership has left the unique_ptr before Attach runs, so an answer of false does not delete
    // the widget here.
    return window.GetImpl().Attach(*widget.release(), CWnd::Impl::Role::Owner);
}

bool CreateWidget(CWnd& window, std::unique_ptr<QWidget> widget, CWnd& parent, int id)
{
    QWidget* container = ClientWidgetOf(parent);
    if (!container)
        return false;
    widget->setParent(container);
    if (QLayout* layout = container->layout()) {
        layout->addWidget(widget.get());
        // setParent hides a widget, so one that joins a layout has to be shown again.
        widget->show();
    } else {
        widget->hide();
    }
    return AdoptWidget(window, std::move(widget), id);
}

QObject* ConnectionContext(const CWnd& window)
{
    return window.GetImpl().context.get();
}

int ControlIdOf(const QWidget& widget)
{
    return widget.property(kControlIdProperty).toInt();
}

int TemplateIdOf(const QWidget& widget)
{
    return widget.property(kTemplateIdProperty).toInt();
}

QWidget* FindControl(const QWidget& root, int id)
{
    for (QObject* child : root.children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        // Widgets without an id report 0, so a search for 0 would match the first of them; it
        // finds nothing instead.
        if (id == 0 || !widget || widget->isWindow() || TemplateIdOf(*widget) != 0)
            continue;
        // Depth first: a child is tested before its own children, and the first match wins when an
        // id occurs twice.
        if (QWidget* found = ControlIdOf(*widget) == id ? widget : FindControl(*widget, id))
            return found;
    }
    return nullptr;
}

namespace {
constexpr const char* kKeptClearProperty = "keptClearOfFloatingBars";
}

void KeepClearOfFloatingBars(QWidget& widget)
{
    widget.setProperty(kKeptClearProperty, true);
}

bool IsKeptClearOfFloatingBars(const QWidget& widget)
{
    return widget.property(kKeptClearProperty).toBool();
}

QWidget* MainWidget()
{
    return AfxGetMainWnd() ? WidgetOf(*AfxGetMainWnd()) : nullptr;
}

QWidget* OwnerWidget(const CWnd* owner)
{
    // A CWnd can exist without a widget, and then the modal dialog or the main window takes its
    // place.
    if (owner && owner->IsWindow())
        return WidgetOf(*owner)->window();
    return QApplication::activeModalWidget() ? QApplication::activeModalWidget() : MainWidget();
}

QIcon LoadIcon(CStringView name)
{
    // Qt keeps the pixmaps of every icon that was ever drawn, until its cache is full.
    static QHash<QString, QIcon> loaded;
    // The files are looked up at each call; what is shared is the QIcon, under the location found.
    const QString location = IconLocation(name);
    const auto found = loaded.constFind(location);
    return found != loaded.constEnd() ? *found : *loaded.insert(location, QIcon(location));
}

QPixmap ColorSwatch(const QColor& color, QSize size)
{
    QPixmap swatch(size);
    swatch.fill(color);
    QPainter painter(&swatch);
    painter.setPen(Qt::darkGray);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height: for a swatch
    // of 16 by 16, a rectangle of 15 by 15 draws columns and rows 0 to 15.
    painter.drawRect(swatch.rect().adjusted(0, 0, -1, -1));
    return swatch;
}

void FillMenu(QMenu& target, const CMenu& menu, const std::function<void(int command)>& run)
{
    for (const CMenu::Item& item : menu.Items()) {
        if (item.kind == CMenu::Item::Kind::Separator) {
            target.addSeparator();
        } else if (item.kind == CMenu::Item::Kind::Popup) {
            QMenu* submenu = target.addMenu(ToQString(item.text));
            submenu->setEnabled(item.enabled);
            FillMenu(*submenu, item.popup, run);
        } else {
            QAction* action = target.addAction(ToQString(item.text));
            action->setData(item.command);
            action->setEnabled(item.enabled);
            action->setCheckable(item.checked);
            // A QAction ignores setChecked unless it is checkable, so the order of these two calls
            // matters.
            action->setChecked(item.checked);
            // The handler is copied into the connection, since the caller's may be gone when the
            // menu is used.
            QObject::connect(action, &QAction::triggered, &target, [run, command = item.command] { run(command); });
        }
    }
}
