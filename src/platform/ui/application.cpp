#include "platform/ui/application.h"

#include "platform/ui/qt/posted_work.h"
#include "platform/ui/qt/wnd_impl.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QProxyStyle>
#include <QStyleOption>
#include <QThread>
#include <QWidget>

#include <clocale>
#include <map>

namespace {

CWinApp* g_application = nullptr;
QtMessageHandler g_printQtMessage = nullptr;

// Off screen, Qt remarks on every window operation that has no effect there, and on the missing desktop.
void PrintQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (!message.startsWith(u"This plugin does not support") && !message.contains(u"XDG_RUNTIME_DIR not set"))
        g_printQtMessage(type, context, message);
}

void PrepareEnvironment()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!g_printQtMessage)
        g_printQtMessage = qInstallMessageHandler(&PrintQtMessage);
}

bool MayChangeCommandStates(QEvent::Type type)
{
    return type == QEvent::KeyPress || type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MetaCall || type == QEvent::Shortcut ||
           type == QEvent::Close || type == QEvent::Show || type == QEvent::WindowActivate;
}

bool IsReportedToWindows(QEvent::Type type)
{
    return type == QEvent::FocusIn || type == QEvent::FocusOut;
}

void DeleteDiscardedWidgets()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The usual style, but each standard icon, such as those of a docked bar's title, is made once. Qt would make a new
// one for every window that asks, and keep the pixmaps of each one drawn until its cache is full.
class SharedIconStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override
    {
        const Qt::LayoutDirection direction = option   ? option->direction
                                              : widget ? widget->layoutDirection()
                                                       : QGuiApplication::layoutDirection();
        const auto key = std::pair(which, direction);
        auto found = m_icons.find(key);
        if (found == m_icons.end())
            found = m_icons.emplace(key, QProxyStyle::standardIcon(which, option, widget)).first;
        return found->second;
    }

private:
    mutable std::map<std::pair<StandardPixmap, Qt::LayoutDirection>, QIcon> m_icons;
};

} // namespace

// Every event passes through notify exactly once, before Qt hands it from widget to parent.
struct CWinApp::Impl : QApplication {
    Impl(int& argc, char** argv) : QApplication(argc, argv)
    {
        setStyle(new SharedIconStyle);
        connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this, [this] {
            if (commandsAreStale)
                UpdateCommands();
        });
    }

    void UpdateCommands()
    {
        commandsAreStale = false;
        CWnd::Impl::UpdateAllCommands();
        commandsAreStale = false;
    }

    bool notify(QObject* receiver, QEvent* event) override
    {
        if (QThread::currentThread() != thread())
            return QApplication::notify(receiver, event);
        const QEvent::Type type = event->type();
        const QPointer<QWidget> widget = qobject_cast<QWidget*>(receiver);
        const bool consumed = widget && (FilterDragInput(*event) || CWnd::Impl::FilterInput(*widget, *event));
        if (consumed)
            event->accept();
        const bool result = consumed || QApplication::notify(receiver, event);
        if (widget && IsReportedToWindows(type))
            CWnd::Impl::ReportEvent(*widget, *event);
        commandsAreStale = commandsAreStale || MayChangeCommandStates(type);
        return result;
    }

    bool commandsAreStale = true;
};

CWinApp::CWinApp(int& argc, char** argv)
{
    PrepareEnvironment();
    m_pImpl = std::make_unique<Impl>(argc, argv);
    // Qt adopts the user's locale, but numbers in SQL and in files always have a decimal point.
    std::setlocale(LC_NUMERIC, "C");
    g_application = this;
}

CWinApp::~CWinApp()
{
    CWnd::Impl::DestroyAll();
    DeleteDiscardedWidgets();
    g_application = nullptr;
}

int CWinApp::Run()
{
    return QApplication::exec();
}

void CWinApp::Quit(int exitCode)
{
    QApplication::exit(exitCode);
}

void CWinApp::PumpMessages()
{
    QApplication::processEvents();
}

void CWinApp::RunUntilIdle()
{
    do {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    } while (RunPostedWork());
    m_pImpl->UpdateCommands();
    DeleteDiscardedWidgets();
}

CWinApp* AfxGetApp()
{
    return g_application;
}

CWnd* AfxGetMainWnd()
{
    return g_application ? g_application->m_pMainWnd : nullptr;
}

CWaitCursor::CWaitCursor()
{
    if (g_application)
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor()
{
    if (g_application)
        QApplication::restoreOverrideCursor();
}
