#include "platform/ui/qt/wnd_impl.h"

#include "platform/ui/qt/posted_work.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace {

// Never destroyed, since a window may be a static object of a module.
std::vector<CWnd*>& Registry()
{
    static auto* windows = new std::vector<CWnd*>;
    return *windows;
}

std::vector<WindowGuard> AllWindows()
{
    return {Registry().begin(), Registry().end()};
}

// Unlike QWidget::isAncestorOf, this crosses from a dialog to its owner.
bool IsInside(const QWidget* widget, const QWidget* outer)
{
    while (widget && widget != outer)
        widget = widget->parentWidget();
    return widget != nullptr;
}

// The window that input for this widget is meant for; the widget may be a part of the control.
CWnd* InputWindow(const QWidget& receiver)
{
    QWidget* parent = receiver.parentWidget();
    const auto* scrollArea = qobject_cast<QAbstractScrollArea*>(parent);
    const auto* combo = qobject_cast<QComboBox*>(parent);
    const bool isPart = (scrollArea && scrollArea->viewport() == &receiver) || (combo && !receiver.isWindow());
    return WindowAt(isPart ? parent : &receiver);
}

// Offers something to windows in turn until one takes it. A window that goes meanwhile has taken it.
template <class Offer>
bool OfferInTurn(const std::vector<WindowGuard>& windows, const Offer& offer)
{
    for (const WindowGuard& window : windows) {
        if (!window.Get() || offer(*window.Get()) || !window.Get())
            return true;
    }
    return false;
}

// The button that the user last reached with Tab or a mnemonic, rather than by clicking it.
QPointer<QWidget>& ButtonReachedByKeyboard()
{
    static QPointer<QWidget> button;
    return button;
}

void NoteFocus(QWidget& receiver, const QFocusEvent& event)
{
    const Qt::FocusReason reason = event.reason();
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        ButtonReachedByKeyboard() = qobject_cast<QPushButton*>(&receiver);
    else if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
        ButtonReachedByKeyboard() = nullptr;
}

bool TypesCharacter(const KeyEvent& key)
{
    return (key.key == Key::Character || key.key == Key::Space) && !key.ctrl && !key.alt;
}

class EventWatcher : public QObject {
public:
    EventWatcher(QObject* parent, std::function<bool(QEvent&)> filter) : QObject(parent), m_filter(std::move(filter)) {}

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto filter = m_filter; // NOLINT(performance-unnecessary-copy-initialization): it may delete the watcher
        return filter(*event);
    }

private:
    std::function<bool(QEvent&)> m_filter;
};

} // namespace

const std::vector<CWnd*>& AttachedWindows()
{
    return Registry();
}

CWnd* WindowAt(const QWidget* widget)
{
    CWnd* found = nullptr;
    for (CWnd* window : Registry()) {
        const CWnd::Impl& impl = window->GetImpl();
        if (!widget || impl.widget != widget)
            continue;
        if (!found || impl.role != CWnd::Impl::Role::StandIn || found->GetImpl().role == CWnd::Impl::Role::StandIn)
            found = window;
    }
    return found;
}

std::vector<WindowGuard> WindowsAround(const QWidget* widget)
{
    std::vector<WindowGuard> windows;
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget()) {
        if (CWnd* window = WindowAt(widget))
            windows.emplace_back(window);
    }
    return windows;
}

void WatchEvents(const CWnd& window, QObject& watched, std::function<bool(QEvent&)> filter)
{
    watched.installEventFilter(new EventWatcher(ConnectionContext(window), std::move(filter)));
}

bool CWnd::Impl::Attach(QWidget& target, Role newRole)
{
    window.DestroyWindow();
    widget = &target;
    role = newRole;
    context = std::make_unique<QObject>();
    Registry().push_back(&window);
    QObject::connect(&target, &QObject::destroyed, context.get(), [this] {
        widget = nullptr;
        Detach();
    });
    window.ConnectWidget();
    if (window.OnCreate())
        return true;
    window.DestroyWindow();
    return false;
}

void CWnd::Impl::Detach()
{
    std::erase(Registry(), &window);
    for (CWnd* other : Registry()) {
        if (other->GetImpl().commandDelegate == &window)
            other->GetImpl().commandDelegate = nullptr;
    }
    DropPostedWork(window);
    context.reset();
    commandDelegate = nullptr;
    dropTarget = nullptr;
    destroying = false;

    // The widget may be in the middle of telling us something, so it is deleted later.
    QWidget* detached = std::exchange(widget, nullptr);
    if (detached && role == Role::Owner) {
        detached->hide();
        detached->setParent(nullptr);
        detached->deleteLater();
    }
}

void CWnd::Impl::Destroy()
{
    if (!context || destroying)
        return;
    std::vector<WindowGuard> doomed{WindowGuard(&window)};
    for (CWnd* other : Registry()) {
        if (role == Role::Owner && other != &window && IsInside(other->GetImpl().widget, widget))
            doomed.emplace_back(other);
    }
    for (const WindowGuard& each : doomed) {
        if (each.Get() && !std::exchange(each.Get()->GetImpl().destroying, true))
            each.Get()->OnDestroy();
    }
    for (auto each = doomed.rbegin(); each != doomed.rend(); ++each) {
        if (each->Get())
            each->Get()->GetImpl().Detach();
    }
}

void CWnd::Impl::DestroyAll()
{
    for (const WindowGuard& window : AllWindows()) {
        if (window.Get())
            window.Get()->DestroyWindow();
    }
}

void CWnd::Impl::UpdateAllCommands()
{
    if (ExclusivePosting::IsActive())
        return;
    for (const WindowGuard& window : AllWindows()) {
        if (window.Get())
            window.Get()->OnIdleUpdateCmdUI();
    }
}

bool CWnd::Impl::FilterInput(QWidget& receiver, QEvent& event)
{
    switch (event.type()) {
    case QEvent::FocusIn:
        NoteFocus(receiver, static_cast<QFocusEvent&>(event));
        return false;
    case QEvent::KeyPress:
        return receiver.isEnabled() && FilterKey(receiver, FromQKeyEvent(static_cast<QKeyEvent&>(event)));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return receiver.isEnabled() && FilterMouse(receiver, static_cast<QMouseEvent&>(event));
    default:
        return false;
    }
}

bool CWnd::Impl::FilterKey(QWidget& receiver, const KeyEvent& key)
{
    const auto around = WindowsAround(&receiver);
    if (OfferInTurn(around, [&](CWnd& each) { return each.PreTranslateMessage(key); }))
        return true;

    if (CWnd* control = InputWindow(receiver)) {
        const std::vector<WindowGuard> target{WindowGuard(control)};
        if (OfferInTurn(target, [&](CWnd& each) { return each.OnKeyDown(key); }))
            return true;
        if (TypesCharacter(key) && OfferInTurn(target, [&](CWnd& each) { return each.OnChar(key.character); }))
            return true;
    }
    if (key.key == Key::F1 && !key.shift && !key.ctrl && !key.alt)
        return OfferInTurn(around, [](CWnd& each) { return each.OnHelpInfo(); });

    // Enter presses the button that has the focus rather than the default one. A button that may never be the default,
    // such as Help, only counts when the user moved to it with the keyboard: clicked, it leaves Enter to the default.
    auto* button = qobject_cast<QPushButton*>(&receiver);
    if (key.key != Key::Return || !button || (!button->autoDefault() && ButtonReachedByKeyboard() != button))
        return false;
    button->click();
    return true;
}

bool CWnd::Impl::FilterMouse(const QWidget& receiver, const QMouseEvent& event)
{
    CWnd* control = InputWindow(receiver);
    if (!control)
        return false;
    const MouseEvent mouse = FromQMouseEvent(event);
    return OfferInTurn({WindowGuard(control)}, [&](CWnd& each) {
        if (event.type() == QEvent::MouseMove)
            return each.OnMouseMove(mouse);
        if (event.button() == Qt::RightButton)
            return event.type() != QEvent::MouseButtonRelease && each.OnRButtonDown(mouse);
        if (event.button() != Qt::LeftButton)
            return false;
        if (event.type() == QEvent::MouseButtonPress)
            return each.OnLButtonDown(mouse);
        return event.type() == QEvent::MouseButtonRelease ? each.OnLButtonUp(mouse) : each.OnLButtonDblClk(mouse);
    });
}

void CWnd::Impl::ReportEvent(const QWidget& receiver, QEvent& event)
{
    CWnd* window = WindowAt(&receiver);
    if (!window)
        return;
    switch (event.type()) {
    case QEvent::FocusIn:
        if (static_cast<QFocusEvent&>(event).reason() != Qt::PopupFocusReason)
            window->OnSetFocus();
        break;
    case QEvent::FocusOut:
        if (receiver.window()->focusWidget() != &receiver)
            window->OnKillFocus();
        break;
    default:
        break;
    }
}
