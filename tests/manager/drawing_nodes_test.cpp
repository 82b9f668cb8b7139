/*
 * Checks the drawing half of the manager tree, where each drawing lists its link templates, label
 * templates and queries. The tests act through menus, keys, toolbar buttons and drags, then
 * compare the tree with the records in the drawing, with the command line output or with the label
 * texts on the sheet. Every test starts with one record of each kind in Drawing1, and later counts
 * build on those three. Output gathers until TakeOutput() is called, so tests call it first to
 * drop earlier text before they look for a new message.
 */
#include "manager/manager_palette.h"
#include "manager/nodes/drawing_section.h"
#include "manager/nodes/manager_section.h"
#include "res/dialogs/data_source_name.h"
#include "res/dialogs/key_columns.h"
#include "res/dialogs/label_editor.h"
#include "res/dialogs/link_select.h"
#include "res/dialogs/new_label_template.h"
#include "res/dialogs/new_link_template.h"
#include "res/dialogs/new_query.h"
#include "res/dialogs/object_picker.h"
#include "res/dialogs/query_editor.h"
#include "res/menus/manager.h"
#include "res/toolbars/manager.h"
#include "shell/globals.h"
#include "support/module_palette.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The menu commands that differ between the kinds of record, so that one test body can serve them
// all. The name is that of the record the fixture makes.
struct Kind {
    CString name;
    int copy;
    int rename;
    int erase;
};

const Kind kKinds[] = {
    {u"Link", ID_LINK_TMPL_COPY, ID_LINK_TMPL_RENAME, ID_LINK_TMPL_DELETE},
    {u"Label", ID_LABEL_TMPL_COPY, ID_LABEL_TMPL_RENAME, ID_LABEL_TMPL_DELETE},
    {u"Query", ID_QUERY_NODE_COPY, ID_QUERY_NODE_RENAME, ID_QUERY_NODE_DELETE},
};

class DrawingNodes : public PaletteFixture {
protected:
    DrawingNodes()
    {
        AddLinkTemplate(u"Link");
        AddLabelTemplate(u"Label");
        AddQuery(u"Query");
    }

    static int LinksOf(CStringView name) { return qelUpiLSelFilterByLinkTemplate(name)->length(); }

    // Lists the drawing's records afresh, as a reload does.
    void ReloadDrawingNode()
    {
        // The result is dropped: the call is here for its effect, before the global palette set is
        // dereferenced.
        Palette();
        CDrawingSection* node = dbnManagerPaletteSet->Tree().Root().FindDrawingByDatabase(Document().database());
        ASSERT_TRUE(node);
        node->Populate(false);
    }
};

TEST_F(DrawingNodes, TheTreeFollowsCopyRenameDeleteAndUndo)
{
    UiTree tree = Tree();
    // Each pass ends with undos that bring back the three first records, so the next kind starts
    // from the same tree.
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(ToUtf8(kind.name));
        // A new node goes among its own kind, where a reload puts it too.
        const auto expectCopyNamed = [&](CStringView name) {
            std::vector<CString> expected{u"Link", u"Label", u"Query"};
            // The copy comes right after its original. For the label the list is Link, Label,
            // Second, Query.
            expected.insert(std::ranges::find(expected, kind.name) + 1, CString(name));
            EXPECT_EQ(tree.Children(u"Drawing1"), expected);
        };
        Choose(u"Drawing1/" + kind.name, kind.copy);
        // Copying leaves the new node's name open for editing, so the text typed here becomes its
        // name.
        tree.EnterText(u"Second");
        expectCopyNamed(u"Second");

        Run(u"set EXTNAMES 0");
        // With EXTNAMES at 0 a name may have at most 31 characters, so 32 is the first length
        // refused. The others are a namesake that differs only in case, a name with a forbidden
        // character and a blank one. After each the old name must be back.
        for (const CString& refused : {ToUpper(kind.name), CString(u"a;b"), CString(u" "), CString(32, u'x')}) {
            Choose(u"Drawing1/Second", kind.rename);
            tree.EnterText(refused);
            expectCopyNamed(u"Second");
        }
        EXPECT_THAT(TakeOutput(), AllOf(HasSubstr("already in use"), HasSubstr("cannot be used as a name"),
                                        HasSubstr("or any of"), HasSubstr("at most 31 are allowed")));
        // The node is still selected after the last refusal, so the key renames it just as the
        // menu does.
        tree.Press(Key::F2);
        tree.EnterText(u"Third");

        // Answering No must keep the node, or the second delete would have nothing to work on.
        ui.ExpectMessage(u"\"Third\"", IDNO);
        Choose(u"Drawing1/Third", kind.erase);
        ui.ExpectMessage(u"\"Third\"", IDYES);
        Choose(u"Drawing1/Third", kind.erase);
        EXPECT_EQ(tree.Children(u"Drawing1").size(), 3U);

        // The first undo takes back the deletion, so the node returns as Third. The next takes
        // back the renaming.
        Run(u"undo");
        expectCopyNamed(u"Third");
        Run(u"undo");
        expectCopyNamed(u"Second");
        // Reading the records afresh must give the order that the single updates had built up.
        ReloadDrawingNode();
        expectCopyNamed(u"Second");
        Run(u"undo");
        Run(u"undo");
        EXPECT_EQ(tree.Children(u"Drawing1").size(), 3U);
    }
}

TEST_F(DrawingNodes, AReloadPutsEachMissingNodeWhereAFirstListingDoes)
{
    // Kinds made in turn and names out of order, so that neither the order of making nor the alphabet gives the list.
    for (const CStringView name : {u"b", u"A", u"c"}) {
        AddQuery(u"Query " + CString(name));
        AddLabelTemplate(u"Label " + CString(name));
        AddLinkTemplate(u"Link " + CString(name));
    }
    // Grouped by kind, and within a kind in the order the records were made.
    const std::vector<CString> listed = {u"Link",    u"Link b",  u"Link A", u"Link c",  u"Label",   u"Label b",
                                         u"Label A", u"Label c", u"Query",  u"Query b", u"Query A", u"Query c"};
    EXPECT_EQ(Tree().Children(u"Drawing1"), listed);

    // From here nodes are taken out of the tree without touching the records, which is why a
    // reload can find them again.
    CDrawingSection* node = dbnManagerPaletteSet->Tree().Root().FindDrawingByDatabase(Document().database());
    ASSERT_TRUE(node);
    // The gaps are chosen to differ: the very first node, one between two others, the last of a
    // kind, and below two neighbours in a row. That makes 3 + 1 + 2 = 6 nodes.
    for (const CStringView name : {u"Link", u"Link A", u"Link c"})
        EXPECT_TRUE(node->RemoveChild(*qelUpiLpnDsc(name)));
    EXPECT_TRUE(node->RemoveChild(*qelUpiLabelDsc(u"Label b")));
    for (const CStringView name : {u"Query b", u"Query A"})
        EXPECT_TRUE(node->RemoveChild(*CQelDwgQueries().FindQuery(name)));
    EXPECT_EQ(Tree().Children(u"Drawing1").size(), listed.size() - 6);
    ReloadDrawingNode();
    EXPECT_EQ(Tree().Children(u"Drawing1"), listed);
    // With nothing missing, a further reload must not add any node twice.
    ReloadDrawingNode();
    EXPECT_EQ(Tree().Children(u"Drawing1"), listed);
}

TEST_F(DrawingNodes, DraggedRecordsArriveInAnotherDrawingAndSurviveSaving)
{
    UiTree tree = Tree();
    Run(u"new");
    for (const Kind& kind : kKinds)
        tree.Drag(u"Drawing1/" + kind.name, u"Drawing2");
    EXPECT_EQ(tree.Selected(), u"Drawing2");
    // Saving, closing and opening again makes the checks below read what reached the file, not
    // what was left in memory.
    const CString path = FromPath(folder / "second.kvd");
    Run(u"save " + path);
    Run(u"close");
    Run(u"open " + path);
    EXPECT_THAT(tree.Children(u"second.kvd"), ElementsAre(u"Link", u"Label", u"Query"));
    // The label's column must arrive as well, not just its name.
    EXPECT_THAT(qelUpiLabelDsc(u"Label")->getDaCols().texts(), ElementsAre(u"species"));
}

TEST_F(DrawingNodes, ADropOnANamesakeKeepsThatAsACopy)
{
    Run(u"new");
    // The same name with another key column, so the column tells the two templates apart: id came
    // from Drawing1, number was here before.
    AddLinkTemplate(u"Link", u"number");
    Tree().Drag(u"Drawing1/Link", u"Drawing2/Link");
    const auto templates = CQelObj::getL().getFullTabList();
    ASSERT_EQ(templates.size(), 2U);
    EXPECT_EQ(templates[0]->getColDsc()[0].getName(), u"id");
    EXPECT_EQ(templates[1]->getColDsc()[0].getName(), u"number");
    // The arrival and the copy are one step, so a single undo takes back both.
    Run(u"undo");
    EXPECT_THAT(Tree().Children(u"Drawing2"), ElementsAre(u"Link"));
}

TEST_F(DrawingNodes, ADropThatCannotReplaceItsNamesakeSaysSo)
{
    Run(u"new");
    AddLinkTemplate(u"Link", u"number");
    // A template that has links cannot be renamed, so it cannot be moved out of the way for the
    // arriving one.
    Link(u"Link", 1);
    TakeOutput();
    Tree().Drag(u"Drawing1/Link", u"Drawing2");
    EXPECT_THAT(TakeOutput(), HasSubstr("already in use"));
    // The refused drop must leave the old template with its own key column.
    EXPECT_EQ(qelUpiLpnDsc(u"Link")->getColDsc()[0].getName(), u"number");
}

TEST_F(DrawingNodes, ADragThatEndsNowhereChangesNothing)
{
    UiTree tree = Tree();
    Run(u"new");
    // Three drops that mean nothing: within the same drawing, on a data source, and of a data
    // source on a drawing.
    tree.Drag(u"Drawing1/Link", u"Drawing1/Query");
    tree.Drag(u"Drawing1/Link", u"Data Sources/park");
    tree.Drag(u"Data Sources/park", u"Drawing2");
    // The callback runs while the drag is under way. The right click calls the drag off, although
    // the target would have accepted it.
    tree.Drag(u"Drawing1/Link", u"Drawing2", [&] {
        EXPECT_EQ(getQelCSys().getWorkingYkDbDwg(), &Drawing());
        tree.RightClick(u"Drawing2");
    });
    // The query is erased in mid-drag, so the drop has nothing left to carry. That erasure is the
    // sole reason why Query is absent below.
    tree.Drag(u"Drawing1/Query", u"Drawing2", [&] { qelUpiEraseQuery(u"Query"); });
    EXPECT_THAT(tree.Children(u"Drawing1"), ElementsAre(u"Link", u"Label"));
    EXPECT_THAT(tree.Children(u"Drawing2"), IsEmpty());
}

TEST_F(DrawingNodes, ListingOtherDrawingsLeavesTheWorkingDrawingAlone)
{
    Run(u"new");
    Run(u"switch 1");
    // Listing has to read the records of both drawings, and must not leave the working drawing set
    // to the other one.
    Run(u"dbNexus");
    EXPECT_EQ(getQelCSys().getWorkingYkDbDwg(), &Drawing());
}

TEST_F(DrawingNodes, ATemplateWithLinksCannotBeChanged)
{
    Tree().Click(u"Drawing1/Link");
    EXPECT_TRUE(Palette().IsEnabled(ID_TOOL_LINK_TEMPLATE));
    // A second template with a link of its own shows later that deleting works on the chosen
    // template alone.
    AddLinkTemplate(u"Other");
    Link(u"Other", 1);
    Link(u"Link", 2);
    Choose(u"Drawing1/Link", 0);
    for (const int command : {ID_LINK_TMPL_EDIT, ID_LINK_TMPL_RENAME, ID_LINK_TMPL_DELETE})
        EXPECT_FALSE(ui.PopupItem(command).enabled);
    EXPECT_FALSE(Palette().IsEnabled(ID_TOOL_LINK_TEMPLATE));
    // The key is a road of its own to renaming and has to be closed as well as the menu item.
    Tree().Press(Key::F2);
    EXPECT_FALSE(Tree().IsEditing());

    ui.ExpectMessage(u"Delete all links", IDYES);
    Choose(u"Drawing1/Link", ID_LINK_TMPL_DELETE_LINKS);
    EXPECT_EQ(LinksOf(u"Link"), 0);
    EXPECT_EQ(LinksOf(u"Other"), 1);
    // With the links gone the template can be edited again, and the button must notice without a
    // new selection.
    EXPECT_TRUE(Palette().IsEnabled(ID_TOOL_LINK_TEMPLATE));
}

TEST_F(DrawingNodes, DeletingTheLinksOfATemplateThatHasNoneDeletesNothingElse)
{
    AddLinkTemplate(u"Empty");
    AddLabelTemplate(u"Unused");
    // The one link and label that could be lost. A command that finds nothing of its own must not
    // fall back on everything in the drawing.
    Link(u"Link", 1, u"Label");
    const std::tuple<CStringView, int, CStringView> commands[] = {
        {u"Drawing1/Empty", ID_LINK_TMPL_DELETE_LINKS, u"Delete all links"},
        {u"Drawing1/Unused", ID_LABEL_TMPL_DELETE_LABELS, u"Delete all labels"},
    };
    for (const auto& [node, command, question] : commands) {
        ui.ExpectMessage(question, IDYES);
        Choose(node, command);
    }
    EXPECT_EQ(LinksOf(u"Link"), 1);
    EXPECT_EQ(qelUpiLSelFilterByLabelTemplate(u"Label")->length(), 1);
}

TEST_F(DrawingNodes, LabelCommandsWorkOnTheNodesLabels)
{
    Choose(u"Drawing1/Label", ID_LABEL_TMPL_SHOW_LABELS);
    EXPECT_THAT(TakeOutput(), HasSubstr("no labels"));
    // One link with a label and one without, so a reload of the labels counts 1.
    Link(u"Link", 1, u"Label");
    Link(u"Link", 2);
    // Earlier output is dropped first, so the result is the text of the list command alone.
    const auto listing = [&] {
        TakeOutput();
        Run(u"list");
        return TakeOutput();
    };

    // Changed directly in the database, so the label keeps its old text until it is reloaded.
    park.Run("update trees set species = 'ash' where id = 1");
    TakeOutput();
    Choose(u"Drawing1", ID_DRAWING_RELOAD_LABELS);
    EXPECT_THAT(TakeOutput(), HasSubstr("1 label(s) reloaded."));
    EXPECT_THAT(listing(), HasSubstr("ash"));
    // The label's row is gone, so its reload fails with a message and the count is 0.
    park.Run("delete from trees");
    ui.ExpectMessage(u"could not be reloaded");
    Choose(u"Drawing1/Label", ID_LABEL_TMPL_RELOAD_LABELS);
    EXPECT_THAT(TakeOutput(), HasSubstr("0 label(s) reloaded."));

    ui.ExpectMessage(u"Delete the label template", IDYES);
    // The deletion is confirmed but then refused, because a label still uses the template.
    ui.ExpectMessage(u"could not be deleted");
    Choose(u"Drawing1/Label", ID_LABEL_TMPL_DELETE);
    ui.ExpectMessage(u"Delete all labels", IDYES);
    Choose(u"Drawing1/Label", ID_LABEL_TMPL_DELETE_LABELS);
    EXPECT_THAT(listing(), Not(HasSubstr("ash")));
    // The labelled link goes together with its label and the plain one stays, so 1 of the 2 is
    // left.
    EXPECT_EQ(LinksOf(u"Link"), 1);
}

TEST_F(DrawingNodes, EachNodeHidesAndShowsItsOwnLabels)
{
    AddLinkTemplate(u"Other");
    AddLabelTemplate(u"Tag");
    Link(u"Link", 1, u"Label");
    Link(u"Other", 2, u"Label");
    Link(u"Other", 2, u"Tag");
    // Counts the texts that can be seen within a box wide enough for the test's labels. A hidden
    // label is not visited.
    const auto visibleLabels = [&] {
        int count = 0;
        Drawing().forEachVisible({{-1000, -1000}, {1000, 1000}}, [&](auto, const YkDbEntity& entity, const auto&) {
            count += std::holds_alternative<YkDbText>(entity.shape);
        });
        return count;
    };
    // The last number is how many of the three labels stay visible. Hiding those of Link takes 1
    // and leaves 2. Hiding those of Label takes 2, one from each link template, and leaves Tag.
    const std::tuple<CStringView, int, int, int> nodes[] = {
        {u"Drawing1", ID_DRAWING_HIDE_LABELS, ID_DRAWING_SHOW_LABELS, 0},
        {u"Drawing1/Link", ID_LINK_TMPL_HIDE_LABELS, ID_LINK_TMPL_SHOW_LABELS, 2},
        {u"Drawing1/Label", ID_LABEL_TMPL_HIDE_LABELS, ID_LABEL_TMPL_SHOW_LABELS, 1},
    };
    for (const auto& [node, hide, show, others] : nodes) {
        Choose(node, hide);
        EXPECT_EQ(visibleLabels(), others);
        // Showing them again brings the count back to 3, from which the next row starts.
        Choose(node, show);
        EXPECT_EQ(visibleLabels(), 3);
    }
}

TEST_F(DrawingNodes, MenusAndButtonsOpenTheirDialogs)
{
    // A button of 0 means that the command has no toolbar button.
    struct Road {
        CStringView node;
        int item;
        int button;
        int dialog;
    };
    const Road roads[] = {
        {u"Data Sources/park/trees", ID_TABLE_NEW_LINK_TEMPLATE, ID_TOOL_LINK_TEMPLATE, IDD_NEW_LINK_TEMPLATE},
        {u"Data Sources/park/trees", ID_TABLE_NEW_LABEL_TEMPLATE, ID_TOOL_LABEL_TEMPLATE, IDD_NEW_LABEL_TEMPLATE},
        {u"Data Sources/park/trees", ID_TABLE_NEW_QUERY, ID_TOOL_QUERY, IDD_NEW_QUERY},
        {u"Drawing1/Link", ID_LINK_TMPL_EDIT, ID_TOOL_LINK_TEMPLATE, IDD_KEY_COLUMNS},
        {u"Drawing1/Link", ID_LINK_TMPL_NEW_LABEL_TEMPLATE, ID_TOOL_LABEL_TEMPLATE, IDD_NEW_LABEL_TEMPLATE},
        {u"Drawing1/Link", ID_LINK_TMPL_NEW_QUERY, ID_TOOL_QUERY, IDD_NEW_QUERY},
        {u"Drawing1/Link", ID_LINK_TMPL_LINK_SELECT, 0, IDD_LINK_SELECT},
        {u"Drawing1/Label", ID_LABEL_TMPL_EDIT, ID_TOOL_LABEL_TEMPLATE, IDD_LABEL_EDITOR},
        {u"Drawing1/Query", ID_QUERY_NODE_EDIT, ID_TOOL_QUERY, IDD_QUERY_EDITOR},
        {u"Data Sources/park", ID_SOURCE_SYNCHRONIZE, 0, IDD_OBJECT_PICKER},
        {u"Data Sources", ID_NODE_CONFIGURE, 0, IDD_DATA_SOURCE_NAME},
    };
    Tree().DoubleClick(u"Data Sources/park");
    int due = 0;
    // Each dialog that opens lowers the count, so 0 after a row proves that every expected one
    // appeared.
    const auto close = [&](UiWindow& dialog) {
        --due;
        dialog.Close();
    };
    for (const Road& road : roads) {
        due = road.button != 0 ? 2 : 1;
        ui.ExpectDialog(road.dialog, close);
        Choose(road.node, road.item);
        if (road.button != 0) {
            ui.ExpectDialog(road.dialog, close);
            // The button works on the node that the menu command left selected.
            Palette().Click(road.button);
        }
        ASSERT_EQ(due, 0) << "menu item " << road.item;
    }
}

TEST_F(DrawingNodes, IconsAndButtonsFollowTheConnection)
{
    UiTree tree = Tree();
    // Nothing has connected park yet, so its records look disconnected and the query cannot run.
    tree.Click(u"Drawing1/Query");
    EXPECT_EQ(tree.Icon(u"Drawing1/Label"), u"label_template_disconnected");
    EXPECT_FALSE(Palette().IsEnabled(ID_TOOL_EXECUTE_QUERY));
    Choose(u"Drawing1/Query", ID_NODE_CONNECT);
    // The connection was made at the query, but the label template uses the same source and must
    // change with it. The disconnect at the link template below works the same way on the query.
    EXPECT_EQ(tree.Icon(u"Drawing1/Label"), u"label_template");
    EXPECT_TRUE(Palette().IsEnabled(ID_TOOL_EXECUTE_QUERY));
    Choose(u"Drawing1/Link", ID_NODE_DISCONNECT);
    EXPECT_EQ(tree.Icon(u"Drawing1/Query"), u"query_disconnected");
}

} // namespace
