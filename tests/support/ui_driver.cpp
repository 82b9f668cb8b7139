/*
 * Answers modal windows and popup menus from within the event loop that they run in. An event
 * filter on the application notices such a window when it shows and queues a timer; when that
 * fires, the window is recorded, matched with an expectation and handed to the answer stored
 * there. Expectations wait in scopes, one for the test itself and one more for each running
 * script. The Expect functions only store a matcher and an answer, so they have to be called
 * before the action that opens the window.
 */
#include "support/ui_driver.h"

#include "platform/ui/application.h"
#include "platform/ui/qt/widgets.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

#include <algorithm>
#include <gtest/gtest.h>
#include <list>

namespace {

// One awaited window: its name for failure messages, the check that recognises it, and what to do
// with it. It serves once, as Take removes it from its scope.
struct Expectation {
    std::string description;
    std::function<bool(QWidget&)> matches;
    std::function<void(QWidget&)> answer;
};

void StartApplication()
{
    // Static, because Qt's application object goes on referring to argc and argv as long as it
    // lives.
    static int argc = 1;
    static char name[] = "test";
    static char* argv[] = {name, nullptr};
    // Lives until the process ends, as the window system cannot be started twice reliably.
    static CWinApp* application = nullptr;
    // An application that the test program has already made is used as it is.
    if (!AfxGetApp() && !application)
        application = new CWinApp(argc, argv);
}

template <class Widget>
bool Is(QWidget& widget)
{
    return qobject_cast<Widget*>(&widget) != nullptr;
}

bool IsColorDialog(QWidget& widget)
{
    return widget.objectName() == u"paletteColorDialog";
}

bool NeedsAnswer(QWidget& widget)
{
    // A submenu has a menu as its parent and is skipped: its commands are reached through the
    // popup it belongs to.
    if (Is<QMenu>(widget))
        return !qobject_cast<QMenu*>(widget.parentWidget());
    return widget.isWindow() && widget.isModal();
}

std::string Describe(QWidget& widget)
{
    if (const auto* box = qobject_cast<QMessageBox*>(&widget))
        return "message box \"" + box->text().toStdString() + '"';
    if (Is<QMenu>(widget))
        return "popup menu";
    return "dialog " + std::to_string(TemplateIdOf(widget)) + " \"" + widget.windowTitle().toStdString() + '"';
}

// Ends a window that nobody has closed, so that the modal loop behind it returns and the test can
// go on to its end. A window of the platform layer is destroyed through its CWnd, any other dialog
// is rejected, and the rest, such as menus, are closed.
void Dismiss(QWidget& widget)
{
    if (CWnd* dialog = WindowAt(&widget))
        dialog->DestroyWindow();
    else if (auto* other = qobject_cast<QDialog*>(&widget))
        other->reject();
    else
        widget.close();
}

// Also finds the buttons of message boxes that were not made by MessageBox.
QAbstractButton* ButtonFor(const QMessageBox& box, int answer)
{
    if (auto* button = qobject_cast<QAbstractButton*>(FindControl(box, answer)))
        return button;
    for (QAbstractButton* button : box.buttons()) {
        const QMessageBox::ButtonRole role = box.buttonRole(button);
        const bool yes = role == QMessageBox::YesRole || role == QMessageBox::AcceptRole;
        const bool no = role == QMessageBox::NoRole || role == QMessageBox::DestructiveRole;
        // Yes and accept roles fit IDYES and IDOK, no and destructive roles fit IDNO, and all
        // others fit IDCANCEL. In a box with Save, Discard and Cancel, IDYES thus presses Save,
        // IDNO Discard and IDCANCEL Cancel.
        const bool fits = yes ? answer == IDYES || answer == IDOK : answer == (no ? IDNO : IDCANCEL);
        // A button with an id of its own was within reach of FindControl above; taking it by its
        // role could press one that has a different id.
        if (fits && ControlIdOf(*button) == 0)
            return button;
    }
    return nullptr;
}

// Calls visit with each command's action, and with whether the user can reach it.
void VisitActions(const QMenu& menu, bool reachable, const std::function<void(QAction&, bool)>& visit)
{
    for (QAction* action : menu.actions()) {
        // The entry that opens a submenu is not visited itself, but when it is disabled all
        // commands below it count as out of reach.
        if (const QMenu* submenu = QMenu::menuInAction(action))
            VisitActions(*submenu, reachable && action->isEnabled(), visit);
        else if (!action->isSeparator())
            visit(*action, reachable && action->isEnabled());
    }
}

void ChooseInMenu(QMenu& menu, int command)
{
    QAction* chosen = nullptr;
    // The first enabled match wins. A disabled command is treated like a missing one and fails the
    // test.
    VisitActions(menu, true, [&](QAction& action, bool enabled) {
        if (!chosen && enabled && action.data().toInt() == command)
            chosen = &action;
    });
    // Closed before the command is triggered, so that whatever the command opens does not meet a
    // popup that is still showing.
    menu.close();
    if (command != 0 && chosen)
        chosen->trigger();
    else if (command != 0)
        ADD_FAILURE() << "The popup menu has no enabled command " << command;
}

// Adapts a script to the form of Expectation::answer. The closure owns the script, since it runs
// after the Expect call has returned; what the script captures by reference must live until then.
std::function<void(QWidget&)> RunScript(UiDriver::Script script)
{
    return [script = std::move(script)](QWidget& widget) {
        UiWindow window(&widget);
        // For looking over the dialogs: DBNEXUS_PICTURES=FOLDER scripts/test
        if (const char* folder = std::getenv("DBNEXUS_PICTURES"))
            widget.grab().save(QString("%1/%2.png").arg(folder, widget.objectName()));
        script(window);
    };
}

} // namespace

// Being a QObject lets it filter the application's events and serve as the context of its timers:
// a timer still waiting when it is destroyed never fires.
class UiDriver::Impl : public QObject {
public:
    Impl() { qApp->installEventFilter(this); }

    ~Impl() override
    {
        // Only the outermost scope needs a look, as Answer moves what a finished script leaves
        // over into the scope around it.
        for (const Expectation& left : m_scopes.front())
            ADD_FAILURE() << "Never appeared: " << left.description;
    }

    // Goes into the innermost scope, which during a script is the one opened for that script.
    void Expect(Expectation expectation) { m_scopes.back().push_back(std::move(expectation)); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show && widget && NeedsAnswer(*widget) && !m_seen.contains(widget)) {
            m_seen.append(widget);
            // The show event arrives before a modal window starts its own loop, so an answer given
            // here would come too early. The timer fires once that loop is running. The guarded
            // pointer turns null if the window is deleted in between.
            QTimer::singleShot(0, this, [this, shown = QPointer(widget)] {
                if (shown && shown->isVisible())
                    Answer(*shown);
                m_seen.removeAll(shown);
            });
        }
        // The filter only listens; the event goes on to its receiver.
        return false;
    }

    std::vector<CString> messages;
    std::vector<CString> messageTitles;
    std::vector<UiMenuItem> popupItems;

private:
    // Deals with one window from start to end. After the matching answer has run, the window must
    // be gone, unless it is marked as finishing by itself; otherwise the test fails and the window
    // is dismissed.
    void Answer(QWidget& widget)
    {
        Record(widget);
        const QPointer<QWidget> alive(&widget);
        // Read before the answer runs, as the widget may be deleted by then.
        const bool finishesByItself = widget.property(kFinishesByItselfProperty).toBool();
        const std::string description = Describe(widget);
        const auto expectation = Take(widget);
        if (expectation) {
            m_scopes.emplace_back();
            expectation->answer(widget);
            // What a script expects last may only come once its dialog has gone.
            auto& outer = *std::prev(m_scopes.end(), 2);
            // Put in front: if the script leaves B while A is waiting outside, the order becomes
            // B, A, and a window that fits both takes B.
            outer.splice(outer.begin(), m_scopes.back());
            m_scopes.pop_back();
        }
        if (finishesByItself || !UiWindow(alive.data()).IsOpen())
            return;
        ADD_FAILURE() << (expectation ? "Left open: " : "Not expected: ") << description;
        // The reference is still good here, as IsOpen has just found the widget through the
        // guarded pointer.
        Dismiss(widget);
    }

    void Record(QWidget& widget)
    {
        if (const auto* box = qobject_cast<QMessageBox*>(&widget)) {
            messages.push_back(FromQString(box->text()));
            messageTitles.push_back(FromQString(box->windowTitle()));
        }
        if (const auto* menu = qobject_cast<QMenu*>(&widget)) {
            popupItems.clear();
            // Copied as plain values, so that a test can ask for them after the menu and its
            // actions are gone.
            VisitActions(*menu, true, [this](QAction& action, bool enabled) {
                popupItems.push_back({action.data().toInt(), FromQString(action.text()), enabled, action.isChecked()});
            });
        }
    }

    // Looks through the scopes from the innermost outwards, and within a scope from front to back.
    // The expectation is removed before its answer runs, so a second window of the same kind,
    // opened by that answer, needs an expectation of its own.
    std::optional<Expectation> Take(QWidget& widget)
    {
        for (auto scope = m_scopes.rbegin(); scope != m_scopes.rend(); ++scope) {
            const auto found = std::find_if(scope->begin(), scope->end(),
                                            [&](const Expectation& each) { return each.matches(widget); });
            if (found != scope->end()) {
                Expectation taken = std::move(*found);
                scope->erase(found);
                return taken;
            }
        }
        return std::nullopt;
    }

    std::list<std::list<Expectation>> m_scopes{1}; // one more for each script that is running
    QList<QPointer<QWidget>> m_seen;               // being answered, even if hidden and shown again meanwhile
};

UiDriver::UiDriver()
{
    // Has to come first, since Impl installs its filter on the application object.
    StartApplication();
    m_pImpl = std::make_unique<Impl>();
}

UiDriver::~UiDriver()
{
    // Destroys the windows that were closed with deleteLater, so that they do not linger into the
    // next test. Impl is still alive here, as members are destroyed only after this body.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void UiDriver::ExpectDialog(int templateId, Script script)
{
    m_pImpl->Expect({"dialog " + std::to_string(templateId),
                     [templateId](QWidget& widget) { return TemplateIdOf(widget) == templateId; },
                     RunScript(std::move(script))});
}

void UiDriver::ExpectMessage(CStringView fragment, int answer)
{
    ExpectMessage(
        fragment, [](UiWindow&) {}, answer);
}

void UiDriver::ExpectMessage(CStringView fragment, const Script& whileShown, int answer)
{
    const auto matches = [wanted = ToQString(fragment)](QWidget& widget) {
        // An empty fragment fits every message box.
        return Is<QMessageBox>(widget) && static_cast<QMessageBox&>(widget).text().contains(wanted);
    };
    const auto press = [answer, whileShown](QWidget& widget) {
        UiWindow box(&widget);
        whileShown(box);
        if (QAbstractButton* button = ButtonFor(static_cast<QMessageBox&>(widget), answer))
            button->click();
        else
            ADD_FAILURE() << "No button " << answer << " in the " << Describe(widget);
    };
    m_pImpl->Expect({"message box with \"" + ToUtf8(fragment) + '"', matches, press});
}

void UiDriver::ExpectPopup(int command)
{
    m_pImpl->Expect(
        {"popup menu", &Is<QMenu>, [command](QWidget& menu) { ChooseInMenu(static_cast<QMenu&>(menu), command); }});
}

void UiDriver::ExpectFileDialog(CStringView path, int filterIndex)
{
    ExpectFileDialog([path = CString(path), filterIndex](UiWindow& dialog) { dialog.ChooseFile(path, filterIndex); });
}

void UiDriver::ExpectFileDialog(Script script)
{
    m_pImpl->Expect({"file dialog", &Is<QFileDialog>, RunScript(std::move(script))});
}

void UiDriver::ExpectColorDialog(int number)
{
    m_pImpl->Expect({"colour dialog", &IsColorDialog, RunScript([number](UiWindow& dialog) {
                         dialog.Widget()->findChild<QSpinBox*>()->setValue(number);
                         dialog.Click(number == 0 ? IDCANCEL : IDOK);
                     })});
}

void UiDriver::ExpectOtherDialog(Script script)
{
    // Message boxes and menus are ruled out, so that this does not use itself up on a window meant
    // for ExpectMessage or ExpectPopup.
    const auto matches = [](QWidget& widget) {
        return TemplateIdOf(widget) == 0 && !Is<QMessageBox>(widget) && !Is<QMenu>(widget);
    };
    m_pImpl->Expect({"dialog", matches, RunScript(std::move(script))});
}

const std::vector<CString>& UiDriver::Messages() const
{
    return m_pImpl->messages;
}

const std::vector<CString>& UiDriver::MessageTitles() const
{
    return m_pImpl->messageTitles;
}

const std::vector<UiMenuItem>& UiDriver::PopupItems() const
{
    return m_pImpl->popupItems;
}

UiMenuItem UiDriver::PopupItem(int command) const
{
    for (const UiMenuItem& item : PopupItems()) {
        if (item.command == command)
            return item;
    }
    // The caller then gets a default item, with command 0 and not enabled.
    ADD_FAILURE() << "The last popup menu had no command " << command;
    return {};
}

UiWindow UiDriver::FindDialog(int templateId) const
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible() && TemplateIdOf(*widget) == templateId)
            return UiWindow(widget);
    }
    return UiWindow(nullptr);
}

void UiDriver::Pump()
{
    AfxGetApp()->RunUntilIdle();
}

bool UiDriver::ShowsWaitCursor()
{
    // Qt keeps override cursors on a stack; this sees the top one, and null when none is set.
    return QApplication::overrideCursor() != nullptr && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
}
