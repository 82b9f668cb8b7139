// The state behind a CWnd. Private to this layer.
#pragma once

#include "platform/ui/qt/bridge.h"

#include <QPointer>

#include <map>
#include <vector>

class COleDropTarget;

struct CWnd::Impl {
    enum class Role {
        Owner,   // deletes the widget
        Member,  // stands for a widget that someone else owns
        StandIn, // the same, made by CWnd::Item; gives way to the other two
    };

    explicit Impl(CWnd& owner) : window(owner) {}

    bool Attach(QWidget& target, Role newRole);
    void Detach();
    void Destroy();

    // Offers input to the handlers of the windows it concerns; true when one consumed it.
    static bool FilterInput(QWidget& receiver, QEvent& event);
    // Tells a window what has just happened to its widget.
    static void ReportEvent(const QWidget& receiver, QEvent& event);
    static void UpdateAllCommands();
    static void DestroyAll();

    static bool FilterKey(QWidget& receiver, const KeyEvent& key);
    static bool FilterMouse(const QWidget& receiver, const QMouseEvent& event);

    CWnd& window;
    QPointer<QWidget> widget;
    Role role = Role::Member;
    bool destroying = false;
    std::unique_ptr<QObject> context; // exists as long as the window does
    std::map<int, std::function<void()>> commands;
    std::map<int, std::function<void(CCmdUI&)>> commandUpdates;
    std::map<int, std::function<void(const std::any&)>> messages;
    CWnd* commandDelegate = nullptr; // cleared when that window goes
    COleDropTarget* dropTarget = nullptr;
    std::vector<std::unique_ptr<CWnd>> items;
};

// A pointer to a window that becomes null when the window goes, for use across calls of handlers.
class WindowGuard {
public:
    explicit WindowGuard(CWnd* window) : m_pWindow(window), m_context(window ? ConnectionContext(*window) : nullptr) {}

    CWnd* Get() const { return m_context ? m_pWindow : nullptr; }

private:
    CWnd* m_pWindow;
    QPointer<QObject> m_context;
};

// Every CWnd that has a window, oldest first.
const std::vector<CWnd*>& AttachedWindows();
// The window attached to exactly that widget, or null.
CWnd* WindowAt(const QWidget* widget);
// The windows of that widget and of those around it, innermost first, up to the top-level one.
std::vector<WindowGuard> WindowsAround(const QWidget* widget);

// Shows filter the events of watched for as long as window has its widget. Answering true consumes the event.
void WatchEvents(const CWnd& window, QObject& watched, std::function<bool(QEvent&)> filter);

// Takes the mouse and the keys while a drag is under way; true when it consumed the event.
bool FilterDragInput(QEvent& event);
