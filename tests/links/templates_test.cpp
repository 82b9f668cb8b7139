/*
 * Creates, edits, moves and deletes link and label templates through their dialogs. Every test
 * queues scripts in the order in which the dialogs will open, calls an entry point, and then looks
 * at the templates, links and labels in the drawing. The park supplies the table trees with the
 * link template Trees and the label template TreeLabel, and the fixture adds the table lamps, for
 * which no template exists at first. Several tests let an entry point fail on purpose and check
 * that the drawing still has what it had before.
 */
#include "links/entries.h"
#include "links/templates/label_selection.h"
#include "links/templates/table_columns.h"
#include "res/dialogs/key_columns.h"
#include "res/dialogs/label_editor.h"
#include "res/dialogs/label_editor_text.h"
#include "res/dialogs/label_template_properties.h"
#include "res/dialogs/link_template_properties.h"
#include "res/dialogs/new_label_template.h"
#include "res/dialogs/new_link_template.h"
#include "res/dialogs/object_picker.h"
#include "res/dialogs/select_label_template.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

class Templates : public ModuleFixture {
protected:
    // Needs at least one name. Select makes the first one the selection and the toggles add the
    // others, and the names are copied because the script runs after this method has returned.
    void ExpectPicker(const std::vector<CString>& names)
    {
        ui.ExpectDialog(IDD_OBJECT_PICKER, [names](UiWindow& picker) {
            picker.Select(IDC_PICKER_LIST, names.front());
            for (size_t index = 1; index < names.size(); ++index)
                picker.ToggleSelection(IDC_PICKER_LIST, names[index]);
            picker.Click(IDC_PICKER_ACCEPT);
        });
    }

    void ExpectLabelText(const CString& text)
    {
        ui.ExpectDialog(IDD_LABEL_EDITOR, [text](UiWindow& editor) {
            editor.SetText(IDC_LABEL_EDITOR_TEXT, text);
            editor.Click(IDOK);
        });
    }

    // The columns cover text, integer, numeric and date, and a BLOB that the template dialogs must
    // leave out.
    TestPark park{"create table lamps (street varchar(30), pole integer, watts numeric(10,2), photo blob, since date);"
                  "insert into lamps values ('Elm', 1, 60, null, null)"};
    const CQelPath lamps = TestPark::Table(u"lamps");
    CQelLSys& templates = CQelObj::getL();
};

} // namespace

TEST_F(Templates, ANewLinkTemplateGetsAFreeTrimmedNameAndTheTickedKeys)
{
    // This script runs inside StartNewLinkTemplate further down, so EXTNAMES is already 0 when the
    // dialog opens.
    ui.ExpectDialog(IDD_NEW_LINK_TEMPLATE, [&](UiWindow& dialog) {
        EXPECT_EQ(dialog.Text(IDC_NEW_LINK_NAME), u"lampsLink1");
        EXPECT_EQ(dialog.Items(IDC_NEW_LINK_MODEL).size(), 1U) << "Trees belongs to another table";
        dialog.SetText(IDC_NEW_LINK_NAME, u"a;b");
        EXPECT_FALSE(dialog.IsEnabled(IDC_NEW_LINK_CONTINUE));
        EXPECT_THAT(ToUtf8(dialog.Text(IDC_NEW_LINK_NAME_HINT)), HasSubstr("or any of <\u00a0>"));
        // With the short names in force the 40 characters are cut to 31.
        dialog.SetText(IDC_NEW_LINK_NAME, CString(40, u'x'));
        EXPECT_EQ(dialog.Text(IDC_NEW_LINK_NAME).size(), 31U) << "EXTNAMES is 0";
        // Blanks around the name are dropped and case is ignored, so this counts as the existing
        // Trees.
        dialog.SetText(IDC_NEW_LINK_NAME, u" TREES");
        ui.ExpectMessage(u"already has");
        dialog.Click(IDC_NEW_LINK_CONTINUE);
        dialog.SetText(IDC_NEW_LINK_NAME, u" Lamps ");
        dialog.Press(Key::Return);
    });
    ui.ExpectDialog(IDD_KEY_COLUMNS, [&](UiWindow& dialog) {
        EXPECT_THAT(dialog.Items(IDC_KEYS_COLUMNS), ElementsAre(u"street", u"pole", u"watts", u"since"));
        EXPECT_EQ(dialog.Text(IDC_KEYS_PATH), u"park.lamps") << "no empty catalog and schema";
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        ui.ExpectMessage(u"three or more");
        // The third tick brings the one warning about many key columns. Ticking since and watts
        // twice clears them again, which leaves pole and street.
        for (const auto* column : {u"since", u"pole", u"street", u"watts", u"watts", u"since"})
            dialog.ToggleCheck(IDC_KEYS_COLUMNS, column);
        dialog.Click(IDOK);
    });
    Run(u"set EXTNAMES 0");
    CString name;
    ASSERT_TRUE(StartNewLinkTemplate(lamps, &name, nullptr));
    EXPECT_EQ(name, u"Lamps");
    // The key takes its columns in the table's order, street before pole, although pole was ticked
    // first.
    park.Link(AddCircles(1)[0], TestPark::Key({CString(u"Elm"), 1}, name));
    EXPECT_EQ(TestPark::LinksOf(Id(1)), "Lamps(Elm,1)");
}

TEST_F(Templates, ColumnsAreDescribedByTypeAndSize)
{
    std::vector<CString> descriptions;
    const auto columns = ReadTemplateColumns(lamps);
    for (const CQelColDsc& column : columns.value()) {
        const CQorColumn described = column.toQorColDsc();
        descriptions.push_back(ColumnTypeText(*described.getData()) + u'/' + ColumnSizeText(*described.getData()));
    }
    // The size is empty for types without one, while a numeric column shows its precision and
    // scale. The BLOB column does not appear at all.
    EXPECT_THAT(descriptions, ElementsAre(u"Character Varying/30", u"Integer/", u"Numeric/10, 2", u"Date/"));
}

TEST_F(Templates, KeysOfATemplateWithLinksStayAndAMissingTableIsReported)
{
    park.Link(AddCircles(1)[0], 1);
    ExpectPicker({u"Trees"});
    // The selection already refuses a template that has links, and so returns null.
    ui.ExpectMessage(u"Objects are linked");
    EXPECT_EQ(SelectLinkTemplateForEdit(), nullptr);

    ui.ExpectDialog(IDD_KEY_COLUMNS, [&](UiWindow& dialog) {
        EXPECT_THAT(dialog.CheckedItems(IDC_KEYS_COLUMNS), ElementsAre(u"id"));
        dialog.ToggleCheck(IDC_KEYS_COLUMNS, u"species");
        // Called directly, the editor does open, but changed key columns are turned down when it
        // tries to store them.
        ui.ExpectMessage(u"could not be stored");
        dialog.Click(IDOK);
    });
    EXPECT_FALSE(StartEditLinkTemplate(*templates.getTable(u"Trees")));

    // With the table gone no editor opens. The link template reports this in a message, the label
    // template in the text output.
    park.Run("drop table trees");
    ui.ExpectMessage(u"no such table");
    EXPECT_FALSE(StartEditLinkTemplate(*templates.getTable(u"Trees")));
    EXPECT_FALSE(StartEditLabelTemplate(*templates.getLabel(u"TreeLabel")));
    EXPECT_THAT(TakeOutput(), HasSubstr("Cannot open table trees"));
}

TEST_F(Templates, ALabelTemplateShowsTheColumnsOfItsTextAndTakesNoTextFromAnotherTable)
{
    ui.ExpectDialog(IDD_NEW_LABEL_TEMPLATE, [](UiWindow& dialog) {
        dialog.Select(IDC_NEW_LABEL_MODEL, u"TreeLabel");
        dialog.Click(IDOK);
    });
    ui.ExpectDialog(IDD_LABEL_EDITOR, [](UiWindow& editor) {
        // The chosen model belongs to trees. Its text names columns that lamps does not have, so
        // the editor starts empty.
        EXPECT_EQ(editor.Text(IDC_LABEL_EDITOR_TEXT), u"");
        editor.SetText(IDC_LABEL_EDITOR_TEXT, u"#(watts) W in #(street)");
        editor.Click(IDOK);
    });
    CString name;
    ASSERT_TRUE(StartNewLabelTemplate(lamps, name));
    EXPECT_EQ(name, u"lampsLabel1");
    // The columns come in the table's order, not in that of the text, where watts stands first.
    EXPECT_THAT(templates.getLabel(name)->getDaCols().texts(), ElementsAre(u"street", u"watts"));
}

TEST_F(Templates, ATakenLabelNameLeadsToEditingAndTheLabelsFollow)
{
    const auto circles = AddCircles(2);
    const YkDbObjectId kept = park.Label(circles[0], 1);
    park.Label(circles[1], 2);
    // Leaves the second label without a row, so that it cannot follow the edited template.
    park.Run("delete from trees where id = 2");

    ui.ExpectDialog(IDD_NEW_LABEL_TEMPLATE, [&](UiWindow& dialog) {
        // Trimmed and compared without regard to case, this is TreeLabel. After Yes its editor
        // opens instead of a new template being made, and the name handed back is spelled as in
        // the drawing.
        dialog.SetText(IDC_NEW_LABEL_NAME, u" treelabel ");
        ui.ExpectMessage(u"edit that template", IDYES);
        dialog.Click(IDOK);
    });
    ExpectLabelText(u"#(planted)");
    ui.ExpectMessage(u"could not be reloaded");
    CString name;
    EXPECT_TRUE(StartNewLabelTemplate(TestPark::Table(), name));
    EXPECT_EQ(name, u"TreeLabel");
    // The label whose row exists is brought up to date even though the other one fails.
    EXPECT_EQ(TestPark::TextOf(kept), "1962-04-01");
}

TEST_F(Templates, ThePickerKeepsOneChoiceAndOffersNothingWhenEmpty)
{
    TestPark::AddLinkTemplate(u"Lamps", lamps, {u"pole"});
    // Two names are selected one after the other, but this picker allows one choice, so the later
    // name replaces the earlier.
    ExpectPicker({u"Trees", u"Lamps"});
    EXPECT_EQ(SelectLinkTemplateForEdit()->name(), u"Lamps");

    // The drawing has no queries, so there is nothing to accept and the result is an empty name.
    ui.ExpectDialog(IDD_OBJECT_PICKER, [](UiWindow& picker) {
        EXPECT_FALSE(picker.IsEnabled(IDC_PICKER_ACCEPT) || picker.IsVisible(IDC_PICKER_NEW));
        picker.Press(Key::Return);
    });
    EXPECT_EQ(SelectDrawingQuery(), u"");
}

TEST_F(Templates, DeletingTouchesOnlyTheChosenTemplates)
{
    const auto circles = AddCircles(2);
    TestPark::AddLinkTemplate(u"Lamps", lamps, {u"pole"});
    TestPark::AddLinkTemplate(u"Unused", lamps, {u"street"});
    park.Label(circles[0], 1);
    park.Link(circles[1], TestPark::Key({1}, u"Lamps"));

    // The template in use is refused without stopping the deletion of the other one in the same
    // choice.
    ExpectPicker({u"Trees", u"Unused"});
    ui.ExpectMessage(u"Delete its links first");
    DeleteLinkTemplate();
    EXPECT_TRUE(templates.getTable(u"Trees") && !templates.getTable(u"Unused"));

    ExpectPicker({u"Lamps"});
    DeleteLinksOfLinkTemplate();
    // The label on the first circle counts as a link of Trees, so deleting the links of Lamps must
    // not touch it.
    EXPECT_EQ(TestPark::LinksOf(circles[0]) + TestPark::LinksOf(circles[1]), "Trees(1):TreeLabel");

    ExpectPicker({u"TreeLabel"});
    DeleteLabelsOfTemplate();
    ExpectPicker({u"TreeLabel"});
    DeleteLabelTemplate();
    EXPECT_TRUE(templates.getFullLabList().empty());
}

TEST_F(Templates, BothKindsCanBePointedAtASecondSource)
{
    const YkDbObjectId label = park.Label(AddCircles(1)[0], 1);
    // The table has the columns id, species and height, which the key of Trees and the text of
    // TreeLabel need; otherwise neither template could be moved to it.
    const SqliteSource garden("create table plants (id integer primary key, species text, height real);"
                              "insert into plants values (1, 'Rose', 0.5)");
    garden.WriteDataLink(folder / "profile/datalinks", u"garden");
    // The source is connected first, so that the property dialogs can offer it and its tables.
    ASSERT_TRUE(CQelObj::getDb().connectedSession(CQelPath(u"garden")));

    // Apply without any change counts as nothing done, hence the false below.
    ui.ExpectDialog(IDD_LINK_TEMPLATE_PROPERTIES, [](UiWindow& dialog) { dialog.Click(IDC_PROPERTIES_APPLY); });
    EXPECT_FALSE(ShowLinkTemplateProperties(*templates.getTable(u"Trees")));

    const auto move = [this](int sourceField, int tableField) {
        // The ids are captured by value, because the script runs after move has returned. One
        // script serves both kinds of template, as only the two field ids differ.
        return [=, this](UiWindow& dialog) {
            dialog.Select(sourceField, u"garden");
            EXPECT_EQ(dialog.Text(sourceField), u"garden");
            // Choosing another source keeps the old table name in its field, so the table has to
            // be chosen anew.
            EXPECT_EQ(dialog.Text(tableField), u"trees");
            dialog.SetText(tableField, u"");
            ui.ExpectMessage(u"needs a data source and a table");
            dialog.Click(IDC_PROPERTIES_APPLY);
            dialog.Select(tableField, u"plants");
            dialog.Focus(tableField);
            // Return in the table field moves the focus back to the source field and does not
            // close the dialog, so Apply is still needed.
            dialog.Press(Key::Return);
            EXPECT_EQ(dialog.FocusedId(), sourceField);
            dialog.Click(IDC_PROPERTIES_APPLY);
        };
    };
    ui.ExpectDialog(IDD_LINK_TEMPLATE_PROPERTIES, move(IDC_LINK_SOURCE, IDC_LINK_TABLE));
    EXPECT_TRUE(ShowLinkTemplateProperties(*templates.getTable(u"Trees")));
    ui.ExpectDialog(IDD_LABEL_TEMPLATE_PROPERTIES, move(IDC_LABEL_SOURCE, IDC_LABEL_TABLE));
    EXPECT_TRUE(ShowLabelTemplateProperties(*templates.getLabel(u"TreeLabel")));

    // The label takes its text from the new source when it is reloaded.
    ExpectPicker({u"TreeLabel"});
    ReloadLabelsOfTemplate();
    EXPECT_EQ(TestPark::TextOf(label), "Rose\n0.5");
    // The link now finds its row in the second source, and no longer looks in the first.
    park.Run("delete from trees where id = 1");
    ui.ExpectMessage(u"match their rows");
    JexDlgSynchronizeLinks(nullptr, *templates.getTable(u"Trees"));
}

// The dialog stays open with the reason, and the drawing keeps the template as it was.
TEST_F(Templates, ATemplateIsNotPointedAtATableThatCannotServeIt)
{
    park.Link(AddCircles(1)[0], 1);
    const auto refuse = [this](int sourceField, int tableField, std::vector<std::pair<CString, CString>> tries) {
        // The tries build on each other, since a field keeps its last text: the source is tried
        // while lamps is still in the table field.
        return [=, this](UiWindow& dialog) {
            for (const auto& [table, reason] : tries) {
                // A try that starts with "source:" goes into the source field without these 7
                // characters; any other goes into the table field.
                const bool isSource = table.starts_with(u"source:");
                dialog.SetText(isSource ? sourceField : tableField, isSource ? table.substr(7) : table);
                ui.ExpectMessage(reason);
                dialog.Click(IDC_PROPERTIES_APPLY);
                // A failed ASSERT_TRUE returns from this lambda only, so it ends the script but
                // not the test.
                ASSERT_TRUE(dialog.IsOpen()) << ToUtf8(reason);
            }
            dialog.Click(IDCANCEL);
        };
    };
    ui.ExpectDialog(IDD_LINK_TEMPLATE_PROPERTIES,
                    refuse(IDC_LINK_SOURCE, IDC_LINK_TABLE,
                           {{u"nosuch", u"The table nosuch cannot be read: no such table: nosuch"},
                            {u"lamps", u"The table lamps has no column id."},
                            {u"source:elsewhere", u"There is no data source named elsewhere"}}));
    EXPECT_FALSE(ShowLinkTemplateProperties(*templates.getTable(u"Trees")));
    ui.ExpectDialog(IDD_LABEL_TEMPLATE_PROPERTIES,
                    refuse(IDC_LABEL_SOURCE, IDC_LABEL_TABLE,
                           {{u"lamps", u"The table lamps has none of the columns species, height."}}));
    EXPECT_FALSE(ShowLabelTemplateProperties(*templates.getLabel(u"TreeLabel")));

    EXPECT_TRUE(templates.getTable(u"Trees")->isSameTable(TestPark::Table()));
    EXPECT_TRUE(templates.getLabel(u"TreeLabel")->isSameTable(TestPark::Table()));
    EXPECT_EQ(TestPark::LinksOf(Id(1)), "Trees(1)");
}

TEST_F(Templates, LabelsKeepTheirTemplateWhenANewOneIsCancelled)
{
    const YkDbObjectIdArray tree = AddCircles(1);
    park.Label(tree[0], 1);
    // Queues two dialogs: the choice of a label template, left through the button for a new one,
    // and the dialog for that new template, closed with the given answer.
    const auto askForNew = [&](int answer) {
        ui.ExpectDialog(IDD_SELECT_LABEL_TEMPLATE, [](UiWindow& dialog) { dialog.Click(IDC_SELECT_LABEL_NEW); });
        ui.ExpectDialog(IDD_NEW_LABEL_TEMPLATE, [answer](UiWindow& dialog) { dialog.Click(answer); });
    };

    askForNew(IDCANCEL);
    // Giving up the new template still counts as success, but the label must not lose the template
    // it has.
    EXPECT_TRUE(ChangeLabelTemplateOfLabels(tree));
    EXPECT_EQ(TestPark::LinksOf(tree[0]), "Trees(1):TreeLabel");

    askForNew(IDOK);
    ExpectLabelText(u"#(id)");
    EXPECT_TRUE(ChangeLabelTemplateOfLabels(tree));
    // The label is moved to the new template, whose proposed name is the table's name with Label1
    // added.
    EXPECT_EQ(TestPark::LinksOf(tree[0]), "Trees(1):treesLabel1");

    // Starting from the link goes straight to the new template, with no dialog for choosing an
    // existing one.
    ui.ExpectDialog(IDD_NEW_LABEL_TEMPLATE, [](UiWindow& dialog) { dialog.Click(IDOK); });
    ExpectLabelText(u"#(species)");
    EXPECT_TRUE(NewLabelTemplateFromLink(tree));
}

TEST_F(Templates, ChoosingWithoutATemplateLeadsToASampleOne)
{
    const auto choose = [&](int button) {
        ui.ExpectDialog(IDD_SELECT_LABEL_TEMPLATE, [button](UiWindow& dialog) { dialog.Click(button); });
    };
    // Without an object, cancelling the choice ends the command with false and no further dialog.
    choose(IDCANCEL);
    EXPECT_FALSE(StartSelLabelTemplate(nullptr));

    choose(IDC_SELECT_LABEL_NEW);
    ui.ExpectDialog(IDD_NEW_LABEL_TEMPLATE, [](UiWindow& dialog) {
        dialog.SetText(IDC_NEW_LABEL_NAME, u"Sample");
        dialog.Click(IDOK);
    });
    // A sample template needs a data source that "*" leads to, and there is none here.
    EXPECT_FALSE(StartSelLabelTemplate(nullptr));
    EXPECT_THAT(TakeOutput(), HasSubstr("\"*\" could not be connected"));
    // The name was accepted in the dialog, but the failed connection must not leave a half-made
    // template in the drawing.
    EXPECT_FALSE(templates.getLabel(u"Sample"));
}
