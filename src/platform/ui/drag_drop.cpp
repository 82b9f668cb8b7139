/*
 * Runs one drag at a time from the application's input events. DoDragDrop creates the Drag and
 * returns; from then on FilterDragInput feeds it mouse events, and it calls the drop target
 * registered for the window under the mouse. A drag ends by drop, Escape or loss of the left
 * button, and destroying the Drag restores the cursor.
 */
#include "platform/ui/drag_drop.h"

#include "platform/ui/qt/wnd_impl.h"

#include <QApplication>
#include <QMouseEvent>

namespace {

// The drag under way. The source holds the mouse, so all mouse events pass here until the button is released.
class Drag {
public:
    Drag(CWnd& source, COleDataObject data) : m_topLevel(WidgetOf(source)->window()), m_data(std::move(data))
    {
        QApplication::setOverrideCursor(Qt::ForbiddenCursor);
    }
    ~Drag() { QApplication::restoreOverrideCursor(); }
    Drag(const Drag&) = delete;
    Drag& operator=(const Drag&) = delete;

    // The order matters: the old target is left before the new one is entered, and OnDragOver
    // comes last because its answer sets both the cursor and what Drop will do.
    void MoveTo(QPoint screenPoint)
    {
        CWnd* window = TargetWindowAt(screenPoint);
        const bool enters = window != m_window.Get();
        if (enters)
            Leave();
        m_window = WindowGuard(window);
        if (window)
            m_point = FromQPoint(ClientWidgetOf(*window)->mapFromGlobal(screenPoint));
        if (enters && Target())
            Target()->OnDragEnter(m_data, m_point);
        m_effect = Target() ? Target()->OnDragOver(m_point) : DROPEFFECT_NONE;
        QApplication::changeOverrideCursor(m_effect == DROPEFFECT_NONE   ? Qt::ForbiddenCursor
                                           : m_effect == DROPEFFECT_COPY ? Qt::DragCopyCursor
                                                                         : Qt::DragMoveCursor);
    }

    void Drop()
    {
        // The point and effect are those of the latest MoveTo.
        if (Target() && m_effect != DROPEFFECT_NONE)
            Target()->OnDrop(m_point, m_effect);
        else
            Leave();
    }

    void Leave()
    {
        if (Target())
            Target()->OnDragLeave();
    }

private:
    // Looked up at each use, because a target that is destroyed during the drag clears itself from
    // its windows.
    COleDropTarget* Target() const { return m_window.Get() ? m_window.Get()->GetImpl().dropTarget : nullptr; }

    CWnd* TargetWindowAt(QPoint screenPoint) const
    {
        if (!m_topLevel)
            return nullptr;
        const QPoint point = m_topLevel->mapFromGlobal(screenPoint);
        const QWidget* widget = m_topLevel->childAt(point);
        // childAt finds nothing where the top-level window itself lies bare, yet that window may
        // be a target too.
        if (!widget && m_topLevel->rect().contains(point))
            widget = m_topLevel;
        for (const WindowGuard& window : WindowsAround(widget)) {
            // The first window with a target decides. If it is disabled, the search ends without
            // trying the windows around it.
            if (window.Get()->GetImpl().dropTarget)
                return WidgetOf(*window.Get())->isEnabled() ? window.Get() : nullptr;
        }
        return nullptr;
    }

    QPointer<QWidget> m_topLevel;
    COleDataObject m_data;
    WindowGuard m_window{nullptr};
    CPoint m_point;
    DROPEFFECT m_effect = DROPEFFECT_NONE;
};

std::unique_ptr<Drag> g_drag;

} // namespace

void DoDragDrop(CWnd& source, COleDataObject data)
{
    if (source.IsWindow() && !g_drag)
        g_drag = std::make_unique<Drag>(source, std::move(data));
}

bool FilterDragInput(QEvent& event)
{
    if (!g_drag)
        return false;
    if (event.type() == QEvent::KeyPress) {
        // g_drag is emptied before the target is called, so the target's code finds no drag under
        // way. The old Drag lives to the end of the statement. All other keys are swallowed during
        // a drag.
        if (static_cast<QKeyEvent&>(event).key() == Qt::Key_Escape)
            std::exchange(g_drag, nullptr)->Leave();
        return true;
    }
    if (event.type() != QEvent::MouseMove && event.type() != QEvent::MouseButtonRelease)
        return false;

    const auto& mouse = static_cast<QMouseEvent&>(event);
    // A release also moves first, so that the drop happens where the button went up.
    g_drag->MoveTo(mouse.globalPosition().toPoint());
    if (event.type() == QEvent::MouseButtonRelease && mouse.button() == Qt::LeftButton)
        std::exchange(g_drag, nullptr)->Drop();
    else if (!mouse.buttons().testFlag(Qt::LeftButton))
        std::exchange(g_drag, nullptr)->Leave();
    return true;
}

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    for (CWnd* window : AttachedWindows()) {
        // Another target may have been registered for the window since; that one must stay.
        if (window->GetImpl().dropTarget == this)
            window->GetImpl().dropTarget = nullptr;
    }
}

void COleDropTarget::Register(CWnd& window)
{
    // Replaces a target registered earlier for the same window.
    window.GetImpl().dropTarget = this;
}
