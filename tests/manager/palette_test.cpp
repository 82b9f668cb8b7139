// Showing and hiding the palette, and how it follows the host.
#include "host/api/application.h"
#include "host/api/menus.h"
#include "host/api/variables.h"
#include "manager/manager_palette.h"
#include "res/menus/docking.h"
#include "res/toolbars/manager.h"
#include "shell/globals.h"
#include "support/module_palette.h"
#include "support/ui_docking.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr int kButtons[] = {ID_TOOL_VIEW_TABLE, ID_TOOL_EDIT_TABLE,    ID_TOOL_EXECUTE_QUERY,
                            ID_TOOL_QUERY,      ID_TOOL_LINK_TEMPLATE, ID_TOOL_LABEL_TEMPLATE};

class PaletteWindow : public PaletteFixture {
protected:
    // The window, DBNSTATE and the menu must always agree.
    bool IsShowing()
    {
        const bool open = Palette().IsOpen();
        // The popup is known by its tag, not by its title.
        const auto isMain = [](const YkMenuItem* popup) { return popup->tag == CQelKrvnMenu::kMainPopup; };
        EXPECT_EQ(ykedGetShortVar(kYkVarDbnState), open);
        // The count is compared with a truth value, so an open palette needs exactly one popup and
        // a closed one none. A doubled popup fails here.
        EXPECT_EQ(std::ranges::count_if(ykedMenuBar().popups(), isMain), open);
        return open;
    }
};

TEST_F(PaletteWindow, EveryWayOfClosingOnlyHides)
{
    // Begins from the hidden state, so each way below is tried on a palette that a command has
    // just shown.
    Run(u"dbnClose");
    const std::function<void()> ways[] = {
        [&] { Run(u"dbnClose"); },
        [&] { Palette().Close(); },
        [&] {
            ui.ExpectPopup(ID_BAR_HIDE);
            RightClickBarTitle(Palette());
        },
        [&] {
            // Floating, docking and floating again must not count as closing, although the window
            // changes its frame each time.
            for (const bool floating : {true, false, true})
                FloatBar(Palette(), floating);
            EXPECT_TRUE(IsShowing());
            Palette().Close();
        },
    };
    for (const auto& close : ways) {
        Run(u"dbNexus");
        // The second call must change nothing: it neither hides the palette nor adds a second
        // popup.
        Run(u"dbNexus");
        EXPECT_TRUE(IsShowing());
        close();
        EXPECT_FALSE(IsShowing());
    }
}

TEST_F(PaletteWindow, ComesBackAfterACleanScreenOrTheLastDrawingOnlyIfItWasShowing)
{
    for (const auto& [away, back] :
         {std::pair{u"set CleanScreenState 1", u"set CleanScreenState 0"}, {u"close", u"new"}}) {
        // Both states are tried, since a palette the user had closed must stay closed on the way
        // back.
        for (const bool showing : {true, false}) {
            Run(showing ? u"dbNexus" : u"dbnClose");
            Run(away);
            EXPECT_FALSE(IsShowing());
            Run(back);
            EXPECT_EQ(IsShowing(), showing);
        }
    }
    // The last round made a new drawing while the palette stayed hidden, and the tree must have
    // selected it all the same.
    EXPECT_EQ(Tree().Selected(), Document().title());
}

TEST_F(PaletteWindow, PopupsSurviveAReloadOfTheMenus)
{
    Run(u"dbNexus");
    // A reload builds the menu bar anew, so the popup has to be put back, and only once.
    Run(u"reload-menus");
    EXPECT_TRUE(IsShowing());

    // Made directly, without a data view. With the palette closed, the reload must restore this
    // popup and leave out the palette's own.
    dbnKrvnMenu.createDataViewMenu();
    Run(u"dbnClose");
    Run(u"reload-menus");
    EXPECT_FALSE(IsShowing());
    EXPECT_TRUE(dbnKrvnMenu.FindPopupInMenuBar(CQelKrvnMenu::kDataViewPopup));

    dbnKrvnMenu.removeDataViewMenu();
    Run(u"reload-menus");
    Run(u"dbNexus");
    EXPECT_TRUE(IsShowing());
}

TEST_F(PaletteWindow, TreeAndHostFollowEachOther)
{
    UiTree tree = Tree();
    AddQuery(u"Q");
    Run(u"new");
    Run(u"new");
    EXPECT_THAT(tree.Children(), ElementsAre(u"Drawing1", u"Drawing2", u"Drawing3", u"Data Sources"));
    EXPECT_EQ(tree.Selected(), u"Drawing3");

    // Clicking a record makes its drawing current, but the selection must stay on the record and
    // not jump up to the drawing.
    tree.Click(u"Drawing1/Q");
    EXPECT_EQ(Document().title(), u"Drawing1");
    EXPECT_EQ(tree.Selected(), u"Drawing1/Q");
    // The other direction: a switch made in the host moves the selection to that drawing's node.
    Run(u"switch 2");
    EXPECT_EQ(tree.Selected(), u"Drawing2");
    Run(u"close");
    EXPECT_THAT(tree.Children(), ElementsAre(u"Drawing1", u"Drawing3", u"Data Sources"));

    // With this variable at 1, a selection on the data sources must survive the host's switches
    // between drawings.
    Run(u"set STARTUPTODAY 1");
    tree.Click(u"Data Sources");
    Run(u"switch 1");
    Run(u"switch 2");
    EXPECT_EQ(tree.Selected(), u"Data Sources");
}

// The node shows the title, as the drawing's tab does, also under the mouse and at once after saving under a new name.
TEST_F(PaletteWindow, ADrawingShowsItsTitleAndItsPathOnlyAsATip)
{
    UiTree tree = Tree();
    // A drawing that was never saved has no path, so the tip repeats the title.
    EXPECT_EQ(tree.ToolTip(u"Drawing1"), u"Drawing1");
    tree.Hover(u"Drawing1");
    // The first name replaces the title of an unsaved drawing, the second that of a saved one.
    for (const char* name : {"plan.kvd", "outg2.kvd"}) {
        const CString path = FromPath(folder / name);
        Run(u"save-as " + path);
        EXPECT_EQ(tree.Children().front(), FromUtf8(name));
        EXPECT_EQ(tree.ToolTip(FromUtf8(name)), path);
        tree.Hover(FromUtf8(name));
        EXPECT_EQ(tree.Children().front(), FromUtf8(name));
    }
    // The click comes without a mouse move before it, so the node under the pointer must show the
    // title by then.
    tree.ClickWhereTheMouseRests();
    EXPECT_EQ(tree.Children().front(), u"outg2.kvd");

    // The node goes away while the mouse rests on it. Moving on to another node must not reach for
    // the one that is gone.
    Run(u"new");
    tree.Hover(u"Drawing2");
    Run(u"close");
    tree.Hover(u"Data Sources");
}

TEST_F(PaletteWindow, EachDrawingShowsWhetherItIsReadOnly)
{
    const auto path = folder / "fixed.kvd";
    Run(u"save " + FromPath(path));
    Run(u"close");
    // Set after closing, because the drawing has to be written first. Opening it again then finds
    // a file that can only be read.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    Run(u"open " + FromPath(path));
    Run(u"new");
    EXPECT_EQ(Tree().Icon(u"fixed.kvd"), u"drawing_read_only");
    EXPECT_EQ(Tree().Icon(Document().title()), u"drawing");
}

TEST_F(PaletteWindow, F1OpensTheGuideAtThePalettesOrTheDataViewsOwnHeading)
{
    Tree().Click(u"Data Sources");
    Palette().Press(Key::F1, true);
    EXPECT_EQ(GuideHeading(), "");
    Tree().Press(Key::F1);
    EXPECT_EQ(GuideHeading(), "The manager palette");
    ykedHelp(u"data_view");
    EXPECT_EQ(GuideHeading(), "The data view");
}

TEST_F(PaletteWindow, ClosingTheSelectedDrawingLeavesNothingToActOn)
{
    // Keeps the tree from selecting another drawing after the close, which would give the buttons
    // something to act on.
    Run(u"set STARTUPTODAY 1");
    Run(u"new");
    AddLinkTemplate(u"Trees");
    Tree().Click(u"Drawing2/Trees");
    EXPECT_TRUE(Palette().IsEnabled(ID_TOOL_LINK_TEMPLATE));
    Run(u"close");
    for (const int button : kButtons) {
        EXPECT_FALSE(Palette().IsEnabled(button));
        // Sent straight to the tree, past the disabled button: with nothing selected the command
        // must simply do nothing.
        dbnManagerPaletteSet->Tree().SendCommand(button);
    }
}

TEST_F(PaletteWindow, RefusesInputDuringAReferenceEditAndWhileAPromptWaits)
{
    UiTree tree = Tree();
    Run(u"reference begin");
    for (const auto click : {&UiTree::Click, &UiTree::RightClick, &UiTree::DoubleClick}) {
        // Emptied before each click, so every kind of click has to give the message itself.
        TakeOutput();
        (tree.*click)(u"Data Sources/park");
        EXPECT_THAT(TakeOutput(), HasSubstr("reference is being edited"));
    }
    Run(u"reference abort");
    // The double click happens inside the answer, while the command still waits for its input. It
    // must neither move the selection nor connect the source.
    AnswerWith([&] {
        tree.DoubleClick(u"Data Sources/park");
        return CString(u"50");
    });
    Run(u"dvZoomFactor");
    EXPECT_EQ(tree.Selected(), u"Drawing1");
    EXPECT_FALSE(getQelCSys().isConnected(CQelPath(u"park")));
}

} // namespace
