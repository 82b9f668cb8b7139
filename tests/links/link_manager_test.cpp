/*
 * Edits and deletes the links of one object in a modal dialog and checks what reaches the drawing.
 * A test passes a script to Manage, which queues it and starts the manager on the selected object;
 * the script works on the list of links and the grid of key values, and Links then reads the
 * result. Deletions wait for OK, while a typed value is stored on OK or, after a question, on
 * turning to another link. Before a key is stored it is checked against the table, so the rows in
 * the fixture decide which edits succeed.
 */
#include "host/api/selection.h"
#include "links/entries.h"
#include "module/context_menu.h"
#include "res/dialogs/column_values.h"
#include "res/dialogs/link_manager.h"
#include "shell/controls/grid.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using testing::ElementsAre;

namespace {

// The grid column with the values; column 0 holds the names of the key columns.
constexpr int kValues = 1;

// One selected object with the links Trees(1), Lamps(NULL, a long text, 7) and Trees(2).
class LinkManager : public ModuleFixture {
protected:
    LinkManager()
    {
        park.AddLinkTemplate(u"Lamps", park.Table(u"street lamps"), {u"zone", u"code", u"no"});
        park.Link(object, 1);
        // The empty first value is NULL and appears in the grid as an empty cell.
        park.Link(object, park.Key({{}, longCode, std::int64_t{7}}, u"Lamps"));
        park.Link(object, 2);
        // With the object already selected the manager starts without asking for one.
        ykedSSSetFirst({&object, 1});
    }

    bool Manage(UiDriver::Script script)
    {
        ui.ExpectDialog(IDD_LINK_MANAGER, std::move(script));
        return StartLinkManager();
    }

    // Leaves the edit box open.
    static void Retype(UiWindow& dialog, int row, CStringView text)
    {
        // Clicking the cell opens the edit box, and the text is put into that box, not into the
        // cell. The next action of the script therefore has to take over the pending text.
        dialog.ClickCell(IDC_LINKMAN_KEYS, row, kValues);
        dialog.SetText(CJexGrid::kEditId, text);
    }

    // Shortens the 301 characters of longCode to "long" so that the expected texts stay readable.
    std::string Links() const { return ToUtf8(ReplaceAll(FromUtf8(park.LinksOf(object)), longCode, u"long")); }

    // The second INSERT copies the two rows with zone NULL and the long code, keeping no, so
    // (NULL, long, 7) and (NULL, long, 8) exist. The last row allows the code to be changed to "."
    // with no = 7.
    TestPark park{R"(CREATE TABLE "street lamps" (zone VARCHAR(9), code VARCHAR(400), no INTEGER);
                     INSERT INTO "street lamps" VALUES ('north', '.', 7), ('south', 'b', 8);
                     INSERT INTO "street lamps" SELECT NULL, ' ' || printf('%.300c', 'x'), no FROM "street lamps";
                     INSERT INTO "street lamps" VALUES (NULL, '.', 7))"};
    const CString longCode = u" " + CString(300, u'x');
    YkDbObjectId object = AddCircles(1)[0];
};

} // namespace

TEST_F(LinkManager, FromTheContextMenuOkWritesOnlyTheValueJustTyped)
{
    ui.ExpectPopup(CQelContextMenu::kLinkManager);
    ui.ExpectDialog(IDD_LINK_MANAGER, [&](UiWindow& dialog) {
        EXPECT_THAT(dialog.Items(IDC_LINKMAN_LINKS), ElementsAre(u"Trees", u"Lamps", u"Trees"));
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        EXPECT_THAT(dialog.Items(IDC_LINKMAN_KEYS), ElementsAre(u"zone", u"code", u"no"));
        EXPECT_THAT(dialog.Items(IDC_LINKMAN_KEYS, kValues), ElementsAre(u"", longCode, u"7"));
        // Blanks alone are not taken as a new value: the cell shows the long code again as soon as
        // another cell is edited.
        Retype(dialog, 1, u"  ");
        Retype(dialog, 2, u"8");
        EXPECT_EQ(dialog.CellText(IDC_LINKMAN_KEYS, 1, kValues), longCode);
        // The edit box with the 8 is still open here, so OK has to take its text before it writes
        // the key.
        dialog.Click(IDOK);
    });
    RightClickDrawing();
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,long,8) Trees(2)");
    // A single undo takes back all that the dialog wrote.
    Run(u"undo");
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,long,7) Trees(2)");
}

TEST_F(LinkManager, DeletesOnlyOnOkAndThenEditsTheLinkShown)
{
    EXPECT_FALSE(Manage([](UiWindow& dialog) {
        for (int link = 0; link < 3; ++link)
            dialog.Click(IDC_LINKMAN_DELETE);
        EXPECT_EQ(dialog.RowCount(IDC_LINKMAN_KEYS), 0);
        EXPECT_FALSE(dialog.IsEnabled(IDC_LINKMAN_DELETE));
        // Until OK the deletions exist only in the dialog, so Cancel leaves all three links in the
        // drawing.
        dialog.Click(IDCANCEL);
    }));
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,long,7) Trees(2)");

    EXPECT_TRUE(Manage([&](UiWindow& dialog) {
        // The 5 is dropped together with its link, without a question about changed values.
        Retype(dialog, 0, u"5");
        dialog.Click(IDC_LINKMAN_DELETE);
        // After the deletion the list is Lamps, Trees(2), so index 1 is the link that was third.
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        Retype(dialog, 0, u"3");
        Answer({u"1"});
        // Picking the same object again must not lose the pending 3, which OK then writes.
        dialog.Click(IDC_LINKMAN_PICK);
        dialog.Click(IDOK);
    }));
    EXPECT_EQ(Links(), "Lamps(NULL,long,7) Trees(3)");
}

TEST_F(LinkManager, AsksBeforeTurningToAnotherLinkAndResetsToTheOneShown)
{
    Manage([&](UiWindow& dialog) {
        Retype(dialog, 0, u"5");
        dialog.Click(IDC_LINKMAN_RESET);
        EXPECT_EQ(dialog.CellText(IDC_LINKMAN_KEYS, 0, kValues), u"1");
        Retype(dialog, 0, u"3");
        // IDOK stores the 3 in the first link before the dialog turns to the third one.
        ui.ExpectMessage(u"changed key values", IDOK);
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 2);
        Retype(dialog, 0, u"4");
        // IDCANCEL throws the 4 away, so the final OK has nothing to write and Trees(2) stays.
        ui.ExpectMessage(u"changed key values", IDCANCEL);
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Trees(3) Lamps(NULL,long,7) Trees(2)");
}

TEST_F(LinkManager, ARefusedValueChangesNothingAndKeepsTheDialogOnItsLink)
{
    Manage([&](UiWindow& dialog) {
        // With Trees(1) off the list the grid shows Lamps, to which the following rows belong.
        dialog.Click(IDC_LINKMAN_DELETE);
        Retype(dialog, 0, u"north");
        Retype(dialog, 2, u"seven");
        ui.ExpectMessage(u"does not fit");
        dialog.Click(IDOK);
        Retype(dialog, 2, u".");
        ui.ExpectMessage(u"changed key values", IDOK);
        // The question was answered with OK but the value cannot be stored, so the list has to go
        // back to Lamps instead of showing a link whose grid is not on display.
        ui.ExpectMessage(u"needs a value");
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        EXPECT_EQ(dialog.Text(IDC_LINKMAN_LINKS), u"Lamps");
        dialog.Click(IDCANCEL);
    });
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,long,7) Trees(2)");
}

// Only the check that Synchronize makes would find such a link later, so it is refused at once.
TEST_F(LinkManager, AKeyThatNoRowHasIsRefusedWhileTheTableCanBeRead)
{
    Manage([&](UiWindow& dialog) {
        Retype(dialog, 0, u"1999");
        ui.ExpectMessage(u"No row of the table trees has id = 1999, so the link would lead nowhere.");
        dialog.Click(IDOK);
        Retype(dialog, 0, u"3");
        ui.ExpectMessage(u"changed key values", IDOK);
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        Retype(dialog, 2, u"9");
        // A NULL in the key is looked up with IS NULL, because a comparison by = would never match
        // it.
        ui.ExpectMessage(u"No row of the table street lamps has zone IS NULL AND code = ' xxx");
        dialog.Click(IDOK);
        EXPECT_EQ(dialog.Text(IDC_LINKMAN_LINKS), u"Lamps");
        Retype(dialog, 2, u"8");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Trees(3) Lamps(NULL,long,8) Trees(2)");

    // Without its table the key cannot be looked up, and then 1999 is accepted unchecked.
    park.Run("ALTER TABLE trees RENAME TO old_trees");
    Manage([&](UiWindow& dialog) {
        Retype(dialog, 0, u"1999");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Trees(1999) Lamps(NULL,long,8) Trees(2)");
}

TEST_F(LinkManager, ReportsALockedLayer)
{
    Run(u"layer 0 locked");
    Manage([&](UiWindow& dialog) {
        Retype(dialog, 0, u"3");
        ui.ExpectMessage(u"cannot be changed");
        dialog.Click(IDOK);
        // Deleting the link also drops the refused 3, so the second OK has only the deletion to
        // report. The lock shows up on OK and not on the click on Delete.
        dialog.Click(IDC_LINKMAN_DELETE);
        ui.ExpectMessage(u"could not be deleted");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,long,7) Trees(2)");
}

TEST_F(LinkManager, OffersTheColumnsValuesWhileItsSourceIsConnected)
{
    Manage([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        dialog.ClickCell(IDC_LINKMAN_KEYS, 1, kValues);
        // Queued before the browse button is clicked, since that click opens the list and returns
        // only after it is closed.
        ui.ExpectDialog(IDD_COLUMN_VALUES, [](UiWindow& values) {
            // The chosen "." is the text in the table and not NULL, and the row (NULL, '.', 7)
            // lets the key pass.
            values.Select(IDC_COLUMN_VALUES, u".");
            values.Click(IDOK);
        });
        dialog.Click(CJexGrid::kBrowseButtonId);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Trees(1) Lamps(NULL,.,7) Trees(2)");

    park.Session().disconnect();
    Manage([](UiWindow& dialog) {
        dialog.ClickCell(IDC_LINKMAN_KEYS, 0, kValues);
        EXPECT_FALSE(dialog.IsVisible(CJexGrid::kBrowseButtonId));
        dialog.Click(IDCANCEL);
    });
}

TEST_F(LinkManager, NeedsOneLinkedObject)
{
    AddCircles(1);
    Run(u"select all");
    ui.ExpectMessage(u"one object at a time");
    EXPECT_FALSE(StartLinkManager());

    Run(u"select none");
    // Nothing picked, an object without links, and a cancelled prompt each end the start before a
    // dialog opens.
    for (const char16_t* answer : {u"", u"2", kCancel}) {
        Answer({answer});
        EXPECT_FALSE(StartLinkManager());
    }
    Answer({u"1"});
    EXPECT_TRUE(Manage([](UiWindow& dialog) { dialog.Click(IDOK); }));
}

TEST_F(LinkManager, ALinkRetypedToItsTwinsKeyTakesItsPlace)
{
    Manage([&](UiWindow& dialog) {
        dialog.Click(IDC_LINKMAN_DELETE);
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        // The new key equals that of the link just deleted. OK must remove the old link without
        // also taking the retyped one.
        Retype(dialog, 0, u"1");
        dialog.Click(IDOK);
    });
    EXPECT_EQ(Links(), "Lamps(NULL,long,7) Trees(1)");

    park.Link(object, 2);
    Manage([&](UiWindow& dialog) {
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 2);
        Retype(dialog, 0, u"1");
        // Storing makes the third link equal to the second, and the two become one. The list
        // shrinks to two entries, and index 1 now shows the remaining Trees(1).
        ui.ExpectMessage(u"changed key values", IDOK);
        dialog.SelectIndex(IDC_LINKMAN_LINKS, 1);
        EXPECT_THAT(dialog.Items(IDC_LINKMAN_LINKS), ElementsAre(u"Lamps", u"Trees"));
        EXPECT_EQ(dialog.CellText(IDC_LINKMAN_KEYS, 0, kValues), u"1");
        dialog.Click(IDOK);
    });
}
