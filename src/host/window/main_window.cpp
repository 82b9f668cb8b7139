/*
 * Turns tab clicks, typed text, menu choices and the close button into command lines that pass
 * through Submit to the interpreter, and lets a running command ask for input by blocking in a
 * nested event loop. Ask publishes its Wait through m_wait; Answer fills it and ends the loop.
 * Lines submitted while a prompt waits are parked in m_submitted and run from a timer once Ask has
 * returned. The idle watch calls RefreshFrame, which reads the current document afresh, so the
 * tabs, the caption and the status texts need no change notifications.
 */
#include "host/window/main_window.h"

#include "host/api/selection.h"
#include "host/core/host_state.h"
#include "host/core/notation.h"
#include "host/script/interpreter.h"
#include "host/window/canvas.h"
#include "host/window/command_panel.h"
#include "host/window/help_window.h"
#include "host/window/menus.h"
#include "platform/base/files.h"
#include "platform/base/format.h"
#include "platform/ui/application.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/qt/bridge.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTimer>

namespace {

constexpr CStringView kProgramName = u"Korvane";
constexpr QSize kFirstSize(1280, 860);
constexpr int kCommandPanelHeight = 96;

// Starts in the folder of the current drawing, or with no folder set when none is open. Ending the
// dialog with anything but IDOK gives nullopt.
std::optional<std::filesystem::path> AskForDrawingFile(CWnd& owner, FileDialogOptions options)
{
    const YkApDocument* current = ykDocManagerPtr()->curDocument();
    options.initialFolder = current ? FromPath(current->fileName().parent_path()) : CString();
    options.filter = u"Drawings (*.kvd)|*.kvd|All files (*.*)|*.*||";
    options.defaultExtension = u"kvd";
    CFileDialog dialog(std::move(options), &owner);
    return dialog.DoModal() == IDOK ? std::optional(ToPath(dialog.GetPathName())) : std::nullopt;
}

QString CaptionOf(const YkApDocument& document)
{
    return ToQString(document.title() + (document.isReadOnly() ? u" (read-only)" : u"") +
                     (document.database()->isModified() ? u" *" : u""));
}

QString StateOf(const YkApDocument& document)
{
    const YkDbLayer& layer = document.database()->clayer();
    const bool editingReference = ykapLongTransactionManagerPtr()->currentLongTransactionFor(&document) != nullptr;
    return ToQString(Format(u"Layer %s%s%s", layer.name, layer.locked ? u" (locked)" : u"",
                            editingReference ? u", editing a reference" : u""));
}

// Tabs count from 0 and the command from 1, so tab 0 gives "switch 1".
CString SwitchLine(int tab)
{
    return u"switch " + ToText(tab + 1);
}

// Calls a function whenever the program falls idle.
class IdleWatch : public CWnd {
public:
    explicit IdleWatch(std::function<void()> onIdle) : m_onIdle(std::move(onIdle)) {}

protected:
    void OnIdleUpdateCmdUI() override { m_onIdle(); }

private:
    std::function<void()> m_onIdle;
};

} // namespace

// The widgets are created without a parent. The layout, the splitter and the status bar adopt them
// below, after which Qt deletes them with the window, so the raw pointers are not deleted here.
MainWindow::MainWindow()
    : m_tabs(new QTabBar), m_canvas(new Canvas), m_commandPanel(new CommandPanel), m_stateLabel(new QLabel),
      m_pointLabel(new QLabel), m_frame(std::make_unique<IdleWatch>([this] { RefreshFrame(); }))
{
    m_tabs->setObjectName(QStringLiteral("drawings"));
    m_tabs->setTabsClosable(true);
    m_tabs->setExpanding(false);
    m_tabs->setDocumentMode(true);
    // A click on a tab leaves the keyboard focus on the command line.
    m_tabs->setFocusPolicy(Qt::NoFocus);

    auto* splitter = new QSplitter(Qt::Vertical);
    splitter->addWidget(m_canvas);
    splitter->addWidget(m_commandPanel);
    KeepClearOfFloatingBars(*m_commandPanel); // what is typed and printed stays in sight
    splitter->setStretchFactor(0, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({kFirstSize.height(), kCommandPanelHeight});

    setCentralWidget(new QWidget);
    auto* column = new QVBoxLayout(centralWidget());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_tabs);
    column->addWidget(splitter, 1);

    // Layer names go into this label. With the default automatic format, a name that looks like
    // markup would be rendered as rich text.
    m_stateLabel->setTextFormat(Qt::PlainText);
    m_stateLabel->setIndent(16);
    statusBar()->addPermanentWidget(m_pointLabel);
    statusBar()->addPermanentWidget(m_stateLabel);
    // Keeps QMainWindow from popping up its own list of dock windows and toolbars on a right
    // click.
    setContextMenuPolicy(Qt::NoContextMenu);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomRightCorner, Qt::RightDockWidgetArea);
    resize(kFirstSize);

    // Whatever is typed in the drawing goes to the command line.
    m_canvas->setFocusProxy(&m_commandPanel->Input());
    // With this proxy, the setFocus in Ask puts the caret into the command line.
    setFocusProxy(&m_commandPanel->Input());
    ConnectParts();
    AttachWidget(*m_frame, *this);
    AttachWidget(m_commandInput, m_commandPanel->Input());
}

// The help window may at this moment belong to a dialog instead of this window, so it is deleted
// explicitly. If its owner has already deleted it, the QPointer is null and nothing happens.
MainWindow::~MainWindow()
{
    delete m_help;
}

void MainWindow::ConnectParts()
{
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int tab) { Submit({SwitchLine(tab)}); });
    // The drawing is made current first, so that the close applies to it: the cross on tab 2
    // submits "switch 3" and then "close". If the first line makes RunSubmitted stop, the second
    // is not run.
    connect(m_tabs, &QTabBar::tabCloseRequested, this, [this](int tab) { Submit({SwitchLine(tab), u"close"}); });

    m_canvas->onAnswer = [this](const CString& answer) { Answer(answer); };
    m_canvas->onRightClick = [this](QPoint screenPoint) { OnRightClick(screenPoint); };
    m_canvas->onPointerMoved = [this](const CString& point) { m_pointLabel->setText(ToQString(point)); };

    m_commandPanel->onEntered = [this](const CString& text) { OnEntered(text); };
    // Escape cancels a waiting prompt first. Without one it clears the selection, but not while a
    // command is busy.
    m_commandPanel->onEscape = [this] {
        if (m_wait)
            Answer(std::nullopt);
        else if (ykedEditor()->isQuiescent())
            ykedSSSetFirst({});
    };
    // With nothing selected no line is submitted, so a waiting prompt is left alone; with a
    // selection, Submit cancels it.
    m_commandPanel->onDelete = [this] {
        if (!ykedSSGetFirst().empty())
            Submit({u"erase"});
    };
}

// A command that is given while a prompt waits cancels the prompt, and runs once the asker has finished.
void MainWindow::Submit(const std::vector<CString>& lines)
{
    // Stored before Answer ends the loop, because Ask looks here once the loop has returned. Lines
    // that are still parked are replaced, not added to.
    m_submitted = lines;
    if (m_wait)
        Answer(std::nullopt);
    else
        RunSubmitted();
}

// Runs the parked lines in order until ExecuteLine returns true. They are dropped, not kept for
// later, when a command is still active or a modal dialog is open.
void MainWindow::RunSubmitted()
{
    // Emptied before anything runs: a line may itself prompt, and Ask would otherwise find the old
    // lines and schedule them again.
    const auto lines = std::exchange(m_submitted, {});
    if (ykedEditor()->isQuiescent() && !QApplication::activeModalWidget()) {
        for (const CString& line : lines) {
            if (ExecuteLine(line))
                break;
        }
    }
    // Also needed when nothing ran. A clicked tab is already shown as current, and this moves the
    // mark back to the drawing that really is.
    RefreshFrame();
}

// nullopt means cancelled, while an empty string is a real answer. Taking the pointer out of
// m_wait makes a second call, before the loop has ended, do nothing.
void MainWindow::Answer(std::optional<CString> answer)
{
    if (Wait* wait = std::exchange(m_wait, nullptr)) {
        wait->answer = std::move(answer);
        wait->loop->quit();
    }
}

// Joins the objects gathered on the canvas and the typed text into one answer: "A" and "B" give
// "A,B". If either is empty there is no comma, and if both are, the prompt gets an empty answer.
void MainWindow::OnEntered(const CString& text)
{
    const CString gathered = IdsText(m_canvas->Gathered());
    if (m_wait)
        Answer(gathered.empty() || text.empty() ? gathered + text : gathered + u"," + text);
    else
        Submit({text});
}

void MainWindow::OnRightClick(QPoint screenPoint)
{
    if (m_wait)
        m_commandPanel->Enter();
    else if (ykedEditor()->isQuiescent())
        ShowDrawingMenu(*this, screenPoint, [this](const CString& line) { Submit({line}); });
}

// The window refuses to close until a quit has been requested, and submits "quit" instead. The
// timer lets this handler return first, since the command may prompt or open a dialog.
void MainWindow::closeEvent(QCloseEvent* event)
{
    event->setAccepted(TheHost().quitRequested);
    if (!event->isAccepted())
        QTimer::singleShot(0, this, [this] { Submit({u"quit"}); });
}

void MainWindow::Print(CStringView text)
{
    m_commandPanel->Print(text);
}

std::optional<CString> MainWindow::Ask(const Prompt& prompt)
{
    // Behind a modal dialog nobody could answer.
    if (QApplication::activeModalWidget() || TheHost().quitRequested)
        return std::nullopt;

    m_commandPanel->SetPrompt(prompt);
    m_canvas->BeginPrompt(prompt.kind);
    activateWindow();
    setFocus();
    // A wait cursor that the asker holds would tell the person to wait, when it is their turn.
    QApplication::setOverrideCursor(prompt.kind == Prompt::Kind::Text ? Qt::ArrowCursor : Qt::CrossCursor);

    // Both objects live on this stack frame, so m_wait is valid only until exec returns.
    QEventLoop loop;
    Wait wait{&loop};
    m_wait = &wait;
    loop.exec();
    // Answer has normally cleared this already, but the loop also ends when the application quits.
    // The answer is then still nullopt, which the asker takes as a cancellation.
    m_wait = nullptr;

    QApplication::restoreOverrideCursor();
    m_canvas->EndPrompt();
    m_commandPanel->SetPrompt(std::nullopt);
    // Run directly, the lines would find the asking command still active and be dropped. The timer
    // lets Ask return and the command finish first.
    if (!m_submitted.empty())
        QTimer::singleShot(0, this, [this] { RunSubmitted(); });
    return wait.answer;
}

std::optional<std::filesystem::path> MainWindow::AskFileToOpen()
{
    return AskForDrawingFile(*m_frame, {.mode = FileDialogOptions::Mode::Open, .title = u"Open Drawing"});
}

std::optional<std::filesystem::path> MainWindow::AskFileToSave(const YkApDocument& document)
{
    return AskForDrawingFile(
        *m_frame, {.mode = FileDialogOptions::Mode::Save, .title = u"Save Drawing As", .fileName = document.title()});
}

// Closing the box without choosing Yes or No counts as Cancel.
Screen::SaveChoice MainWindow::AskSaveChanges(const YkApDocument& document)
{
    const int answer = MessageBox(m_frame.get(), Format(u"Save the changes to %s?", document.title()), kProgramName,
                                  MB_YESNOCANCEL | MB_ICONQUESTION);
    return answer == IDYES ? SaveChoice::Save : answer == IDNO ? SaveChoice::Discard : SaveChoice::Cancel;
}

void MainWindow::RefreshFrame()
{
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    // The exchange remembers the new document in the same step, so the canvas is redrawn once per
    // switch and not on each idle pass.
    if (std::exchange(m_shownDocument, document) != document) {
        m_canvas->Invalidate();
        m_canvas->update();
    }
    RefreshTabs();
    setWindowTitle((document ? CaptionOf(*document) + QStringLiteral(" - ") : QString()) + ToQString(kProgramName));
    m_stateLabel->setText(document ? StateOf(*document) : QString());

    const bool clean = ykedGetShortVar(kYkVarCleanScreen) != 0;
    m_tabs->setHidden(clean);
    statusBar()->setHidden(clean);
}

// Keeps tab i showing documents[i]. Surplus tabs go from the end and the rest are relabelled: when
// A of A, B, C closes, the third tab is removed and the other two become B and C.
void MainWindow::RefreshTabs()
{
    // Without this, removing or selecting a tab here would emit currentChanged and submit a
    // "switch" line that nobody asked for.
    const QSignalBlocker quiet(m_tabs);
    const auto documents = ykDocManagerPtr()->documents();
    while (m_tabs->count() > std::ssize(documents))
        m_tabs->removeTab(m_tabs->count() - 1);
    for (int tab = 0; tab < std::ssize(documents); ++tab) {
        // QTabBar takes a single & as the mark of a shortcut key, so "A&B" is stored as "A&&B" to
        // show as typed. The comparison below uses the same doubled form.
        const QString caption = CaptionOf(*documents[tab]).replace(u'&', QStringLiteral("&&"));
        if (tab == m_tabs->count())
            m_tabs->addTab(caption);
        else if (m_tabs->tabText(tab) != caption)
            m_tabs->setTabText(tab, caption);
        if (documents[tab] == ykDocManagerPtr()->curDocument())
            m_tabs->setCurrentIndex(tab);
    }
}

void MainWindow::RefreshMenuBar()
{
    // Posted, so that the menu has gone before the command opens a dialog or starts to prompt.
    FillMenuBar(*menuBar(), [this](const CString& line) { m_frame->Post([this, line] { Submit({line}); }); });
}

void MainWindow::RefreshDrawing()
{
    m_canvas->Invalidate();
}

void MainWindow::RefreshArea(const YkDbExtents& area)
{
    m_canvas->Invalidate(area);
}

void MainWindow::RefreshView()
{
    m_canvas->update();
}

void MainWindow::PaintNow()
{
    // Unlike update, repaint draws before it returns, so the picture changes even while a command
    // keeps the event loop from running.
    m_canvas->repaint();
}

double MainWindow::AspectRatio() const
{
    return static_cast<double>(m_canvas->width()) / m_canvas->height();
}

void MainWindow::ClearStatusMessage()
{
    statusBar()->clearMessage();
}

bool MainWindow::ShowHelp(CStringView topic)
{
    // Created on first use and then kept. If a dialog that owned the window has been destroyed,
    // the QPointer is null again and a new window is made.
    if (!m_help)
        m_help = new HelpWindow(HostFolder() / "guide.md");
    // Only a window that belongs to the modal dialog in front can be used beside it.
    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : this;
    // setParent hides the window and resets its flags, so it is called only for a new owner.
    // Qt::Dialog keeps it a separate window despite having a parent.
    if (m_help->parentWidget() != owner)
        m_help->setParent(owner, Qt::Dialog);
    return m_help->ShowTopic(ToQString(topic));
}

void MainWindow::Quit()
{
    if (!TheHost().console.IsScripted())
        AfxGetApp()->Quit();
}
