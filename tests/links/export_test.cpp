/*
 * Exports the links of drawing objects to text files or to a database table, and compares the
 * bytes, rows and output with exact values. Scripts for popups, messages and dialogs are queued on
 * ui first; the entry point called afterwards opens the dialogs and so runs the scripts. Objects
 * come from the selection, from typed answers or from an array of ids, depending on the test.
 */
#include "host/api/selection.h"
#include "links/entries.h"
#include "module/context_menu.h"
#include "platform/base/files.h"
#include "res/dialogs/export_links.h"
#include "res/dialogs/object_picker.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Passed to ChooseFile with the name. With kTable the name is taken as that of a database table,
// not of a file.
enum FileType { kCommas = 1, kBlanks = 2, kTable = 3 };

// Object 1 is linked to a note, object 2 to a note and a tree, object 3 to nothing.
class Export : public ModuleFixture {
protected:
    Export()
    {
        park.AddLinkTemplate(u"Notes", park.Table(u"notes"), {u"no"});
        park.Link(circles[0], park.Key({std::int64_t{10}}, u"Notes"));
        park.Link(circles[1], park.Key({std::int64_t{20}}, u"Notes"));
        // A bare number is a key of the template Trees, which the park brings along, so this link
        // is Trees(3).
        park.Link(circles[1], 3);
    }

    CString InFolder(const char* name) const { return FromPath(folder / name); }

    // The first note holds a comma, quotes and a line feed, so that its value has to be quoted in
    // comma-separated text.
    TestPark park{R"(CREATE TABLE notes (words TEXT, no INTEGER, photo BLOB, rank INTEGER);
                     INSERT INTO notes VALUES ('a, "b"' || char(10) || 'c', 10, NULL, 1), ('d e', 20, NULL, 2))"};
    YkDbObjectIdArray circles = AddCircles(3);
};

} // namespace

TEST_F(Export, FromTheContextMenuWritesTheKeysAndTheChosenColumnsAndSaysSo)
{
    std::filesystem::create_directory(folder / "plans");
    Run(u"save " + InFolder("plans/park.kvd"));
    Run(u"select 1");
    ui.ExpectPopup(CQelContextMenu::kExportLinks);
    ui.ExpectFileDialog([&](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_EXPORT_TEMPLATE), u"Notes");
        // The column photo is not offered, being a BLOB.
        EXPECT_THAT(dialog.Items(IDC_EXPORT_COLUMNS), ElementsAre(u"words", u"no", u"rank"));
        dialog.ToggleSelection(IDC_EXPORT_COLUMNS, u"words");
        dialog.ToggleSelection(IDC_EXPORT_COLUMNS, u"no");
        EXPECT_THAT(dialog.SelectedItems(IDC_EXPORT_COLUMNS), ElementsAre(u"words", u"no"));
        dialog.ChooseFile(u"out.csv", kCommas); // in the drawing's folder, where every file dialog starts
    });
    // Empties the output collected so far, so that the check at the end sees only what the export
    // says.
    TakeOutput();
    RightClickDrawing();
    // The key column no comes before words although it was ticked after it. Quotes inside the
    // value are doubled, and its line feed stays a bare \n while records end in \r\n.
    EXPECT_EQ(folder.Read("plans/out.csv.txt"), "object_id,no,words\r\n1,10,\"a, \"\"b\"\"\nc\"\r\n");
    EXPECT_THAT(TakeOutput(),
                HasSubstr("1 link(s) of Notes exported to the file " + ToUtf8(InFolder("plans/out.csv.txt"))));
}

TEST_F(Export, AsksWhichTemplateAndBeforeReplacingAFile)
{
    folder.Write("old.txt", "kept");
    folder.Write("new.txt", "replaced");
    ui.ExpectDialog(IDD_OBJECT_PICKER, [](UiWindow& picker) {
        EXPECT_THAT(picker.Items(IDC_PICKER_LIST), ElementsAre(u"Notes", u"Trees"));
        picker.Select(IDC_PICKER_LIST, u"Trees");
        picker.Click(IDC_PICKER_ACCEPT);
    });
    ui.ExpectFileDialog([&](UiWindow& dialog) {
        ui.ExpectMessage(u"old.txt already exists", IDNO);
        dialog.ChooseFile(InFolder("old"), kBlanks);
        // The FullDisk temporary lives until the end of its full expression, so it covers this one
        // ChooseFile and is gone before new.txt is written.
        ui.ExpectMessage(u"could not be exported to this file");
        (FullDisk(4), dialog.ChooseFile(InFolder("other"), kBlanks));
        ui.ExpectMessage(u"new.txt already exists", IDYES);
        dialog.ChooseFile(InFolder("new.txt"), kBlanks);
    });
    Answer({u"1-3", u""});
    ExportLinks();
    EXPECT_EQ(folder.Read("old.txt"), "kept");
    // Of the three objects only the second has a Trees link. No column was ticked, so the key
    // stands alone after the object's number.
    EXPECT_EQ(folder.Read("new.txt"), "object_id id\r\n2 3\r\n");
}

TEST_F(Export, WritesATableAndLeavesTheSourceDisconnectedAsItWas)
{
    park.Session().disconnect();
    ui.ExpectDialog(IDD_OBJECT_PICKER, [](UiWindow& picker) { picker.Click(IDC_PICKER_ACCEPT); });
    ui.ExpectFileDialog([&](UiWindow& dialog) {
        dialog.ToggleSelection(IDC_EXPORT_COLUMNS, u"words");
        ui.ExpectMessage(u"trees already exists", IDNO);
        dialog.ChooseFile(u"trees", kTable);
        ui.ExpectMessage(u"NOTES is the table that the links point to, and links cannot be exported into it");
        dialog.ChooseFile(u"NOTES", kTable);
        // Only the last part of the path becomes the table's name, blank included.
        dialog.ChooseFile(InFolder("my links"), kTable);
    });
    ExportLinks(u"NOTES");
    // The first \n belongs to the note's text, the second separates the two rows.
    EXPECT_EQ(park.Run(R"(SELECT * FROM "my links")"), "1|10|a, \"b\"\nc\n2|20|d e");
    EXPECT_THAT(TakeOutput(), HasSubstr("2 link(s) of Notes exported to the table my links of park."));
    EXPECT_EQ(park.Run("SELECT count(*) FROM trees"), "5");
    // The export had to connect the source itself, and has to undo just that.
    EXPECT_FALSE(park.Session().isConnected());
}

TEST_F(Export, SaysWhyThereIsNothingToExport)
{
    ExportLinks(u"Unknown");
    ExportLinksOfTemplate({circles[2]});
    Run(u"select 3");
    ExportLinks();
    EXPECT_THAT(TakeOutput(), HasSubstr("None of the selected objects has a link."));
    Run(u"select none");
    Answer({u""});
    ExportLinks();
    EXPECT_THAT(TakeOutput(), HasSubstr("No objects were selected, so no links were exported."));

    park.Run("DROP TABLE notes");
    ui.ExpectMessage(u"table cannot be opened");
    ExportLinksOfTemplate({circles[0]});

    // Points the template at a source that does not exist. The failed connection must not leave a
    // session behind.
    const CQelPath missing(u"nowhere", {}, {}, u"notes");
    ASSERT_TRUE(qelUpiUpdateDatabaseResidentLPN(u"Notes", missing));
    ui.ExpectMessage(u"Can not connect to nowhere");
    ExportLinksOfTemplate({circles[0]});
    EXPECT_EQ(CQelObj::getDb().getSession(missing), nullptr);
}
