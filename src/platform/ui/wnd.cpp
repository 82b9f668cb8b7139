#include "platform/ui/wnd.h"

#include "platform/ui/qt/posted_work.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

// Unlike toPlainText, this leaves no-break spaces alone.
QString TextOf(const QPlainTextEdit& edit)
{
    return edit.document()->toRawText().replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
}

void SetText(QPlainTextEdit& edit, QString text)
{
    if (text.replace("\r\n", "\n") != TextOf(edit))
        edit.setPlainText(text);
}

void SetText(QComboBox& combo, const QString& text)
{
    combo.setCurrentIndex(combo.findText(text));
    combo.setEditText(text);
}

// The windows that are offered a command, in order.
std::vector<WindowGuard> CommandRoute(const CWnd& start)
{
    std::vector<WindowGuard> route;
    const CWnd* inner = nullptr;
    for (const WindowGuard& window : WindowsAround(WidgetOf(start))) {
        CWnd* delegate = window.Get()->GetImpl().commandDelegate;
        if (delegate && delegate != inner)
            route.emplace_back(delegate);
        route.push_back(window);
        inner = window.Get();
    }
    return route;
}

template <class Handler, class... Arguments>
bool RaiseMapped(const std::map<int, Handler>& handlers, int id, Arguments&... arguments)
{
    const auto found = handlers.find(id);
    if (found == handlers.end())
        return false;
    Raise(found->second, arguments...);
    return true;
}

} // namespace

CWnd::CWnd() : m_pImpl(std::make_unique<Impl>(*this)) {}

CWnd::~CWnd()
{
    m_pImpl->destroying = false;
    m_pImpl->Destroy();
    DropPostedWork(*this);
}

bool CWnd::Create(CWnd& parent, int id)
{
    auto panel = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(panel.get());
    layout->setContentsMargins({});
    layout->setSpacing(0);
    return CreateWidget(*this, std::move(panel), parent, id);
}

bool CWnd::SubclassDlgItem(int id, CWnd& parent)
{
    QWidget* control = parent.IsWindow() ? FindControl(*WidgetOf(parent), id) : nullptr;
    return control && (control == m_pImpl->widget || AttachWidget(*this, *control));
}

void CWnd::DestroyWindow()
{
    m_pImpl->Destroy();
}

bool CWnd::IsWindow() const
{
    return !m_pImpl->widget.isNull();
}

int CWnd::GetDlgCtrlID() const
{
    return IsWindow() ? ControlIdOf(*m_pImpl->widget) : 0;
}

CWnd* CWnd::GetParent() const
{
    return IsWindow() ? WindowOf(m_pImpl->widget->parentWidget()) : nullptr;
}

CWnd* CWnd::GetDlgItem(int id)
{
    return IsWindow() && FindControl(*m_pImpl->widget, id) ? &Item(id) : nullptr;
}

CWnd* CWnd::FindItem(int id, bool (*isWanted)(const CWnd*)) const
{
    const QWidget* control = IsWindow() ? FindControl(*m_pImpl->widget, id) : nullptr;
    if (CWnd* attached = WindowAt(control); isWanted(attached))
        return attached;
    for (const auto& item : m_pImpl->items) {
        if (WidgetOf(*item) == control && isWanted(item.get()))
            return item.get();
    }
    return nullptr;
}

CWnd& CWnd::KeepItem(int id, std::unique_ptr<CWnd> item)
{
    if (QWidget* control = IsWindow() ? FindControl(*m_pImpl->widget, id) : nullptr)
        item->m_pImpl->Attach(*control, Impl::Role::StandIn);
    return *m_pImpl->items.emplace_back(std::move(item));
}

CString CWnd::GetWindowText() const
{
    if (const auto* label = WidgetAs<QLabel>(*this))
        return FromQString(label->text());
    if (const auto* button = WidgetAs<QAbstractButton>(*this))
        return FromQString(button->text());
    if (const auto* line = WidgetAs<QLineEdit>(*this))
        return FromQString(line->text());
    if (const auto* edit = WidgetAs<QPlainTextEdit>(*this))
        return FromQString(TextOf(*edit));
    if (const auto* combo = WidgetAs<QComboBox>(*this))
        return FromQString(combo->currentText());
    if (const auto* group = WidgetAs<QGroupBox>(*this))
        return FromQString(group->title());
    return IsWindow() ? FromQString(m_pImpl->widget->windowTitle()) : CString();
}

void CWnd::SetWindowText(CStringView text)
{
    const QString value = ToQString(text);
    if (auto* label = WidgetAs<QLabel>(*this))
        label->setText(value);
    else if (auto* button = WidgetAs<QAbstractButton>(*this))
        button->setText(value);
    else if (auto* line = WidgetAs<QLineEdit>(*this))
        line->setText(value);
    else if (auto* edit = WidgetAs<QPlainTextEdit>(*this))
        SetText(*edit, value);
    else if (auto* combo = WidgetAs<QComboBox>(*this))
        SetText(*combo, value);
    else if (auto* group = WidgetAs<QGroupBox>(*this))
        group->setTitle(value);
    else if (IsWindow())
        m_pImpl->widget->setWindowTitle(value);
}

void CWnd::SetToolTip(CStringView text)
{
    const QString tip = ToQString(text);
    if (IsWindow())
        m_pImpl->widget->setToolTip(Qt::mightBeRichText(tip) ? Qt::convertFromPlainText(tip) : tip);
}

void CWnd::EnableWindow(bool enable)
{
    if (IsWindow())
        m_pImpl->widget->setEnabled(enable);
}

bool CWnd::IsWindowEnabled() const
{
    return IsWindow() && !m_pImpl->widget->testAttribute(Qt::WA_ForceDisabled);
}

void CWnd::ShowWindow(bool show)
{
    if (IsWindow())
        m_pImpl->widget->setVisible(show);
}

bool CWnd::IsWindowVisible() const
{
    return IsWindow() && m_pImpl->widget->isVisible();
}

void CWnd::SetFocus()
{
    if (!IsWindow())
        return;
    QWidget& widget = *m_pImpl->widget;
    if (!widget.isWindow() || widget.focusProxy())
        widget.setFocus();
    if (widget.isWindow())
        SetActiveWindow();
}

bool CWnd::HasFocus() const
{
    const QWidget* focus = IsWindow() ? m_pImpl->widget->window()->focusWidget() : nullptr;
    return focus && m_pImpl->widget->isAncestorOf(focus);
}

void CWnd::SetActiveWindow()
{
    if (!IsWindowVisible())
        return;
    m_pImpl->widget->window()->raise();
    m_pImpl->widget->activateWindow();
}

CRect CWnd::GetClientRect() const
{
    return IsWindow() ? FromQRect(ClientWidgetOf(*this)->rect()) : CRect();
}

void CWnd::MoveWindow(const CRect& rect)
{
    if (IsWindow())
        m_pImpl->widget->setGeometry(ToQRect(rect));
}

CPoint CWnd::ClientToScreen(CPoint point) const
{
    return IsWindow() ? FromQPoint(ClientWidgetOf(*this)->mapToGlobal(ToQPoint(point))) : point;
}

void CWnd::Invalidate()
{
    if (IsWindow())
        ClientWidgetOf(*this)->update();
}

void CWnd::MapCommand(int id, std::function<void()> handler)
{
    m_pImpl->commands[id] = std::move(handler);
}

void CWnd::MapUpdateCommand(int id, std::function<void(CCmdUI&)> handler)
{
    m_pImpl->commandUpdates[id] = std::move(handler);
}

void CWnd::SetCommandDelegate(CWnd* delegate)
{
    m_pImpl->commandDelegate = delegate;
}

bool CWnd::OnCmdMsg(int id)
{
    return RaiseMapped(m_pImpl->commands, id);
}

bool CWnd::SendCommand(int id)
{
    for (const WindowGuard& window : CommandRoute(*this)) {
        if (window.Get() && window.Get()->OnCmdMsg(id))
            return true;
    }
    return false;
}

void CWnd::PostCommand(int id)
{
    Post([this, id] { SendCommand(id); });
}

CCmdUI CWnd::QueryCommandState(int id)
{
    CCmdUI state{id};
    for (const WindowGuard& window : CommandRoute(*this)) {
        if (window.Get() && RaiseMapped(window.Get()->m_pImpl->commandUpdates, id, state))
            break;
    }
    return state;
}

void CWnd::MapMessage(int message, std::function<void(const std::any&)> handler)
{
    m_pImpl->messages[message] = std::move(handler);
}

void CWnd::PostMessage(int message, std::any argument)
{
    Post([this, message, argument = std::move(argument)] {
        if (IsWindow())
            RaiseMapped(m_pImpl->messages, message, argument);
    });
}

void CWnd::Post(std::function<void()> work)
{
    PostWork(*this, std::move(work));
}
