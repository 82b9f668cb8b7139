#include "platform/ui/window_hook.h"

#include "platform/ui/qt/bridge.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

class CSubclassWnd::Filter : public QObject {
public:
    explicit Filter(CSubclassWnd& hook) : m_hook(hook) {}

    void Watch(QWidget* widget)
    {
        if (widget == m_pWatched)
            return;
        if (m_pWatched)
            m_pWatched->removeEventFilter(this);
        m_pWatched = widget;
        if (widget)
            widget->installEventFilter(this);
    }

    bool IsWatching() const { return !m_pWatched.isNull(); }

private:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() != QEvent::Close || !m_hook.OnClose())
            return false;
        event->ignore();
        return true;
    }

    CSubclassWnd& m_hook;
    QPointer<QWidget> m_pWatched;
};

CSubclassWnd::CSubclassWnd() : m_pFilter(std::make_unique<Filter>(*this)) {}

CSubclassWnd::~CSubclassWnd()
{
    m_pFilter->Watch(nullptr);
}

bool CSubclassWnd::HookWindow(CWnd* window)
{
    QWidget* widget = window ? WidgetOf(*window) : nullptr;
    m_pFilter->Watch(widget);
    return widget != nullptr || window == nullptr;
}

bool CSubclassWnd::IsHooked() const
{
    return m_pFilter->IsWatching();
}
