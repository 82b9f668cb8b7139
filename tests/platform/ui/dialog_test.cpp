/*
 * Opens dialogs modally and plays the person who answers them. DoModal and the choosers return
 * only when the dialog has ended, so a test first hands m_ui a script for the dialog to come, then
 * makes the call, and afterwards checks the result, the dialog's members and the log. Where
 * RunUnattended was called there is no script, and the calls have to come back by themselves. The
 * last test turns to the driver and checks that a wrong or missing script ends in a failure.
 */
#include "platform/base/scope_guard.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/choosers.h"
#include "platform/ui/dialogs/file_dialog.h"
#include "platform/ui/dialogs/message_box.h"
#include "platform/ui/dialogs/tab_dialog.h"
#include "platform/ui/qt/bridge.h"
#include "res/dialogs/page.h"
#include "res/dialogs/tabs.h"
#include "support/base_files.h"
#include "window_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>

#include <future>
#include <gtest/gtest-spi.h>

namespace {

using Dialogs = WindowFixture;

// A form whose behaviour a test can change while it is open, by setting its members from a script.
// The exchange works both ways: name and flag fill the controls when the dialog opens and take
// their contents when it ends with OK.
struct FormDialog : CYkUiDialog {
    FormDialog() : CYkUiDialog(IDD_CONTROLS) {}

    void DoDataExchange(CDataExchange& dx) override
    {
        DDX_Control(dx, IDC_KIND, kinds);
        DDX_Text(dx, IDC_NAME, name);
        DDX_Check(dx, IDC_FLAG, flag);
    }
    bool OnInitDialog() override
    {
        CYkUiDialog::OnInitDialog();
        afterInit();
        return true;
    }
    // Returning true keeps the key from the dialog, so Enter then confirms nothing.
    bool PreTranslateMessage(const KeyEvent& key) override { return takesEnter && key.key == Key::Return; }
    bool FinishesByItself() const override { return finishesByItself; }

    CComboBox kinds;
    CString name = u"old";
    bool flag = false, takesEnter = false, finishesByItself = false;
    // Runs while the dialog is being set up, after the base class has done its part; empty by
    // default so that it can be called without a check.
    std::function<void()> afterInit = [] {};
};

TEST_F(Dialogs, OkTakesTheControlsValuesAndEveryWayOfCancellingDoesNot)
{
    // One object goes through all the runs below. If any cancelled run stored its text, the script
    // of the last run would find lost in the field in place of old.
    FormDialog dialog;
    const std::vector<UiDriver::Script> waysOut{[](UiWindow& w) { w.Click(IDCANCEL); },
                                                [](UiWindow& w) { w.Press(Key::Escape); },
                                                [](UiWindow& w) { w.Close(); },
                                                [](UiWindow& w) {
                                                    // reached with Tab, Cancel takes Enter
                                                    w.Widget(IDCANCEL)->setFocus(Qt::TabFocusReason);
                                                    w.Press(Key::Return);
                                                }};
    for (const auto& leave : waysOut) {
        m_ui.ExpectDialog(IDD_CONTROLS, [&](UiWindow& window) {
            window.SetText(IDC_NAME, u"lost");
            leave(window);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }

    // A button that was only clicked, as Help is, does not keep Enter from the default button.
    int actions = 0;
    dialog.MapCommand(IDC_ACTION, [&] { ++actions; });
    m_ui.ExpectDialog(IDD_CONTROLS, [&](UiWindow& window) {
        window.Click(IDC_ACTION);
        // Enter must go to OK. Had the clicked button become the default, the count would be 2 and
        // the dialog still open.
        window.Press(Key::Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(actions, 1);

    m_ui.ExpectDialog(IDD_CONTROLS, [&](UiWindow& window) {
        EXPECT_EQ(window.Text(IDC_NAME), u"old");
        window.Click(IDC_FLAG);
        // More than the 32767 characters at which a QLineEdit stops by default, so a limit left in
        // place would show as a shorter name.
        window.SetText(IDC_NAME, CString(40000, u'x'));
        dialog.takesEnter = true;
        // The first Enter is swallowed by PreTranslateMessage and the window stays; the second,
        // with the flag taken back, confirms.
        window.Press(Key::Return);
        EXPECT_TRUE(window.IsOpen());
        dialog.takesEnter = false;
        window.Press(Key::Return);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(std::tuple(dialog.name.size(), dialog.flag), std::tuple(40000, true));
    // The object outlives its window: after DoModal the values are still there, while neither the
    // dialog nor the control bound to it has a window.
    EXPECT_FALSE(dialog.IsWindow() || dialog.kinds.IsWindow());
}

TEST_F(Dialogs, ADialogThatCannotOpenOrEndsAtOnceIsNeverShown)
{
    // There is no template 99, which is told by a result of its own and not as a cancel.
    EXPECT_EQ(CDialog(99).DoModal(), CDialog::kNotCreated);
    FormDialog dialog;
    // Ends the dialog while it is still being set up. No script is given, so if a window did
    // appear the driver would fail the test.
    dialog.afterInit = [&] { dialog.EndDialog(42); };
    EXPECT_EQ(dialog.DoModal(), 42);
}

TEST_F(Dialogs, SizeAndDialogDataComeBackUnderTheDialogsName)
{
    // The first two share a name and therefore what is stored under it. The third has none, so it
    // opens at another size and finds no data.
    FormDialog first, second, other;
    first.SetDialogName(u"remembered");
    second.SetDialogName(u"remembered");
    first.SetDialogData(u"LastTab", 2);
    // The size is kept even though the dialog is cancelled, unlike the values of its controls.
    m_ui.ExpectDialog(IDD_CONTROLS, [](UiWindow& window) {
        window.Resize(611, 533);
        window.Click(IDCANCEL);
    });
    first.DoModal();

    EXPECT_EQ(Show(second).Widget()->size(), QSize(611, 533));
    EXPECT_EQ(second.GetDialogData(u"LastTab"), 2);
    EXPECT_NE(Show(other).Widget()->size(), QSize(611, 533));
    EXPECT_EQ(other.GetDialogData(u"LastTab"), std::nullopt);
}

// Wherever the main window is, and wherever the dialog was last time, it opens over the main window's middle, as far as
// the screen lets it; its size it keeps.
TEST_F(Dialogs, ADialogOpensOverTheMainWindowWithItsRememberedSize)
{
    QWidget main;
    CWnd mainWnd;
    AttachWidget(mainWnd, main);
    // The application gets a pointer to a local object, so it must not keep it beyond this test.
    // Being declared last, this is undone first, before mainWnd and main go.
    const ScopedValue mainWindow(AfxGetApp()->m_pMainWnd, &mainWnd);
    const QRect desk = main.screen()->availableGeometry();
    // Just the first place has room around it. In the last, the main window's middle is about 100
    // from the left edge of the screen, so a dialog 450 wide and centred there would begin some
    // 125 outside and has to be pushed in.
    const QRect corners[] = {{desk.left() + 300, desk.top() + 200, 400, 300},
                             {desk.right() - 400, desk.bottom() - 300, 400, 300},
                             {desk.left(), desk.top(), 200, 150}};
    for (const QRect& corner : corners) {
        main.setGeometry(corner);
        main.show();
        FormDialog dialog;
        dialog.SetDialogName(u"placed");
        m_ui.ExpectDialog(IDD_CONTROLS, [&](UiWindow& window) {
            const QRect placed = window.Widget()->frameGeometry();
            EXPECT_TRUE(desk.contains(placed)) << corner.x();
            EXPECT_TRUE(placed.intersects(main.frameGeometry())) << corner.x();
            const bool roomAround = corner.x() == desk.left() + 300;
            // Exact centring is asked for where there is room; at the edges it is enough that the
            // dialog is wholly on the screen and still touches the main window.
            EXPECT_TRUE(!roomAround || placed.center() == main.frameGeometry().center());
            EXPECT_EQ(window.Widget()->size(), QSize(450, 400)) << "remembered";
            window.Widget()->move(desk.topLeft());
            window.Click(IDCANCEL);
        });
        // The stored bounds hold a position as well as a size. The 450 by 400 must be used and the
        // 0,0 ignored.
        dialog.SetDialogData(u"Bounds", u"0,0,450,400");
        dialog.DoModal();
    }

    // One that has no size of its own yet is centred at the size that its layout gives it.
    main.setGeometry(corners[0]);
    FormDialog fresh;
    m_ui.ExpectDialog(IDD_CONTROLS, [&](UiWindow& window) {
        EXPECT_EQ(window.Widget()->frameGeometry().center(), main.frameGeometry().center());
        window.Click(IDCANCEL);
    });
    fresh.DoModal();
}

TEST_F(Dialogs, AModalDialogStepsAsideForPickingAndGoesOn)
{
    FormDialog dialog;
    dialog.MapCommand(IDC_ACTION, [&] {
        // Runs inside the dialog's own command, with DoModal still waiting further up the stack.
        // While the dialog is modal Qt blocks input to the other windows, so for picking there it
        // must stop being modal, and become so again on completion without DoModal returning.
        EditorCommandScope picking = dialog.BeginEditorCommand();
        m_ui.Pump();
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        picking.CompleteEditorCommand();
        EXPECT_NE(QApplication::activeModalWidget(), nullptr);
    });
    m_ui.ExpectDialog(IDD_CONTROLS, [](UiWindow& window) {
        window.Click(IDC_ACTION);
        // The same window is modal again, and OK still ends the call that opened it.
        EXPECT_EQ(QApplication::activeModalWidget(), window.Widget());
        window.Click(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
}

TEST_F(Dialogs, UnattendedNothingWaitsForAPerson)
{
    RunUnattended();
    // Each box is answered with the choice that agrees to least: No, Cancel, or OK where nothing
    // else is offered. The texts go to the log instead.
    EXPECT_EQ(MessageBox(nullptr, u"a", u"", MB_OK | MB_ICONERROR), IDOK);
    EXPECT_EQ(MessageBox(nullptr, u"b", u"", MB_YESNO), IDNO);
    EXPECT_EQ(MessageBox(nullptr, u"c", u"", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(TakeLog(), u"a b c");
    // With no script set, these too must return as cancelled at once and add nothing to the log.
    EXPECT_EQ(FormDialog().DoModal(), IDCANCEL);
    EXPECT_EQ(CFileDialog({}).DoModal(), IDCANCEL);
    EXPECT_EQ(ChoosePaletteColor(nullptr, 2), std::nullopt);
}

TEST_F(Dialogs, ADialogThatFinishesByItselfRunsUnattendedAndHoldsOtherWorkBack)
{
    RunUnattended();
    CDialog palette(IDD_CONTROLS);
    ASSERT_TRUE(palette.Create());
    // Queued before the modal dialog starts, so it is due the whole time that the dialog runs.
    palette.Post(Note(u"refresh"));
    FormDialog dialog;
    // Without this the dialog would be cancelled at once, as in the test before.
    dialog.finishesByItself = true;
    // Keeps the future beyond the handler: the destructor of one that std::async returned waits
    // for its thread, so a discarded one would hold up the set-up. Declared after dialog, it is
    // also destroyed before it, and the thread cannot outlive the dialog it uses.
    std::future<void> worker;
    dialog.afterInit = [&] {
        worker = std::async(std::launch::async, [&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            // The worker does not end the dialog itself but posts the call to it. This work
            // belongs to the running dialog and must get through, although the work of the other
            // window is held back.
            dialog.Post([&] { dialog.EndDialog(7); });
        });
    };

    EXPECT_EQ(dialog.DoModal(), 7);
    // The refresh has waited through the whole run and comes with the first pumping afterwards.
    EXPECT_EQ(TakeLog(), u"");
    m_ui.Pump();
    EXPECT_EQ(TakeLog(), u"refresh");
}

struct Page : CYkUiTabChildDialog {
    Page() : CYkUiTabChildDialog(IDD_PAGE) {}
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, IDC_VALUE, value); }

    CString value;
};

// The main dialog with two pages, each of them a Page with a field of the same id. The range page
// has a help tag of its own; the quick page has none and is served by the main dialog's name.
struct TabDialog : CYkUiTabMainDialog {
    TabDialog() : CYkUiTabMainDialog(IDD_TABS)
    {
        MapCommand(IDC_TABS_HELP, [this] { OnDialogHelp(); });
    }
    void DoDataExchange(CDataExchange& dx) override { DDX_Control(dx, IDC_PAGES, tabs); }
    bool OnInitDialog() override
    {
        SetDialogName(u"main");
        range.SetDialogHelpTag(u"range");
        // A page that cannot be added makes the initialisation report failure, and the second is
        // then not tried.
        return tabs.AddTab(u"Quick", quick) && tabs.AddTab(u"Range", range);
    }

    CYkUiTab tabs;
    Page quick, range;
};

TEST_F(Dialogs, TabsReportOnlyTheUsersSwitchesAndShareDataExchangeAndHelp)
{
    AfxGetApp()->onHelp = [&](const HelpRequest& help) { m_log.push_back(u"help:" + help.topic); };
    TabDialog dialog;
    bool refuses = true;
    dialog.tabs.onSelChange = [&] {
        m_log.push_back(ToText(dialog.tabs.GetActiveTab()));
        // Turns the first switch back from within its own notification, once. The log shows no 0
        // for it, as the program's own switching is not reported.
        if (std::exchange(refuses, false))
            dialog.tabs.SetActiveTab(0);
    };
    m_ui.ExpectDialog(IDD_TABS, [&](UiWindow& window) {
        window.Select(IDC_PAGES, u"Range");
        EXPECT_TRUE(dialog.quick.IsWindowVisible());
        // Both pages have this id, and the one in front is meant: here quick, since the switch was
        // turned back, and range further down.
        window.SetText(IDC_VALUE, u"one");
        window.Press(Key::F1);
        // Tab leads out of the page to the buttons of the main dialog, as if all were one window.
        window.Press(Key::Tab);
        EXPECT_EQ(window.FocusedId(), IDOK);
        window.Select(IDC_PAGES, u"Range");
        window.Click(IDC_TABS_HELP);
        window.SetText(IDC_VALUE, u"two");
        EXPECT_EQ(dialog.range.GetFocusedCtrlID(), IDC_VALUE);
        // Pressed in a field of the page, Enter confirms the main dialog, and the values of both
        // pages are taken, also that of the hidden one.
        window.Press(Key::Return);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.quick.value + dialog.range.value, u"onetwo");
    // Pumps first, so that a notification that came late would still be caught by the comparison.
    m_ui.Pump();
    EXPECT_EQ(TakeLog(), u"1 help:main 1 help:range");
}

TEST_F(Dialogs, AFileDialogHasItsExtraControlsAndStaysOpenUntilItsHookAgrees)
{
    struct ExportDialog : CFileDialog {
        using CFileDialog::CFileDialog;
        // Agrees once the extra field has some text, so the same dialog can be refused first and
        // accepted later.
        bool OnFileNameOK() override { return !GetDlgItemText(IDC_VALUE).empty(); }
    };
    const TempFolder folder;
    ExportDialog dialog({.mode = FileDialogOptions::Mode::Save,
                         .filter = u"Text (*.txt)|*.txt|Table|*.*||",
                         .initialFolder = folder.Path().u16string(),
                         .defaultExtension = u"txt",
                         .extraTemplateId = IDD_PAGE});
    m_ui.ExpectFileDialog([](UiWindow& window) {
        // Refused because the field is still empty. The dialog has to stay open, or the two steps
        // after it would have no window.
        window.ChooseFile(u"refused");
        window.SetText(IDC_VALUE, u"x");
        // The filter is counted from 1, so 2 is Table. Its pattern names no extension, and the
        // name gets the default one: links becomes links.txt.
        window.ChooseFile(u"links", 2);
    });

    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.GetPathName(), (folder / "links.txt").u16string());
    EXPECT_EQ(dialog.GetFileName(), u"links.txt");
    EXPECT_EQ(dialog.GetFilterIndex(), 2);
}

TEST_F(Dialogs, MessageBoxesAndChoosersAnswerWhatWasChosen)
{
    // The tags are expected as part of the text, so the box must show them literally and not as
    // bold type.
    m_ui.ExpectMessage(u"<b>a</b>", IDNO);
    EXPECT_EQ(MessageBox(nullptr, u"Keep <b>a</b>?", u"Title", MB_YESNOCANCEL), IDNO);
    m_ui.ExpectColorDialog(142);
    EXPECT_EQ(ChoosePaletteColor(nullptr, 2), 142);

    m_ui.ExpectOtherDialog([](UiWindow& window) {
        // No label touches the box above it.
        const auto* effects = window.Widget()->findChild<QGroupBox*>();
        for (const auto* label : window.Widget()->findChildren<QLabel*>()) {
            // The contents are in the label's own coordinates and the box in those of its parent,
            // so the label's position is added to make them comparable. Labels with another
            // parent, or above the box, are let through by the check.
            const QRect box = effects->geometry(), words = label->contentsRect().translated(label->pos());
            const bool below = label->parentWidget() == effects->parentWidget() && words.top() >= box.top();
            EXPECT_TRUE(!below || words.top() - box.bottom() >= 4) << label->text().toStdString();
        }
        window.Widget()->findChild<QFontDialog*>()->setCurrentFont(ToQFont({.pointSize = 18, .underline = true}));
        window.Click(IDOK);
    });
    const auto choice = ChooseFont(nullptr, u"Format", {{.pointSize = 9}, RGB(1, 2, 3)}, {});
    ASSERT_TRUE(choice);
    EXPECT_EQ(std::tuple(choice->font.pointSize, choice->font.underline, choice->color),
              std::tuple(18, true, RGB(1, 2, 3)));

    // Enter confirms from the colour list too, not only from the font lists.
    m_ui.ExpectOtherDialog([](UiWindow& window) {
        // Looks at direct children alone, as the font dialog embedded in the window can have combo
        // boxes of its own.
        auto* colors = window.Widget()->findChild<QComboBox*>(QString(), Qt::FindDirectChildrenOnly);
        colors->setCurrentText("Red");
        colors->setFocus();
        window.Press(Key::Return);
    });
    const auto entered = ChooseFont(nullptr, u"Format", {{.pointSize = 9}, RGB(1, 2, 3)}, {});
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->color, RGB(255, 0, 0));

    // After Help, Enter still confirms.
    int helps = 0;
    m_ui.ExpectOtherDialog([](UiWindow& window) {
        auto* help = window.Widget()->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Help);
        // A real mouse click, since that may move the focus to the button. If Enter then pressed
        // Help again, the count would be 2 and the dialog would stay open.
        QTest::mouseClick(help, Qt::LeftButton);
        window.Press(Key::Return);
    });
    EXPECT_TRUE(ChooseFont(nullptr, u"Format", {{.pointSize = 9}, RGB(1, 2, 3)}, [&] { ++helps; }));
    EXPECT_EQ(helps, 1);
}

TEST_F(Dialogs, TheDriverFailsRatherThanHangs)
{
    // The macro passes when its statement yields exactly one failure with the given text. Three
    // mistakes are covered: a box or dialog that nobody announced, a script that does not close
    // its dialog, and an announced popup that never came.
    EXPECT_NONFATAL_FAILURE(MessageBox(nullptr, u"surprise", u""), "surprise");
    EXPECT_NONFATAL_FAILURE(FormDialog().DoModal(), "Not expected");
    m_ui.ExpectDialog(IDD_CONTROLS, [](UiWindow&) {});
    EXPECT_NONFATAL_FAILURE(FormDialog().DoModal(), "Left open");
    // The driver is a temporary and ends with the statement, by which time the missing popup must
    // have been reported.
    EXPECT_NONFATAL_FAILURE(UiDriver().ExpectPopup(0), "Never appeared");
}

} // namespace
