/*
 * Exercises the window layer without a user: work posted to windows, the route of commands through
 * nested windows, destruction from inside a handler, idle updates and popup menus. The handlers
 * mostly append a word to m_log, and TakeLog empties that log as it returns it, so one comparison
 * covers which handlers ran, in which order, and that no other word was added. Posted work waits
 * until events are processed, so an empty log before a pump is part of what is checked.
 */
#include "platform/ui/menu.h"
#include "platform/ui/qt/bridge.h"
#include "res/menus/menus.h"
#include "window_fixture.h"

#include <QEventLoop>
#include <QTimer>

#include <thread>

namespace {

using Windows = WindowFixture;

struct Panel : CWnd {
    std::function<void()> destroyed = [] {};
    std::function<void()> idle = [] {};

    void OnDestroy() override { destroyed(); }
    void OnIdleUpdateCmdUI() override { idle(); }
};

TEST_F(Windows, PostedWorkRunsLaterInOrderEvenWhenHiddenAndGoesWithItsWindow)
{
    CDialog hidden(IDD_CONTROLS);
    ASSERT_TRUE(hidden.Create());
    hidden.MapCommand(ID_FIRST, [&] {
        hidden.PostCommand(ID_LAST);
        m_log.emplace_back(u"first");
    });
    hidden.MapCommand(ID_LAST, Note(u"last"));
    hidden.MapMessage(7, [&](const std::any& name) { m_log.push_back(std::any_cast<CString>(name)); });

    hidden.PostCommand(ID_FIRST);
    // Joining the thread first puts the worker's message behind ID_FIRST. ID_LAST is posted only
    // while the handler of ID_FIRST runs, so it comes third.
    std::thread([&] { hidden.PostMessage(7, CString(u"worker")); }).join();
    EXPECT_EQ(TakeLog(), u"");
    m_ui.Pump();
    EXPECT_EQ(TakeLog(), u"first worker last");

    hidden.PostCommand(ID_LAST);
    hidden.DestroyWindow();
    // The same CDialog object gets a new window here, and the command still pending for the old
    // one must not reach it.
    ASSERT_TRUE(hidden.Create());
    m_ui.Pump();
    EXPECT_EQ(TakeLog(), u"");
}

TEST_F(Windows, CommandsGoToTheDelegateFirstAndThenOutwards)
{
    CDialog dialog(IDD_CONTROLS);
    CWnd frame, toolbar, view;
    ASSERT_TRUE(dialog.Create() && frame.Create(dialog) && toolbar.Create(frame) && view.Create(frame));
    frame.SetCommandDelegate(&view);
    view.MapCommand(ID_FIRST, Note(u"view"));
    frame.MapCommand(ID_FIRST, Note(u"frame"));
    dialog.MapCommand(ID_LAST, Note(u"dialog"));
    view.MapUpdateCommand(ID_FIRST, [](CCmdUI& state) { state.Enable(false); });

    EXPECT_TRUE(toolbar.SendCommand(ID_FIRST) && toolbar.SendCommand(ID_LAST));
    EXPECT_FALSE(toolbar.SendCommand(ID_OTHER));
    EXPECT_EQ(toolbar.QueryCommandState(ID_FIRST).enabled, false);
    // The dialog handles ID_LAST but has no update handler for it, so the state is left unset,
    // which differs from true.
    EXPECT_EQ(toolbar.QueryCommandState(ID_LAST).enabled, std::nullopt);
    // With the delegate gone, the frame's own handler has to take ID_FIRST.
    view.DestroyWindow();
    toolbar.SendCommand(ID_FIRST);
    EXPECT_EQ(TakeLog(), u"view dialog frame");
}

TEST_F(Windows, AHandlerMayDeleteItsSenderAndTheWindowsInsideAreTold)
{
    auto dialog = std::make_unique<CDialog>(IDD_CONTROLS);
    UiWindow window = Show(*dialog);
    Panel inner;
    inner.destroyed = [&] { m_log.emplace_back(inner.IsWindow() ? u"told" : u"too late"); };
    ASSERT_TRUE(inner.Create(*dialog));
    dialog->MapCommand(IDC_ACTION, [&] { dialog.reset(); });

    window.Click(IDC_ACTION);

    EXPECT_FALSE(window.IsOpen() || inner.IsWindow());
    EXPECT_EQ(TakeLog(), u"told");
}

TEST_F(Windows, TheEventLoopUpdatesCommandsAfterPostedWorkAndThenRests)
{
    CDialog dialog(IDD_CONTROLS);
    Panel toolbar;
    ASSERT_TRUE(dialog.Create() && toolbar.Create(dialog));
    // Clears the events left from creating the windows, so that the log holds the one update that
    // follows the posted work.
    m_ui.Pump();
    toolbar.idle = Note(u"update");
    dialog.Post(Note(u"work"));

    QEventLoop loop;
    QTimer::singleShot(100, &loop, &QEventLoop::quit);
    loop.exec();

    EXPECT_EQ(TakeLog(), u"work update");
}

TEST_F(Windows, APopupFromAResourceShowsItsStatesAndPostsTheChoice)
{
    CDialog owner(IDD_CONTROLS);
    Show(owner);
    owner.MapCommand(ID_INNER, Note(u"inner"));
    owner.MapUpdateCommand(ID_LAST, [](CCmdUI& state) { state.SetCheck(); });
    auto menu = CMenu::LoadMenu(IDR_TEST_MENU);
    ASSERT_TRUE(menu && menu->EnableMenuItem(ID_FIRST, false));
    EXPECT_FALSE(menu->EnableMenuItem(ID_OTHER, false) || CMenu::LoadMenu(ID_FIRST));

    m_ui.ExpectPopup(ID_INNER);
    menu->TrackPopupMenu({10, 10}, owner);
    EXPECT_EQ(TakeLog(), u"");
    m_ui.Pump();

    EXPECT_EQ(TakeLog(), u"inner");
    EXPECT_EQ(m_ui.PopupItems().size(), 3U);
    EXPECT_FALSE(m_ui.PopupItem(ID_FIRST).enabled);
    EXPECT_TRUE(m_ui.PopupItem(ID_LAST).checked);
}

} // namespace
