/*
 * Puts dock bars into a plain QMainWindow and checks where they go, what they tell and what they
 * remember. A Bar takes up the place that an earlier one with the same tool id has left, so a test
 * that wants this makes a second Bar with the same id after the first has gone, and tests that
 * don't want it use an id of their own. Sizes settle in the event loop, hence the pumping between
 * a change and its check.
 */
#include "platform/base/resources.h"
#include "platform/ui/application.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/docking/dock_control_bar.h"
#include "platform/ui/docking/tool_bar.h"
#include "platform/ui/qt/bridge.h"
#include "platform/ui/window_hook.h"
#include "res/menus/docking.h"
#include "res/toolbars/manager.h"
#include "support/ui_docking.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDockWidget>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Records what it is told, in order, and can refuse to be closed. The calls that show it are in
// the constructor's body, when the members below are already initialised, so the first event,
// shown, is recorded too.
class Bar : public CZpUiDockControlBar {
public:
    Bar(CWnd& frame, CStringView toolId)
    {
        Create(u"Bar", frame);
        // Has to come before the restoring, since a stored place is found by this id. The
        // rectangle is for a bar without one: docked at the left, 200 wide (50 to 250) and 300
        // high (60 to 360).
        SetToolID(toolId);
        RestoreControlBar(CBRS_ALIGN_LEFT, {50, 60, 250, 360});
        // Lets the layout settle, so that tests can read sizes straight after making a bar.
        AfxGetApp()->RunUntilIdle();
    }

    bool mayClose = true;
    std::vector<std::string> events;

private:
    // False vetoes the closing and leaves the bar as it is.
    bool OnClosing() override { return mayClose; }
    void OnShowWindow(bool shown) override { events.emplace_back(shown ? "shown" : "hidden"); }
    void OnChangedDockedState() override { events.emplace_back(IsFloating() ? "floats" : "docked"); }
};

// Whether the list's field has room for the whole of its chosen entry.
bool ShowsWhole(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    // The frame and the arrow take part of the box, and how much depends on the style, so the
    // style is asked for the part that holds the text.
    const QRect field = box.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box);
    return field.width() >= box.fontMetrics().horizontalAdvance(box.currentText());
}

// A shown main window with an empty middle, around which the bars dock. The frame is attached to
// the window and declared after it, so it is destroyed first.
class Docking : public testing::Test {
protected:
    Docking()
    {
        window.setCentralWidget(new QWidget);
        window.resize(800, 600);
        window.show();
        AttachWidget(frame, window);
    }

    UiDriver ui;
    QMainWindow window;
    CWnd frame;
};

TEST_F(Docking, ClosingAsksAndOnlyHides)
{
    Bar bar(frame, u"closing");
    bar.mayClose = false;
    UiWindow(bar).Close();
    // Announced before the click, because the menu waits for a choice. Hiding from the menu has to
    // ask just as the close button does.
    ui.ExpectPopup(ID_BAR_HIDE);
    RightClickBarTitle(UiWindow(bar));
    EXPECT_TRUE(bar.IsWindowVisible());

    bar.mayClose = true;
    FloatBar(UiWindow(bar), true);
    UiWindow(bar).Close();
    EXPECT_FALSE(bar.IsWindowVisible());
    bar.ShowControlBar(true);
    EXPECT_TRUE(bar.IsWindowVisible());
    // The refused attempts leave no trace here, and being shown again proves that closing had
    // merely hidden the bar.
    EXPECT_THAT(bar.events, ElementsAre("shown", "floats", "hidden", "shown"));
}

TEST_F(Docking, AHookIsAskedOnceHoweverOftenItWasHookedAndLetsGoWithEitherSide)
{
    struct Hook : CSubclassWnd {
        int closes = 0;
        // Counts, and always returns true, which takes the closing over: the bar stays visible and
        // isn't asked.
        bool OnClose() override { return ++closes > 0; }
    };
    Bar bar(frame, u"hooked");
    FloatBar(UiWindow(bar), true);
    {
        Hook hook;
        // Hooking again succeeds without adding a second entry; otherwise one closing would count
        // as 3.
        for (int time = 0; time < 3; ++time)
            EXPECT_TRUE(hook.HookWindow(&bar));
        UiWindow(bar).Close();
        EXPECT_EQ(hook.closes, 1);
        EXPECT_TRUE(bar.IsWindowVisible());
    }
    // The hook went out of scope while hooked, so the bar must have forgotten it, and this closing
    // reaches the bar itself.
    UiWindow(bar).Close();
    EXPECT_FALSE(bar.IsWindowVisible());
    EXPECT_THAT(bar.events, ElementsAre("shown", "floats", "hidden"));

    Hook hook;
    // The frame has no control 1, so there is no window to hook.
    EXPECT_FALSE(hook.HookWindow(&frame.Item(1)));
    EXPECT_TRUE(hook.HookWindow(&bar));
    // The other direction: the window goes first, and the hook must notice that it holds nothing
    // any more.
    bar.DestroyWindow();
    ui.Pump();
    EXPECT_FALSE(hook.IsHooked());
}

TEST_F(Docking, ABarComesBackWhereItWasLeft)
{
    {
        Bar bar(frame, u"place");
        auto* dock = WidgetAs<QDockWidget>(bar);
        EXPECT_EQ(dock->width(), 200);
        // Moved through Qt and not through the bar's own methods, as a user's dragging would do,
        // so the bar must find out its new place by itself. It is stored by the time the block
        // ends.
        window.addDockWidget(Qt::RightDockWidgetArea, dock);
        window.resizeDocks({dock}, {320}, Qt::Horizontal);
        ui.Pump();
    }
    {
        Bar bar(frame, u"place");
        EXPECT_EQ(window.dockWidgetArea(WidgetAs<QDockWidget>(bar)), Qt::RightDockWidgetArea);
        EXPECT_EQ(WidgetOf(bar)->width(), 320);
        // Taking back the permission to dock makes the bar float, and its place is then the whole
        // geometry. It is hidden when it is left, which must not cost it that place.
        ui.ExpectPopup(ID_BAR_ALLOW_DOCKING);
        RightClickBarTitle(UiWindow(bar));
        WidgetOf(bar)->setGeometry(70, 80, 240, 260);
        bar.ShowControlBar(false);
    }
    const Bar bar(frame, u"place");
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_EQ(WidgetOf(bar)->geometry(), QRect(70, 80, 240, 260));
}

TEST_F(Docking, ASqueezedBarGetsItsSizeBackWhenTheWindowGrows)
{
    // The middle insists on 500, so a window of 520 has no room for a bar of 200 beside it, and
    // one of 1200 has plenty.
    window.centralWidget()->setMinimumSize(500, 400);
    {
        Bar bar(frame, u"squeezed");
        const auto* dock = WidgetAs<QDockWidget>(bar);
        window.resize(520, 400);
        ui.Pump();
        EXPECT_LT(dock->width(), 200);
        window.resize(1200, 800);
        ui.Pump();
        EXPECT_EQ(dock->width(), 200);
        // Squeezed once more, so that the bar goes while it is too narrow.
        window.resize(520, 400);
        ui.Pump();
    }
    // What is kept is the size it should have, not the squeezed one.
    window.resize(1200, 800);
    const Bar bar(frame, u"squeezed");
    ui.Pump();
    EXPECT_EQ(WidgetOf(bar)->width(), 200);
}

TEST_F(Docking, ABarPulledOffItsSideFloatsBelowTheTabs)
{
    auto* middle = new QWidget;
    auto* column = new QVBoxLayout(middle);
    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("drawing"));
    column->addWidget(tabs);
    column->addStretch();
    window.setCentralWidget(middle);
    ui.Pump();

    Bar bar(frame, u"floating");
    FloatBar(UiWindow(bar), true);
    const QRect floating = WidgetOf(bar)->frameGeometry();
    // As wide as the whole middle and not just as the tabs, so that the free part of their row has
    // to stay clear as well.
    const QRect tabRow(tabs->mapToGlobal(QPoint(0, 0)), QSize(middle->width(), tabs->height()));
    EXPECT_FALSE(floating.intersects(tabRow));
    EXPECT_TRUE(QRect(middle->mapToGlobal(QPoint(0, 0)), middle->size()).contains(floating));

    // Where the screen has room beside the window, it hides nothing of it.
    FloatBar(UiWindow(bar), false);
    window.resize(window.screen()->availableGeometry().width() / 2, window.height());
    window.move(window.screen()->availableGeometry().topLeft());
    ui.Pump();
    FloatBar(UiWindow(bar), true);
    EXPECT_FALSE(WidgetOf(bar)->frameGeometry().intersects(window.frameGeometry()));
}

// Pulled off the foot of the window, a bar would cover the command line there; pulled off a side, it would keep the
// height it was placed with and scroll its tree at once.
TEST_F(Docking, AFloatingBarHidesNeitherTabsNorCommandLineAndShowsItsTree)
{
    auto* middle = new QWidget;
    auto* column = new QVBoxLayout(middle);
    auto* tabs = new QTabBar;
    tabs->addTab(QStringLiteral("drawing"));
    auto* commandLine = new QWidget;
    commandLine->setFixedHeight(90);
    // Marks the widget as one that a floating bar must not cover.
    KeepClearOfFloatingBars(*commandLine);
    column->addWidget(tabs);
    column->addStretch();
    column->addWidget(commandLine);
    window.setCentralWidget(middle);
    window.resize(1000, 900);
    window.move(window.screen()->availableGeometry().topLeft());

    Bar bar(frame, u"tree");
    auto* tree = new QTreeWidget;
    // Enough rows that they do not fit the 300 that the bar was placed with, which would leave 7.5
    // for each; to show them all it must grow.
    for (int row = 0; row < 40; ++row)
        tree->addTopLevelItem(new QTreeWidgetItem(QStringList(QString::number(row))));
    WidgetAs<QDockWidget>(bar)->widget()->layout()->addWidget(tree);
    auto* dock = WidgetAs<QDockWidget>(bar);
    const auto inSight = [](const QWidget* part) { return QRect(part->mapToGlobal(QPoint(0, 0)), part->size()); };
    for (const Qt::DockWidgetArea edge : {Qt::LeftDockWidgetArea, Qt::BottomDockWidgetArea}) {
        // Docks the bar again before it is moved to the next edge, so each round pulls it off the
        // edge under test.
        FloatBar(UiWindow(bar), false);
        window.addDockWidget(edge, dock);
        ui.Pump();
        FloatBar(UiWindow(bar), true);
        const QRect floating = dock->frameGeometry();
        EXPECT_FALSE(floating.intersects(inSight(tabs))) << edge;
        EXPECT_FALSE(floating.intersects(inSight(commandLine))) << edge;
        EXPECT_TRUE(inSight(middle).contains(floating)) << edge;
        if (edge == Qt::LeftDockWidgetArea) {
            EXPECT_GT(dock->height(), 300); // as it was placed
            // A scroll bar whose maximum is 0 has nothing to scroll: the whole tree is in sight.
            // This is asked for the side alone, where the height above the command line allows it.
            EXPECT_EQ(tree->verticalScrollBar()->maximum(), 0);
        }
    }
}

TEST_F(Docking, ToolbarButtonsFollowTheirCommands)
{
    constexpr int kComboId = 7;
    Bar bar(frame, u"toolbar");
    CToolBar toolbar;
    CComboBox combo;
    // There is no toolbar resource 1. The failed attempt must leave the object usable for the next
    // line.
    EXPECT_FALSE(toolbar.Create(bar, 1));
    ASSERT_TRUE(toolbar.Create(bar, IDR_MANAGER_TOOLBAR));
    ASSERT_TRUE(toolbar.AddComboBox(combo, kComboId));
    int clicks = 0;
    bar.MapCommand(ID_TOOL_QUERY, [&] { ++clicks; });
    // The state follows from the count: checked from the first click on, disabled from the second.
    // The view is read right after each click, so the button must have been updated by then.
    bar.MapUpdateCommand(ID_TOOL_QUERY, [&](CCmdUI& state) {
        state.Enable(clicks < 2);
        state.SetCheck(clicks > 0);
    });

    UiWindow view(bar);
    view.Click(ID_TOOL_QUERY);
    EXPECT_TRUE(view.IsChecked(ID_TOOL_QUERY));
    view.Click(ID_TOOL_QUERY);
    EXPECT_TRUE(view.IsChecked(ID_TOOL_QUERY));
    EXPECT_FALSE(view.IsEnabled(ID_TOOL_QUERY));
    EXPECT_TRUE(view.IsVisible(kComboId));

    EXPECT_EQ(ToolTipOf(view, ID_TOOL_VIEW_TABLE), LoadString(ID_TOOL_VIEW_TABLE));
    // The first button takes over the command of another and with it the state, disabled after two
    // clicks, without being clicked itself.
    toolbar.SetButtonInfo(0, ID_TOOL_QUERY, u"query");
    ui.Pump();
    EXPECT_EQ(toolbar.GetItemID(0), ID_TOOL_QUERY);
    EXPECT_FALSE(view.IsEnabled(ID_TOOL_QUERY));

    // With room the list shows its longest entry whole; without, still a name of ordinary length, and the tooltip
    // holds the whole of a longer one.
    const std::vector<CString> names{u"<New label template>", u"TreeLabel", u"TreeLabelForTheNorthernMeadow"};
    for (const CString& name : names)
        combo.AddString(name);
    combo.SetToolTip(u"The label template to use");
    // Chooses every entry in turn at the given width and returns those that the field cuts off.
    // The last entry stays chosen, on which the tooltip check below relies.
    const auto cutNames = [&](int barWidth) {
        WidgetOf(bar)->resize(barWidth, WidgetOf(bar)->height());
        const auto& box = *WidgetAs<QComboBox>(combo);
        std::vector<CString> cut;
        for (int index = 0; index < combo.GetCount(); ++index) {
            combo.SetCurSel(index);
            ui.Pump();
            if (!ShowsWhole(box))
                cut.push_back(FromQString(box.currentText()));
        }
        return cut;
    };
    // Floating, because the width of a docked bar is up to the main window's layout.
    FloatBar(view, true);
    EXPECT_THAT(cutNames(1000), IsEmpty());
    // The long names no longer fit, but TreeLabel still does, so the field keeps a useful width in
    // a bar asked to be 100 wide.
    EXPECT_THAT(cutNames(100), ElementsAre(names[0], names[2]));
    EXPECT_EQ(ToolTipOf(view, kComboId), u"The label template to use\n" + names[2]);
    // This name fits, so the line added for the long one has to go from the tooltip again.
    combo.SetCurSel(1);
    EXPECT_EQ(ToolTipOf(view, kComboId), u"The label template to use");
}

// Qt keeps the pixmaps of every icon that it has drawn, so a bar that is made again shows the very icons of the first.
TEST_F(Docking, ABarMadeAgainShowsTheIconsOfTheFirst)
{
    const auto iconsOf = [this](CStringView toolId) {
        Bar bar(frame, toolId);
        CToolBar toolbar;
        EXPECT_TRUE(toolbar.Create(bar, IDR_MANAGER_TOOLBAR));
        std::vector<qint64> icons;
        for (const QAbstractButton* button : WidgetOf(bar)->findChildren<QAbstractButton*>())
            icons.push_back(button->icon().cacheKey());
        return icons;
    };
    const std::vector<qint64> first = iconsOf(u"first");
    // Two empty lists would be equal as well, so the buttons must first be shown to be there.
    EXPECT_GT(first.size(), 4U);
    EXPECT_EQ(iconsOf(u"again"), first);
}

} // namespace
