/*
 * Runs the link conversion dialog and checks the mappings it writes to qor.ini, from the path of
 * an old link to a template of today. The file lies in the program folder and is shared with other
 * tests, so the fixture holds a lock for its whole life and removes the file at both ends. Convert
 * queues the input and opens the dialog; Section reads the result back from the file.
 */
#include "links/entries.h"
#include "platform/base/files.h"
#include "res/dialogs/link_conversion.h"
#include "sqlsupport/ini/win_ini.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

#include <fstream>

using testing::ElementsAre;
using testing::StartsWith;

namespace {

// The table "trees" has the templates Trees and Kinds.
class LinkConversion : public ModuleFixture {
protected:
    LinkConversion()
    {
        // The lock is on a file of its own because qor.ini itself is removed and rewritten. `turn`
        // is destroyed after the destructor's body, so the last removal still happens under the
        // lock.
        EXPECT_TRUE(turn.Open(FromPath(file) + u".turn", CQorFile::kWrite | CQorFile::kOpenAlways) && turn.Lock(0, 1));
        std::filesystem::remove(file);
        park.AddLinkTemplate(u"Kinds", park.Table(), {u"species"});
    }
    ~LinkConversion() override { std::filesystem::remove(file); }

    void Convert(UiDriver::Script script)
    {
        ui.ExpectDialog(IDD_LINK_CONVERSION, std::move(script));
        StartLinkConversion();
    }

    static void TypeR13(UiWindow& dialog, CStringView source, CStringView table, CStringView name)
    {
        dialog.SetText(IDC_CONVERT_R13_DATA_SOURCE, source);
        dialog.SetText(IDC_CONVERT_R13_TABLE, table);
        dialog.SetText(IDC_CONVERT_R13_NAME, name);
    }

    static std::vector<std::string> Section(CStringView name)
    {
        CQorConfigOld ini;
        ini.Load(name);
        std::vector<std::string> entries;
        // The number of entries read so far is the index of the next one, and the loop ends when
        // there is none.
        for (CString key, value; ini.GetEntry(static_cast<int>(entries.size()), key, value);)
            entries.push_back(ToUtf8(key + u" > " + value));
        return entries;
    }

    const std::filesystem::path file = ProgramFolder() / "qor.ini";
    CQorFile turn; // other tests use the same file
    TestPark park{"CREATE TABLE walks (no INTEGER)"};
};

} // namespace

TEST_F(LinkConversion, KeepsTheMappingsOfBothReleasesThroughAnUntouchedOk)
{
    Convert([](UiWindow& dialog) {
        EXPECT_FALSE(dialog.IsEnabled(IDC_CONVERT_CATALOG));
        EXPECT_THAT(dialog.Items(IDC_CONVERT_TEMPLATE), ElementsAre(u"Trees", u"Kinds"));
        // The hint names only fields that are shown.
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_CONVERT_HINT)), StartsWith("Only catalog and schema may stay empty."));
        // The dot in the table name would read as a separator, so the file has to hold the name in
        // quotes.
        TypeR13(dialog, u"old", u"t.1", u"L");
        dialog.Click(IDC_CONVERT_R12);
        EXPECT_FALSE(dialog.IsVisible(IDC_CONVERT_R13_NAME));
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_CONVERT_HINT)), StartsWith("Only the database may stay empty."));
        dialog.SetText(IDC_CONVERT_R12_DBMS, u"dbms");
        dialog.SetText(IDC_CONVERT_R12_TABLE, u"t");
        // The fields belong to the selected template: those of Kinds are empty, and what was typed
        // for Trees is kept until OK.
        dialog.Select(IDC_CONVERT_TEMPLATE, u"Kinds");
        EXPECT_EQ(dialog.Text(IDC_CONVERT_R12_DBMS), u"");
        // walks has no template, so there is nothing to map and the fields are disabled.
        dialog.Select(IDC_CONVERT_TABLE, u"walks");
        EXPECT_FALSE(dialog.IsEnabled(IDC_CONVERT_R12_DBMS));
        dialog.Click(IDOK);
    });
    // Opened again and closed with OK, the dialog must write back what it read. The table name
    // appears without its quotes.
    Convert([](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_CONVERT_R13_TABLE), u"t.1");
        dialog.Click(IDOK);
    });
    // Empty parts keep their dots: "old" is followed by an empty catalog and an empty schema. The
    // older form has three parts, here with an empty database.
    EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("old...\"t.1\".L > park...trees.Trees"));
    EXPECT_THAT(Section(u"QEL_R12"), ElementsAre("dbms..t > park...trees.Trees"));
}

TEST_F(LinkConversion, ReplacesMovesAndRemovesMappingsOnlyWhenApplied)
{
    // An unreadable key, a mapping to Trees and one to a template that this drawing does not have.
    std::ofstream(file) << "[QEL_R13]\nbad\"name=x\na...t.A=park...trees.Trees\nb...t.B=far...away.Other\n";
    Convert([&](UiWindow& dialog) {
        TypeR13(dialog, u"a", u"t", u"C");
        dialog.Click(IDC_CONVERT_APPLY);
        // Trees has one old path, so C replaces A. The foreign mapping stays, and the unreadable
        // entry is gone.
        EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("a...t.C > park...trees.Trees", "b...t.B > far...away.Other"));
        TypeR13(dialog, u"incomplete", u"", u"");
        ui.ExpectMessage(u"old path needs");
        // The incomplete path keeps the dialog open, and the next Apply leaves the mapping of
        // Trees as it was.
        dialog.Click(IDOK);
        dialog.Select(IDC_CONVERT_TEMPLATE, u"Kinds");
        TypeR13(dialog, u"b", u"t", u"B");
        dialog.Click(IDC_CONVERT_APPLY);
        // An old path leads to one template, so B moves from the foreign one to Kinds.
        EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("a...t.C > park...trees.Trees", "b...t.B > park...trees.Kinds"));
        // Emptying all the fields removes the mapping of Kinds.
        TypeR13(dialog, u"", u"", u"");
        dialog.Click(IDC_CONVERT_APPLY);
        TypeR13(dialog, u"never", u"t", u"N");
        dialog.Click(IDCANCEL);
    });
    // Cancel drops only what was typed after the last Apply.
    EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("a...t.C > park...trees.Trees"));
}

TEST_F(LinkConversion, ReadsPastAStrayLineAndReportsAFileThatCannotBeWritten)
{
    // A stray line hides no mapping, and stays in the file.
    std::ofstream(file) << "[QEL_R13\n[QEL_R13]\na...t.A=park...trees.Trees\n";
    Convert([](UiWindow& dialog) { dialog.Click(IDOK); });
    EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("a...t.A > park...trees.Trees"));
    EXPECT_THAT(ReadWholeFile(file).value(), testing::StartsWith("[QEL_R13\r\n"));

    std::ofstream(file) << "[QEL_R13]\na...t.A=park...trees.Trees\n";
    Convert([&](UiWindow& dialog) {
        // An equals sign would end the key early in the file, so this path cannot be stored, and
        // the old mapping has to stay.
        TypeR13(dialog, u"a=b", u"t", u"A");
        ui.ExpectMessage(u"could not be stored");
        dialog.Click(IDOK);
        EXPECT_THAT(Section(u"QEL_R13"), ElementsAre("a...t.A > park...trees.Trees"));
        TypeR13(dialog, u"b", u"t", u"A");
        // FullDisk is a temporary in the same expression as the click, so it lasts until the click
        // has returned. In a statement of its own it would be gone before.
        ui.ExpectMessage(u"could not be stored");
        (FullDisk(4), dialog.Click(IDOK));
        dialog.Click(IDCANCEL);
    });
}
