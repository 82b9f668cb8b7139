/*
 * Drives the data source half of the manager tree through simulated clicks, menus and dialogs, and
 * checks the result in the tree's children and icons, in the data view, or by querying the
 * database directly. The fixture supplies one link named park, whose database holds the tables
 * lamps and trees. The data view is reached through a global manager, so a step that opens or
 * closes it shows up in Shown(). An expected dialog or message is registered before the step that
 * raises it, since its handler runs while that step is still under way.
 */
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/rows/rows_view.h"
#include "host/api/variables.h"
#include "manager/entries.h"
#include "manager/nodes/table_item.h"
#include "res/dialogs/connection_failed.h"
#include "res/dialogs/data_link.h"
#include "res/dialogs/object_picker.h"
#include "res/menus/manager.h"
#include "res/toolbars/manager.h"
#include "support/grid_driver.h"
#include "support/module_palette.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr CStringView kPark = u"Data Sources/park";
constexpr CStringView kTrees = u"Data Sources/park/trees";

class DataSourceNodes : public PaletteFixture {
protected:
    // The last name of what the data view shows; empty when it shows nothing.
    static CString Shown()
    {
        const CJexDataView* view = CJexDataViewManager::GetDataView();
        const CQelPath* path = view ? view->GetPath() : nullptr;
        return path ? path->getName(path->pathCode()) : CString();
    }
};

TEST_F(DataSourceNodes, ConnectingByAnyRoadListsTheTables)
{
    // A link file with an extra dot in its name lies beside park's, yet the tree must list park
    // alone.
    folder.Write("profile/datalinks/not.shown.UDL", "");
    UiTree tree = Tree();
    EXPECT_THAT(tree.Children(u"Data Sources"), ElementsAre(u"park"));
    EXPECT_EQ(tree.Icon(kPark), u"data_source_disconnected");
    tree.DoubleClick(kPark);
    EXPECT_THAT(tree.Children(kPark), ElementsAre(u"lamps", u"trees"));
    EXPECT_TRUE(tree.IsExpanded(kPark));
    EXPECT_EQ(tree.Icon(kPark), u"data_source");

    Choose(kPark, ID_NODE_DISCONNECT);
    // This popup was opened while park was still connected, so Configure has to be greyed in it.
    EXPECT_FALSE(ui.PopupItem(ID_NODE_CONFIGURE).enabled);
    // The name differs in case from the node's, so the lookup must ignore case. Refreshing a
    // disconnected source leaves it without tables.
    RefreshDataSourceNode(CQelPath(u"PARK"));
    EXPECT_THAT(tree.Children(kPark), IsEmpty());

    // The table is dropped and the connection made while the palette is closed, and not through
    // the tree. Opening the palette again must therefore list the present tables, not those it
    // showed before.
    Run(u"dbnClose");
    park.Run("drop table lamps");
    CQelObj::getDb().connectedSession(CQelPath(u"park"));
    Run(u"dbNexus");
    EXPECT_THAT(tree.Children(kPark), ElementsAre(u"trees"));
}

TEST_F(DataSourceNodes, ATableOutlivesTheRelistingThatItsOwnCommandCauses)
{
    UiTree tree = Tree();
    tree.DoubleClick(kPark);
    // Disconnecting leaves the table's node in place. The double click on it then has to connect
    // first, which lists the tables afresh, and must still open the table it was meant for.
    Choose(kTrees, ID_NODE_DISCONNECT);
    tree.DoubleClick(kTrees);
    EXPECT_EQ(Shown(), u"trees");
}

TEST_F(DataSourceNodes, ABrokenSourceIsRepairedFromItsDiagnostics)
{
    folder.Write("profile/datalinks/moved.UDL", "[oledb]\nProvider=SQLite;Data Source=gone.db\n");
    ui.ExpectDialog(IDD_CONNECTION_FAILED, [&](UiWindow& failure) {
        // Expected from inside the first handler because the link sheet opens while the failure
        // dialog is still up.
        ui.ExpectDialog(IDD_DATA_LINK, [&](UiWindow& sheet) {
            sheet.SetText(IDC_LINK_FILE, FromPath(park.Path()));
            sheet.Click(IDOK);
        });
        failure.Click(IDC_FAILED_CONFIGURE);
    });
    Tree().DoubleClick(u"Data Sources/moved");
    // The one double click carries on after the repair: it connects and lists the tables without
    // being repeated.
    EXPECT_THAT(Tree().Children(u"Data Sources/moved"), ElementsAre(u"lamps", u"trees"));
}

TEST_F(DataSourceNodes, DisconnectingCommitsTheOpenViewUnlessItIsInUse)
{
    Tree().DoubleClick(kPark);
    Tree().Click(kTrees);
    Palette().Click(ID_TOOL_EDIT_TABLE);
    CJexDataView& view = *CJexDataViewManager::GetDataView();
    // Row 0, column 1 is the species of the tree with id 1. The text is typed but not saved, so
    // only the disconnect can bring it into the database.
    UiGrid(view.GetView()->GetGridViewControl()).TypeInto(0, 1, u"ash");

    // Set by hand to stand for a busy view. The disconnect must then be refused and the view left
    // open.
    view.m_bInUse = true;
    ui.ExpectMessage(u"could not be disconnected");
    Choose(kPark, ID_NODE_DISCONNECT);
    EXPECT_EQ(Shown(), u"trees");

    view.m_bInUse = false;
    Choose(kPark, ID_NODE_DISCONNECT);
    EXPECT_EQ(Shown(), u"");
    EXPECT_FALSE(getQelCSys().isConnected(CQelPath(u"park")));
    EXPECT_EQ(park.Run("select species from trees where id = 1"), "ash");
}

TEST_F(DataSourceNodes, AHiddenPaletteRunsAPostedCommand)
{
    AddQuery(u"All");
    Run(u"dbNexus");
    Run(u"dbnClose");
    PostPaletteCommand(PaletteCommand::ViewQueryData);
    // Posting only queues the command, so the dialog can still be announced here. Nothing runs
    // before Pump().
    ui.ExpectDialog(IDD_OBJECT_PICKER, [](UiWindow& picker) {
        picker.Select(IDC_PICKER_LIST, u"All");
        picker.Click(IDC_PICKER_ACCEPT);
    });
    ui.Pump();
    EXPECT_EQ(Shown(), u"All");
    // Running the query connected its source, so the tables are listed as after a double click.
    EXPECT_THAT(Tree().Children(kPark), ElementsAre(u"lamps", u"trees"));
}

TEST_F(DataSourceNodes, AServerShowsEachSchemasOwnTables)
{
    if (!PostgresSource::IsAvailable())
        GTEST_SKIP() << PostgresSource::kHowToStart;
    // Both schemas have a table of the same name whose single row holds the schema's name, so the
    // text in the grid tells which of the two was opened.
    const PostgresSource server("create schema north; create table north.parts (name text primary key);"
                                "create schema south; create table south.parts (name text primary key);"
                                "insert into north.parts values ('north'); insert into south.parts values ('south')");
    server.WriteDataLink(getDbWorkSpaceFilesLocation(), u"server");
    CQelObj::getDb().rememberLogin(u"server", server.Link().Password());
    Tree().DoubleClick(u"Data Sources/server");
    const CString catalog = u"Data Sources/server/" + FromUtf8(server.Name());
    EXPECT_EQ(Tree().Icon(catalog), u"catalog");
    for (const std::string schema : {"north", "south"}) {
        EXPECT_EQ(Tree().Icon(catalog + u"/" + FromUtf8(schema)), u"schema");
        Tree().DoubleClick(catalog + u"/" + FromUtf8(schema) + u"/parts");
        const UiGrid grid(CJexDataViewManager::GetDataView()->GetView()->GetGridViewControl());
        EXPECT_THAT(grid.ColumnTexts(0), testing::StartsWith(schema));
    }

    // The open table belongs to south, yet disconnecting at north closes it, because the
    // connection belongs to the whole server.
    Choose(catalog + u"/north", ID_NODE_DISCONNECT);
    EXPECT_EQ(Shown(), u"");
    Choose(catalog, ID_NODE_CONNECT);
    // The popup was opened before the connection existed, so Disconnect is greyed in it.
    EXPECT_FALSE(ui.PopupItem(ID_NODE_DISCONNECT).enabled);
    EXPECT_EQ(Tree().Icon(u"Data Sources/server"), u"data_source");
}

TEST_F(DataSourceNodes, AReadOnlySourceOffersNoEditing)
{
    // The same database as park's, linked for reading only, so the mode is all that can make the
    // two sources differ.
    folder.Write("profile/datalinks/archive.UDL",
                 "[oledb]\nProvider=SQLite;Mode=Read;Data Source=" + park.Path().string() + "\n");
    for (const auto& [source, writable] : {std::pair{CString(kPark), true}, {u"Data Sources/archive", false}}) {
        Tree().DoubleClick(source);
        // Command 0 only opens the menu, so that the state of its items can be read.
        Choose(source + u"/trees", 0);
        EXPECT_EQ(ui.PopupItem(ID_TABLE_EDIT).enabled, writable);
        EXPECT_EQ(Palette().IsEnabled(ID_TOOL_EDIT_TABLE), writable);
        EXPECT_TRUE(Palette().IsEnabled(ID_TOOL_VIEW_TABLE));
        EXPECT_FALSE(Palette().IsEnabled(ID_TOOL_EXECUTE_QUERY));
    }
}

TEST_F(DataSourceNodes, ATableIsAttachedToTheChosenDrawingOnly)
{
    Run(u"new");
    Tree().DoubleClick(kPark);
    TakeOutput();
    // The menu has one item for each open drawing, numbered from this constant: the first is
    // Drawing1, the next Drawing2.
    Choose(kTrees, CTabItem::kAttachToFirstDrawing);
    EXPECT_THAT(TakeOutput(), testing::HasSubstr("The table trees of park is now attached to the drawing Drawing1."));
    EXPECT_EQ(CQelDwgATables(ykDocManagerPtr()->documents().front()->database()).getList().size(), 1U);
    // Without an argument this reads the current drawing, Drawing2, which must have gained
    // nothing.
    EXPECT_THAT(CQelDwgATables().getList(), IsEmpty());
    // The icon speaks for the current drawing, so attaching to Drawing1 leaves it plain and
    // attaching to Drawing2 changes it.
    EXPECT_EQ(Tree().Icon(kTrees), u"table");
    Choose(kTrees, CTabItem::kAttachToFirstDrawing + 1);
    EXPECT_EQ(Tree().Icon(kTrees), u"table_attached");
}

TEST_F(DataSourceNodes, AQueryOfAMissingSourceNamesIt)
{
    AddQuery(u"All");
    // The query is stored in the drawing and outlives the link files, so the message can still
    // name the source it needs.
    std::filesystem::remove_all(getDbWorkSpaceFilesLocation());
    ui.ExpectMessage(u"\"park\"");
    Tree().DoubleClick(u"Drawing1/All");
}

} // namespace
