// The widget behind a window. For the layers that may see Qt; never included by a public header.
//
// A new control class derives from CWnd, makes its widget in a Create that calls CreateWidget, and
// connects its signals in ConnectWidget, with ConnectionContext as the receiver and Raise to call out.
// CWnd's input handlers, commands and the command update then work without further code.
#pragma once

#include "platform/ui/qt/convert.h"
#include "platform/ui/wnd.h"

#include <QIcon>
#include <QPixmap>
#include <QWidget>

#include <functional>
#include <memory>

class CMenu;
class QMenu;

// Null without a window.
QWidget* WidgetOf(const CWnd& window);
template <class Widget>
Widget* WidgetAs(const CWnd& window)
{
    return dynamic_cast<Widget*>(WidgetOf(window));
}
// What client coordinates refer to and controls are put into: the viewport of a widget that scrolls, and the panel of a
// dock.
QWidget* ClientWidgetOf(const CWnd& window);

// The window attached to that widget, or else to the nearest widget around it; null when there is none.
CWnd* WindowOf(const QWidget* widget);

// The three below run the window's ConnectWidget and OnCreate, and answer what OnCreate did.
// Stands for a widget that someone else owns, such as the host's main window.
bool AttachWidget(CWnd& window, QWidget& widget);
// Owns the widget, wherever it has been or will be put, and deletes it with the window.
bool AdoptWidget(CWnd& window, std::unique_ptr<QWidget> widget, int id = 0);
// The same, after putting the widget into parent: at the end of its layout when it has one, else hidden.
bool CreateWidget(CWnd& window, std::unique_ptr<QWidget> widget, CWnd& parent, int id);

// The receiver for a window's signal connections. It goes when the window does.
QObject* ConnectionContext(const CWnd& window);

// Calls an event member, when it is set, in such a way that the handler may destroy its sender.
template <class... Parameters, class... Arguments>
void Raise(const std::function<void(Parameters...)>& handler, Arguments&&... arguments)
{
    if (const auto copy = handler) { // NOLINT(performance-unnecessary-copy-initialization)
        copy(std::forward<Arguments>(arguments)...);
    }
}

// The id that a template or CreateWidget gave the widget, or 0.
int ControlIdOf(const QWidget& widget);
// Searches inside root, but neither the pages of its tab controls nor the dialogs it owns.
QWidget* FindControl(const QWidget& root, int id);
// The template that a dialog or page was made from, or 0.
int TemplateIdOf(const QWidget& widget);

// A bar that starts to float over the main window leaves that part of the window's middle in sight, as it does its
// tabs: the command line, say.
void KeepClearOfFloatingBars(QWidget& widget);
bool IsKeptClearOfFloatingBars(const QWidget& widget);

// The widget of CWinApp::m_pMainWnd, or null.
QWidget* MainWidget();
// The parent for a dialog: owner's top-level widget, or else the modal dialog in front, or else MainWidget.
QWidget* OwnerWidget(const CWnd* owner);

// An icon of the resource file, by its file name without the extension. Null when there is none. Each icon of a
// resource file is made once and then shared, so that its pixmaps are drawn once for every button that shows it.
// User-interface thread only.
QIcon LoadIcon(CStringView name);

// A square of the colour with a thin frame, so that white and pale colours still show on a pale button.
QPixmap ColorSwatch(const QColor& color, QSize size);

// Appends the menu's items. Each command's action carries its id as data and calls run when triggered.
void FillMenu(QMenu& target, const CMenu& menu, const std::function<void(int command)>& run);
