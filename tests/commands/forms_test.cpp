/*
 * Tests the commands and menu functions for templates, queries, tables and the data view, both as
 * command-line forms and as dialogs. The fixture sets up a park drawing with a table of trees and
 * a query named All, and its helpers answer prompts, queue dialogs and check refusals. A form's
 * outcome is read from USERI5 and its reason from the command line's output, while other USERI
 * variables hold counts. The last tests sweep over many commands to see that none leaves a
 * transaction, a wait cursor or a busy view behind.
 */
#include "commands/menu_functions.h"
#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_view.h"
#include "host/api/menus.h"
#include "host/drawing/database.h"
#include "journeys/module_names.h"
#include "manager/manager_palette.h"
#include "platform/base/files.h"
#include "platform/base/scope_guard.h"
#include "platform/ui/application.h"
#include "res/dialogs/data_link.h"
#include "res/dialogs/data_source_name.h"
#include "res/dialogs/key_columns.h"
#include "res/dialogs/label_editor.h"
#include "res/dialogs/label_template_properties.h"
#include "res/dialogs/link_select.h"
#include "res/dialogs/link_template_properties.h"
#include "res/dialogs/new_label_template.h"
#include "res/dialogs/new_link_template.h"
#include "res/dialogs/new_query.h"
#include "res/dialogs/object_picker.h"
#include "res/dialogs/query_editor.h"
#include "res/dialogs/select_ds.h"
#include "shell/globals.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"
#include "support/ui_tree.h"

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

// Dialogs are queued in the order in which a command opens them, so ExpectChosen or ExpectPicked
// comes before the expectation for the dialog that follows the choice.
class CommandForms : public ModuleFixture {
protected:
    CommandForms()
    {
        // The park member is built before this body runs, so its table is there for the query to
        // refer to.
        CQelQuery query;
        query.InitQelPath(TestPark::Table());
        query.SetQueryName(u"All");
        query.SetSQLCommand(u"select * from trees");
        CQelDwgQueries().AddQuery(query);
    }

    // Runs the command-line form, and answers USERI5.
    int Ask(CStringView command, const std::vector<CString>& answers)
    {
        // The form is asked for on the command line and CMDDIA is then set to 1, so a plain Run
        // after this uses dialogs again. A command that does not set USERI5 leaves its old value
        // to be returned.
        Run(u"set CMDDIA 0");
        Run(command, answers);
        Run(u"set CMDDIA 1");
        return UserI(5);
    }

    int AskOnTrees(CStringView command, std::vector<CString> answers)
    {
        // The four answers lead to the table: source, blank catalog, blank schema, table. The
        // command's own answers follow, so {Pair, height} becomes park, blank, blank, trees, Pair,
        // height.
        answers.insert(answers.begin(), {u"park", u"", u"", u"trees"});
        return Ask(command, answers);
    }

    // A command, its answers, and what the line that refuses them says.
    using Refusal = std::tuple<CStringView, std::vector<CString>, std::string>;

    void ExpectRefused(std::span<const Refusal> refusals)
    {
        for (const auto& [command, answers, reason] : refusals) {
            // Drops what earlier commands printed, so that the reason can come from this command
            // alone.
            TakeOutput();
            EXPECT_EQ(Ask(command, answers), 0) << ToUtf8(command);
            EXPECT_THAT(TakeOutput(), HasSubstr(reason)) << ToUtf8(command);
        }
    }

    void ExpectPicked(const CString& name)
    {
        // The name is captured by value because the handler runs when the dialog opens, after this
        // method has returned. The same holds for the node in ExpectChosen.
        ui.ExpectDialog(IDD_OBJECT_PICKER, [name](UiWindow& picker) {
            picker.Select(IDC_PICKER_LIST, name);
            picker.Click(IDC_PICKER_ACCEPT);
        });
    }

    void ExpectChosen(const CString& node = u"Data Sources/park/trees")
    {
        ui.ExpectDialog(IDD_SELECT_DS, [node](UiWindow& chooser) {
            UiTree tree(chooser, IDC_SELECT_DS_TREE);
            // The source is opened first, so that its tables are in the tree when the node below
            // it is clicked.
            tree.DoubleClick(u"Data Sources/park");
            tree.Click(node);
            chooser.Click(IDOK);
        });
    }

    void ExpectClosed(int dialogId)
    {
        ui.ExpectDialog(dialogId, [](UiWindow& dialog) { dialog.Close(); });
    }

    static CString KeysOf(CStringView name)
    {
        // Gives the key columns in their stored order, as in species,id. A template that does not
        // exist gives an empty string.
        std::vector<CString> keys;
        if (const auto linkTemplate = qelUpiLpnDsc(name)) {
            for (const CQelColDsc& column : linkTemplate->getColDsc())
                keys.push_back(column.getName());
        }
        return Join(keys, u",");
    }

    static CJexDataView& DataView() { return *CJexDataViewManager::GetDataView(); }

    TestPark park;
};

TEST_F(CommandForms, ALinkTemplateGetsExactlyTheKeysThatWereNamed)
{
    // Repeats are dropped without regard to case, a comma at the end is ignored, and the names
    // take the table's spelling: SPECIES,id,species, becomes species,id.
    EXPECT_EQ(AskOnTrees(u"dbnDefineLT", {u"Pair", u"SPECIES,id,species,"}), 1);
    EXPECT_EQ(KeysOf(u"Pair"), u"species,id");
    // Defining a template again under its name, in any case, replaces its keys. The count of 2 is
    // the park's own Trees and Pair, so no third one was added.
    EXPECT_EQ(AskOnTrees(u"dbnDefineLT", {u"PAIR", u"height"}), 1);
    EXPECT_EQ(KeysOf(u"Pair"), u"height");
    EXPECT_EQ(CQelObj::getL().getFullTabList().size(), 2U);

    // Once an object is linked through Trees, the template can be neither redefined nor deleted,
    // and its key remains id.
    park.Link(AddCircles(1)[0], 1);
    EXPECT_EQ(AskOnTrees(u"dbnDefineLT", {u"Trees", u"species"}), 0);
    EXPECT_EQ(Ask(u"dbnDeleteLT", {u"Trees"}), 0);
    EXPECT_EQ(KeysOf(u"Trees"), u"id");
    EXPECT_EQ(Ask(u"dbnDeleteLT", {u"pair"}), 1);
    EXPECT_FALSE(qelUpiLpnDsc(u"Pair"));
}

// Each refusal comes at once, with one line that says why, and stores nothing.
TEST_F(CommandForms, TemplateFormsRefuseNamesAndColumnsThatCanNeverWork)
{
    park.Run("create table photos (id integer primary key, picture blob); insert into photos values (1, x'0102')");
    const CString longName(40, u'n');
    // Each case holds the command, the table, the answers after the table and the expected reason.
    // Cases about a bad name stop at the name, since the refusal comes before the columns are
    // asked for. Columns are checked from left to right: a,,b fails at the unknown column a, while
    // id,,species gets past id and fails at the empty name.
    const std::tuple<CStringView, CString, std::vector<CString>, std::string> cases[] = {
        {u"dbnDefineLT", u"photos", {u"Pictures", u"picture"}, "picture holds binary or long data"},
        {u"dbnDefineLT", u"photos", {u"Pictures", u"id,picture"}, "picture holds binary or long data"},
        {u"dbnDefineLT", u"trees", {u"Weak", u"id,typo"}, "no column typo"},
        {u"dbnDefineLT", u"trees", {u"Weak", u"id,,species"}, "empty name"},
        {u"dbnDefineLT", u"trees", {u"Weak", u","}, "empty name"},
        {u"dbnDefineLT", u"nosuch", {u"Weak", u"id"}, "nosuch"},
        {u"dbnDefineLT",
         u"trees",
         {u"a*b"},
         "may not begin or end with a blank, nor hold a control character or any of"},
        {u"dbnDefineLT", u"trees", {longName}, "has 40 characters, and at most 31"},
        {u"dbnDefineLLT", u"trees", {u"Shown", u"species,nosuch"}, "no column nosuch"},
        {u"dbnDefineLLT", u"trees", {u"Shown", u"a,,b"}, "no column a"},
        {u"dbnDefineLLT", u"trees", {u"Shown", u"id,,species"}, "empty name"},
        {u"dbnDefineLLT", u"photos", {u"Shown", u"picture"}, "a label cannot show"},
        {u"dbnDefineLLT", u"trees", {u"a;b"}, "or any of"},
        {u"dbnDefineLLT", u"trees", {longName}, "at most 31"},
    };
    // With EXTNAMES 0 a name may have at most 31 characters, so the one of 40 is refused. The same
    // name is accepted at the end of the test, after EXTNAMES is set to 1.
    Run(u"set EXTNAMES 0");
    for (const auto& [command, table, answers, reason] : cases) {
        SCOPED_TRACE(ToUtf8(command) + " " + ToUtf8(Join(answers, u" ")));
        std::vector<CString> all = {u"park", u"", u"", table};
        all.insert(all.end(), answers.begin(), answers.end());
        TakeOutput();
        EXPECT_EQ(Ask(command, all), 0);
        EXPECT_THAT(TakeOutput(), HasSubstr(reason));
    }
    // Still the single link template and the single label template of the park, so no refused form
    // stored anything.
    EXPECT_EQ(CQelObj::getL().getFullTabList().size(), 1U);
    EXPECT_EQ(CQelObj::getL().getFullLabList().size(), 1U);

    Run(u"set EXTNAMES 1");
    EXPECT_EQ(AskOnTrees(u"dbnDefineLT", {longName, u"id"}), 1);
    EXPECT_EQ(AskOnTrees(u"dbnDefineLLT", {longName, u"species"}), 1);
}

// The database's reason or the form's own, for a person at the command line as much as for a script.
TEST_F(CommandForms, AFormThatFailsSaysWhyOnOneLine)
{
    park.Link(AddCircles(1)[0], 1);
    // A query is stored without being run, so the unknown column is accepted here and reported
    // only when Typo is executed.
    EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {u"Typo", u"update trees set nosuchcolumn = 1", u"", u""}), 1);
    EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {u"Taller", u"update trees set height = height + 1", u"", u""}), 1);
    const Refusal cases[] = {
        {u"dbnExecuteQry", {u"Typo"}, "The statement could not be run: no such column: nosuchcolumn"},
        {u"dbnConnect", {u"nosuch"}, "could not be connected. There is no data source named nosuch"},
        {u"dbnDeleteLT", {u"Trees"}, "Objects are linked through the link template Trees"},
        {u"dbnDefineLT", {u"park", u"", u"", u"trees", u"trees", u"species"}, "Delete its links first"},
        {u"dbnExportLinks", {u"Unknown"}, "no link template named Unknown"},
        {u"dbnReloadLabels", {u"Unknown"}, "no label template named Unknown"},
        {u"dbnDeleteLLT", {u"Unknown"}, "no label template named Unknown"},
        {u"dbnConfigure", {u"odd:name", u"Provider=SQLite"}, "odd:name cannot be the name of a data source"},
        {u"dbnConfigure", {u"a*b.udl", u"Provider=SQLite"}, "a*b.udl cannot be the name of a data source"},
        {u"dbnConfigure", {u"Other", u"park.db"}, "The connection string cannot be read"},
        {u"dbnConfigure", {u"park", u"Provider=SQLite"}, "The data source park is connected, so it cannot"},
    };
    ExpectRefused(cases);

    // The commands below work on an open data view; this one shows the five trees.
    AskOnTrees(u"dbnViewTable", {});
    const Refusal viewCases[] = {
        {u"dvSelectRows", {u"Xtra"}, "\"Xtra\" is none of All, First"},
        {u"dvSelectLT", {u"Xtra"}, "lists no link template of its table whose name begins with Xtra"},
        {u"dvSelectLLT", {u"Xtra"}, "lists no label template of its table whose name begins with Xtra"},
        {u"dvSort", {u"species,Xtra", u""}, "The data view has no column Xtra."},
        {u"dvSort", {u"9", u"D"}, "The data view has no column 9."},
        {u"dvSort", {u"species,,id", u""}, "The list of columns has an empty name"},
        {u"dvSelectColumn", {u"Xtra"}, "The data view has no column Xtra."},
        {u"dvSelectColumn", {u"0"}, "The data view has no column 0."},
        {u"dvSelectRows", {u"R", u""}, "No rows were named"},
        {u"dvSelectRows", {u"Range", u"2-6"}, "The rows 2-6 are not all in the data view, which holds rows 1 to 5"},
        {u"dvSelectRows", {u"R", u"4-2"}, "The rows 4-2 are not all"},
    };
    ExpectRefused(viewCases);
    // Columns may be given by name or by number in the same list, and a comma at the end is
    // ignored, whereas an empty name between two commas is refused above.
    EXPECT_EQ(Ask(u"dvSort", {u"species,2,", u"D"}), 1);
    // The ranges 2-3 and 5 make rows 2, 3 and 5, hence the count of 3 in USERI1.
    EXPECT_EQ(Ask(u"dvSelectRows", {u"R", u"2-3,5"}), 1);
    EXPECT_EQ(UserI(1), 3);
    EXPECT_EQ(Ask(u"dvSelectLT", {u"tr"}), 1);
    DataView().CloseDataView();

    // The lock lasts until the commit below, so Taller cannot write in between. The height is
    // still 18.5 afterwards, so the failed update changed nothing.
    park.Run("begin exclusive");
    TakeOutput();
    EXPECT_EQ(Ask(u"dbnExecuteQry", {u"Taller"}), 0);
    EXPECT_THAT(TakeOutput(), HasSubstr("The statement could not be run: The database is locked by another program"));
    park.Run("commit");
    EXPECT_EQ(park.Run("select height from trees where id = 1"), "18.5");

    TakeOutput();
    {
        // The room on the disk runs out during the update. The height is read after the limit is
        // lifted and is still 18.5, so no partial change remains.
        const FullDisk full(1024);
        EXPECT_EQ(Ask(u"dbnExecuteQry", {u"Taller"}), 0);
    }
    EXPECT_THAT(TakeOutput(),
                HasSubstr("could not be run: The database could not be written. Check that its disk is not full."));
    EXPECT_EQ(park.Run("select height from trees where id = 1"), "18.5");
}

TEST_F(CommandForms, ACountTooLargeForItsVariableReadsTheLargestThatFits)
{
    park.Run("create table many(id integer primary key, n integer)");
    // The rows are inserted in order, so n starts out equal to id, from 1 to 40000. After the
    // update n is id + 1, and counting rows with n > id shows that all 40000 were changed.
    park.Run("insert into many(n) with recursive c(i) as (select 1 union all select i + 1 from c where i < 40000) "
             "select i from c");
    EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {u"Every", u"update many set n = n + 1", u"", u""}), 1);
    EXPECT_EQ(Ask(u"dbnExecuteQry", {u"Every"}), 1);
    // USERI3 is a 16-bit integer, so 40000 does not fit and is cut to 32767 rather than wrapping
    // to a negative number.
    EXPECT_EQ(UserI(3), 32767);
    EXPECT_EQ(park.Run("select count(*) from many where n > id"), "40000");
}

TEST_F(CommandForms, ALabelTemplateKeepsItsFieldListAsTyped)
{
    // Unlike the keys of a link template, the fields keep repeats and the case that was typed: id,
    // species and ID are three fields. A comma at the end adds none, and an empty list is
    // accepted.
    EXPECT_EQ(AskOnTrees(u"dbnDefineLLT", {u"Gap", u"id,species,ID,"}), 1);
    EXPECT_THAT(qelUpiLabelDsc(u"Gap")->getDaCols().texts(), ElementsAre(u"id", u"species", u"ID"));
    EXPECT_EQ(AskOnTrees(u"dbnDefineLLT", {u"Bare", u""}), 1);
    // A label template is not redefined under an existing name, again unlike a link template.
    // Names match in any case, so GAP is taken by Gap.
    EXPECT_EQ(AskOnTrees(u"dbnDefineLLT", {u"GAP", u"id"}), 0);
    EXPECT_EQ(Ask(u"dbnDeleteLLT", {u"Bare"}), 1);
    EXPECT_EQ(Ask(u"dbnDeleteLLT", {u"Bare"}), 0);
}

TEST_F(CommandForms, AQueryNeedsAFreeNameAndAlwaysIndicatesSomething)
{
    const CString longSql = u"select * from trees where species <> '" + CString(600, u'x') + u"'";
    EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {u"Long", longSql, u"0", u"1"}), 1);
    EXPECT_EQ(CQelDwgQueries().FindQuery(u"Long")->GetSQLCommand(), longSql);
    // The answers 0 and 1 are stored as the flags true and false. When both answers are 0, as in
    // the edit at the end of this test, the flags are false and true: declining both still leaves
    // one on.
    EXPECT_EQ(CQelDwgQueries().FindQuery(u"Long")->GetQuerySettings(), QelQuerySettings(3, true, false));
    EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {u"Again", u"select 1", u"", u""}), 1);
    EXPECT_THAT(ToUtf8(Prompts().back()), HasSubstr("<1>")) << "the last answer is offered again";
    Run(u"set EXTNAMES 0");
    // ALL clashes with the fixture's All, as query names are compared without regard to case. The
    // name of 32 characters is one over the limit that EXTNAMES 0 sets.
    const std::pair<CString, std::string> refusals[] = {{u"ALL", "has a query named All already"},
                                                        {u"a;b", "or any of"},
                                                        {u"*", "or any of"},
                                                        {u"a\"b", "or any of"},
                                                        {CString(32, u'q'), "at most 31"}};
    for (const auto& [refused, reason] : refusals) {
        TakeOutput();
        EXPECT_EQ(AskOnTrees(u"dbnNewQryTable", {refused}), 0);
        EXPECT_THAT(TakeOutput(), HasSubstr(reason)) << ToUtf8(refused);
    }
    for (const auto* command : {u"dbnEditQry", u"dbnExecuteQry", u"dbnDeleteQry"}) {
        TakeOutput();
        EXPECT_EQ(Ask(command, {u"Unknown"}), 0);
        EXPECT_THAT(TakeOutput(), HasSubstr("no query named Unknown")) << ToUtf8(command);
    }
    // All, Long and Again: neither the refused names nor the commands on an unknown query changed
    // the list.
    EXPECT_EQ(CQelDwgQueries().getList().size(), 3U);

    // The edit replaces the text and the settings but keeps the name as stored, All and not all.
    // The path has empty catalog and schema parts, hence the three dots after park.
    EXPECT_EQ(Ask(u"dbnEditQry", {u"all", u"select id from trees", u"0", u"0"}), 1);
    const auto replaced = CQelDwgQueries().FindQuery(u"All");
    EXPECT_EQ(replaced->getPath(), u"park...trees.All");
    EXPECT_EQ(replaced->GetSQLCommand(), u"select id from trees");
    EXPECT_EQ(replaced->GetQuerySettings(), QelQuerySettings(3, false, true));
}

TEST_F(CommandForms, EachDialogFormLeadsFromTheChoiceToItsDialog)
{
    // Each entry gives the command, the object to pick and the dialog that must follow. An empty
    // pick means that the command asks for a table in the tree rather than for an object in a
    // list.
    const std::tuple<CStringView, CString, int> roads[] = {
        {u"dbnDefineLT", u"", IDD_NEW_LINK_TEMPLATE},
        {u"dbnDefineLLT", u"Trees", IDD_NEW_LABEL_TEMPLATE},
        {u"dbnEditLT", u"Trees", IDD_KEY_COLUMNS},
        {u"dbnEditLLT", u"TreeLabel", IDD_LABEL_EDITOR},
        {u"dbnPropsLT", u"Trees", IDD_LINK_TEMPLATE_PROPERTIES},
        {u"dbnPropsLblT", u"TreeLabel", IDD_LABEL_TEMPLATE_PROPERTIES},
        {u"dbnNewQryTable", u"", IDD_NEW_QUERY},
        {u"dbnNewQryLT", u"Trees", IDD_NEW_QUERY},
        {u"dbnEditQry", u"All", IDD_QUERY_EDITOR},
    };
    Run(u"set CMDDIA 2");
    for (const auto& [command, picked, dialogId] : roads) {
        SCOPED_TRACE(ToUtf8(command));
        // Each command has to connect the source by itself, so no round may profit from the
        // connection of the one before.
        TestPark::Session().disconnect(); // as in a drawing that has just been opened
        picked.empty() ? ExpectChosen() : ExpectPicked(picked);
        ExpectClosed(dialogId);
        Run(command);
    }
    // Deleting needs the pick and no further dialog, and the fixture's only query is then gone.
    ExpectPicked(u"All");
    Run(u"dbnDeleteQry");
    EXPECT_THAT(CQelDwgQueries().getList(), IsEmpty());
}

TEST_F(CommandForms, TablesOpenForViewingOrEditingAsTheCommandSays)
{
    for (const CString command : {u"dbnViewTable", u"dbnEditTable", u"dbnViewLinkedTable", u"dbnEditLinkedTable"}) {
        SCOPED_TRACE(ToUtf8(command));
        TestPark::Session().disconnect();
        // The commands for a linked table ask for a link template, the others for a table in the
        // tree.
        command.ends_with(u"LinkedTable") ? ExpectPicked(u"Trees") : ExpectChosen();
        Run(command);
        // Only a view that can be edited has a line for a new row, which is not one of the rows.
        EXPECT_EQ(DataView().GetView()->GetGridViewControl().IsGridReadOnly(), command.starts_with(u"dbnView"));
        Run(u"dvSelectRows", {u"All"});
        EXPECT_EQ(UserI(1), 5);
        DataView().CloseDataView();
    }
}

// The table was read, so viewing succeeds also where there is nothing to show; USERI2 says that no rows came.
TEST_F(CommandForms, AnEmptyTableThatCannotBeEditedOpensNoViewButIsRead)
{
    park.Run("DELETE FROM trees");
    // Queued for the view command alone. The edit command below brings no message, as an editable
    // grid opens even without rows and offers its one line for a new row.
    ui.ExpectMessage(u"No rows were found");
    EXPECT_EQ(AskOnTrees(u"dbnViewTable", {}), 1);
    EXPECT_FALSE(UiWindow(DataView()).IsOpen());
    EXPECT_EQ(std::tuple(UserI(1), UserI(2), UserI(3)), std::tuple(1, 0, 0));
    EXPECT_EQ(AskOnTrees(u"dbnEditTable", {}), 1);
    EXPECT_EQ(DataView().GetView()->GetGridViewControl().GetRowCount(), 1); // the line for a new row
}

TEST_F(CommandForms, ThePalettesCommandsNeedThePaletteToHaveBeenOpenedOnce)
{
    // The first three commands run before dbNexus has opened the palette, and no dialog is
    // expected for them. After dbnClose the same three do open their dialogs, so it is enough that
    // the palette was open once.
    for (const auto* command : {u"dbnExecuteQry", u"dbnSelectLinks", u"dbnSync", u"dbNexus", u"dbnClose"})
        Run(command);
    ExpectClosed(IDD_LINK_SELECT);
    Run(u"dbnSelectLinks");
    ExpectClosed(IDD_OBJECT_PICKER);
    Run(u"dbnSync");
    ExpectPicked(u"All");
    Run(u"dbnExecuteQry");
    EXPECT_EQ(DataView().GetPath()->getPath(), u"park...trees.All");
}

TEST_F(CommandForms, ATableIsAttachedOnce)
{
    Run(u"set CMDDIA 0");
    ExpectChosen();
    Run(u"call mnuAttachTable");
    EXPECT_THAT(TakeOutput(), HasSubstr("The table trees of park is now attached to the drawing Drawing1."));
    // The second attempt still lets the table be chosen, then reports it in a message box, and the
    // list keeps its one entry.
    ExpectChosen();
    ui.ExpectMessage(u"already attached");
    Run(u"call mnuAttachTable");
    EXPECT_EQ(CQelDwgATables().getList().size(), 1U);
}

TEST_F(CommandForms, MenuFunctionsWorkOnTheNamedTemplate)
{
    // Kinds is a second template on the same table with species as its key, so the circle carries
    // two links that can be told apart by template.
    park.AddLinkTemplate(u"Kinds", TestPark::Table(), {u"species"});
    const auto circles = AddCircles(1);
    park.Link(circles[0], 1);
    park.Link(circles[0], TestPark::Key({u"Oak"}, u"Kinds"));
    // While the circle is linked through Trees, the template can be neither edited nor deleted. An
    // asterisk does not stand for all templates, and an unknown name answers true without opening
    // a dialog.
    EXPECT_FALSE(mnuEditLinkTemplate(u"Trees"));
    EXPECT_FALSE(mnuDelLinkTemplate(u"Trees"));
    EXPECT_FALSE(mnuDeleteLinks(u"*"));
    EXPECT_TRUE(mnuEditLinkTemplate(u"Unknown"));

    // Removes the links of Trees only, matched in any case, and leaves Kinds(Oak). With those
    // links gone, the calls that failed above now succeed.
    EXPECT_TRUE(mnuDeleteLinks(u"TREES"));
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Kinds(Oak)");
    ExpectClosed(IDD_KEY_COLUMNS);
    EXPECT_TRUE(mnuEditLinkTemplate(u"trees"));
    // The picker that opens is closed without a pick, and the template that was named is deleted
    // all the same.
    ExpectClosed(IDD_OBJECT_PICKER);
    EXPECT_TRUE(mnuDelLinkTemplate(u"trees"));
    EXPECT_FALSE(qelUpiLpnDsc(u"Trees"));

    // With the circle's layer locked the call fails, and the link has to be there still.
    Run(u"layer 0 locked");
    EXPECT_FALSE(mnuDeleteLinks(u"Kinds"));
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Kinds(Oak)");
}

TEST_F(CommandForms, OnlyTheLeadersOfTheSelectedObjectsAreHiddenAndShown)
{
    // Counts what is visible in a window wide enough for the circles and their labels. Hiding a
    // leader lowers the count by one, as its circle and label stay visible.
    const auto visibleObjects = [] {
        int count = 0;
        Drawing().forEachVisible({{-100, -100}, {100, 100}}, [&](const auto&...) { ++count; });
        return count;
    };
    for (const YkDbObjectId circle : AddCircles(3))
        park.Label(circle, 1);
    const int all = visibleObjects();
    // Three circles are labelled. Hiding the leaders of two leaves all - 2; showing one of those
    // again gives all - 1, while the other stays hidden.
    Run(u"select 1,2");
    Run(u"call mnuHideLeaders");
    EXPECT_EQ(visibleObjects(), all - 2);
    Run(u"select 2");
    Run(u"call mnuShowLeaders");
    EXPECT_EQ(visibleObjects(), all - 1);
}

TEST_F(CommandForms, DataViewCommandsDoNothingUntilThereIsADataView)
{
    // The 7 is a mark that none of the commands may overwrite: with no data view they leave USERI5
    // alone and do not prompt.
    Run(u"set USERI5 7");
    for (const auto* command : {u"dvLink", u"dvClearMarks", u"dvPlace", u"dvAutoViewObjects", u"dvSelectRows"})
        EXPECT_EQ(Ask(command, {}), 7);
    EXPECT_THAT(Prompts(), IsEmpty());
}

TEST_F(CommandForms, AutoViewIsSetAsAnsweredEvenWhileItsButtonIsDisabled)
{
    using AutoView = CJexRowsFrame::AutoView;
    // Without a link template for the table the button is disabled, which is the state this test
    // is about.
    qelUpiLpnErase(*qelUpiLpnDsc(u"Trees"));
    AskOnTrees(u"dbnViewTable", {});
    // The steps build on each other. A blank answer keeps the setting, answering 0 for records
    // does not switch objects off, and answering 1 for records replaces objects, because one mode
    // is active at a time.
    const std::tuple<CStringView, CString, int, AutoView> steps[] = {
        {u"dvAutoViewObjects", u"1", 1, AutoView::Objects}, {u"dvAutoViewObjects", u"1", 1, AutoView::Objects},
        {u"dvAutoViewObjects", u"", 1, AutoView::Objects},  {u"dvAutoViewRecords", u"0", 0, AutoView::Objects},
        {u"dvAutoViewRecords", u"1", 1, AutoView::Records},
    };
    for (const auto& [command, answer, result, expected] : steps) {
        EXPECT_EQ(Ask(command, {answer}), 1);
        EXPECT_EQ(UserI(1), result);
        EXPECT_EQ(DataView().GetFrame()->GetAutoView(), expected);
    }
    // Ask has set CMDDIA back to 1, so the command takes no answer here and switches the active
    // mode off.
    Run(u"dvAutoViewRecords");
    EXPECT_NE(DataView().GetFrame()->GetAutoView(), AutoView::Records);
}

TEST_F(CommandForms, TheDataViewMenuShowsTheLinkModeAndIsDisabledWhileTheViewIsBusy)
{
    using Item = eDataViewMenuItem;
    // Takes a pointer to a flag of the menu item, checked or enabled, and collects the items for
    // which it is true. Numbers run from 1 to Replace, so an item added after Replace would be
    // missed.
    const auto itemsThatAre = [](bool YkMenuItem::*state) {
        std::vector<Item> items;
        for (int number = 1; number <= static_cast<int>(Item::Replace); ++number) {
            if (dbnKrvnMenu.GetDataViewMenuItem(static_cast<Item>(number))->*state)
                items.push_back(static_cast<Item>(number));
        }
        return items;
    };
    const auto choose = [this](Item item) { Run(dbnKrvnMenu.GetDataViewMenuItem(item)->command); };

    Run(u"dbNexus");
    AskOnTrees(u"dbnViewTable", {});
    EXPECT_THAT(itemsThatAre(&YkMenuItem::checked), ElementsAre(Item::LinkToObject));
    // The modes exclude each other, so exactly one item is checked after each choice. The last one
    // brings back the mode in which the view started.
    for (const Item mode : {Item::Label, Item::LinkAndLabel, Item::LinkToObject}) {
        choose(mode);
        EXPECT_THAT(itemsThatAre(&YkMenuItem::checked), ElementsAre(mode));
    }

    // The preview keeps the view busy, and its own item must stay enabled because choosing it
    // again is what closes the preview.
    choose(Item::PrintPreview);
    EXPECT_THAT(itemsThatAre(&YkMenuItem::enabled), ElementsAre(Item::PrintPreview));
    choose(Item::PrintPreview);
    Run(u"dvSelectRows", {u"First"});
    // Runs while the Link command waits for an object, which is the moment when the view is busy
    // and no item may be enabled. Cancelling ends the command, and 16 items are enabled again.
    AnswerWith([&] {
        EXPECT_THAT(itemsThatAre(&YkMenuItem::enabled), IsEmpty());
        return kCancel;
    });
    choose(Item::Link);
    EXPECT_EQ(itemsThatAre(&YkMenuItem::enabled).size(), 16U);
}

// Unattended, as in a script: every dialog is cancelled, every message box answered at once.
TEST_F(CommandForms, NoCommandThatEndsEarlyLeavesATransactionAWaitCursorOrABusyViewBehind)
{
    // One circle is linked and the other labelled, so commands on the selected objects find both
    // kinds to work on.
    const auto circles = AddCircles(2);
    park.Link(circles[0], 1);
    park.Label(circles[1], 2);
    Run(u"dbNexus");
    AskOnTrees(u"dbnEditTable", {});
    std::vector<CString> messages;
    AfxGetApp()->onUnattendedMessage = [&](CStringView text) { messages.emplace_back(text); };
    // The callback refers to the local list of messages, while the application outlives the test.
    // It must be removed on any way out, or a later message would write to a list that is gone.
    const ScopeGuard attended([] { AfxGetApp()->onUnattendedMessage = nullptr; });

    std::vector<CString> lines;
    for (const char* name : kCommandNames)
        lines.push_back(FromUtf8(name));
    // Menu functions run both without an argument and with the name of a template, since the two
    // can take different ways through the code.
    for (const char* name : kMenuFunctionNames) {
        lines.push_back(u"call " + FromUtf8(name));
        lines.push_back(u"call " + FromUtf8(name) + u" Trees");
    }
    for (const CStringView form : {u"set CMDDIA 0", u"set CMDDIA 1"}) {
        for (const CString& line : lines) {
            // The form, the selection and the selected row are set anew for each line, because the
            // line before may have changed them or closed the view. For the same reason the view
            // is looked up again instead of being kept.
            Run(form);
            Run(u"select 1,2");
            if (CJexDataView* view = CJexDataViewManager::GetDataView()) {
                int selected = 0;
                view->SelectRows(CJexDataView::eSelectType::First, {}, selected, false, false);
            }
            Run(line);
            const std::string what = ToUtf8(CString(form) + u": " + line);
            // Rolling back and aborting answer true when there was something to end, so false
            // shows that the command had closed its own transactions.
            EXPECT_FALSE(getQelCSys().rollbackTrans()) << what;
            EXPECT_FALSE(Drawing().undoController().abortTransaction()) << what;
            EXPECT_FALSE(UiDriver::ShowsWaitCursor()) << what;
            if (CJexDataView* view = CJexDataViewManager::GetDataView()) {
                // The print preview is not modal: it stays until it is closed, and the view waits for it.
                EXPECT_EQ(view->GetFrame()->IsFrameBusy(), line == u"dvPrintPreview") << what;
                // Closes the preview again, so that the check of the Replace item and the next
                // line find an idle view.
                if (line == u"dvPrintPreview")
                    view->PrintView();
                EXPECT_TRUE(dbnKrvnMenu.GetDataViewMenuItem(eDataViewMenuItem::Replace)->enabled) << what;
            }
        }
    }
}

TEST_F(CommandForms, ANewDataSourceAppearsInThePalette)
{
    // The palette is open before the source exists, so finding second in its tree shows that
    // configuring a source refreshes the palette.
    Run(u"dbNexus");
    ui.ExpectDialog(IDD_DATA_SOURCE_NAME, [](UiWindow& dialog) {
        dialog.SetText(IDC_SOURCE_NAME, u"second");
        dialog.Click(IDOK);
    });
    ui.ExpectDialog(IDD_DATA_LINK, [this](UiWindow& sheet) {
        // The new source points to the same database file as park, so the sheet accepts it without
        // a message about a missing file.
        sheet.SetText(IDC_LINK_FILE, FromPath(park.source.Path()));
        sheet.Click(IDOK);
    });
    Run(u"dbnConfigure");
    UiTree tree(UiWindow(*dbnManagerPaletteSet), DbNxsManagerFrame::kTreeId);
    EXPECT_THAT(tree.Children(u"Data Sources"), ElementsAre(u"park", u"second"));
}

} // namespace
