/*
 * Links selected rows to picked objects or to label points, and checks the links, label texts, row
 * marks and result variables that remain. A test chooses mode, templates and rows first and queues
 * the expected answers, dialogs and messages before the command, because they are used up while it
 * runs. After a cancel, an exception or a refusal, ExpectNothingHalfMade checks that the drawing,
 * the transaction and the busy flags are back at rest. The server suite drops the connections in
 * the middle of a pick.
 */
#include "dataview/linking/linking_fixture.h"
#include "dataview/linking/row_keys.h"
#include "platform/base/files.h"
#include "res/dialogs/key_columns.h"
#include "res/dialogs/label_editor.h"
#include "res/dialogs/label_editor_text.h"
#include "res/dialogs/new_label_template.h"
#include "res/dialogs/new_link_template.h"
#include "support/ui_docking.h"

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

class Linking : public LinkingFixture {
protected:
    static std::vector<std::string> LabelTexts()
    {
        std::vector<std::string> texts;
        for (const YkDbObjectId object : Drawing().objects()) {
            if (Drawing().entity(object)->as<YkDbText>())
                texts.push_back(TestPark::TextOf(object));
        }
        return texts;
    }

    // A dialog in which one field is filled before a button is clicked.
    void ExpectEntry(int dialogId, int field, CStringView text, int button)
    {
        // The handler runs when the dialog opens, after this function has returned, so it holds
        // its own copy of the text instead of the view.
        ui.ExpectDialog(dialogId, [=, text = CString(text)](UiWindow& dialog) {
            dialog.SetText(field, text);
            dialog.Click(button);
        });
    }

    // Object 5, on a locked layer that is not the current one.
    void AddLockedCircle()
    {
        // The circle is drawn while walls is current and the layer is locked only afterwards.
        // Going back to layer 0 keeps later labels off the locked layer.
        for (const auto* line : {u"layer walls", u"circle 0 50 1", u"layer walls locked", u"layer 0"})
            Run(line);
    }

    // Belongs right after a command that failed, in a drawing that holds just the four circles of
    // the fixture: a further circle would break the count, and USERI5 must still be that command's
    // 0.
    static void ExpectNothingHalfMade()
    {
        EXPECT_EQ(Drawing().objects().size(), 4U);
        EXPECT_FALSE(getQelCSys().rollbackTrans()) << "a transaction was left open";
        EXPECT_FALSE(DataView().m_bInUse || Frame().IsFrameBusy() || DataView().GetView()->m_bLinking);
        EXPECT_EQ(UserI(5), 0);
    }
};

TEST(KeyValue, IsStoredExactlyOrRefused)
{
    // 9007199254740993 is 2^53 + 1, which a double would round to 9007199254740992, and 70000
    // exceeds the 32767 of a two-byte integer. Trailing blanks go from a number and from a
    // fixed-length text but stay in a varying one; a text of blanks alone is refused.
    const struct {
        DBCOLUMNINFO column;
        CStringView text;
        CStringView stored; // empty when refused
    } cases[] = {
        {{.wType = DBTYPE_I8}, u"9007199254740993", u"9007199254740993"},
        {{.wType = DBTYPE_I4}, u"12 ", u"12"},
        {{.wType = DBTYPE_I4}, u"12abc", u""},
        {{.wType = DBTYPE_I4}, u"1.5", u""},
        {{.wType = DBTYPE_I2}, u"70000", u""},
        {{.wType = DBTYPE_NUMERIC}, u"12345678901234567890.05", u"12345678901234567890.05"},
        {{.wType = DBTYPE_DBDATE}, u"2024-03-04", u"2024-03-04"},
        {{.wType = DBTYPE_DBDATE}, u"03/04/2024", u""},
        {{.ulColumnSize = 4, .wType = DBTYPE_WSTR}, u"A ", u"A "},
        {{.dwFlags = DBCOLUMNFLAGS_ISFIXEDLENGTH, .ulColumnSize = 4, .wType = DBTYPE_WSTR}, u"A   ", u"A"},
        {{.ulColumnSize = 4, .wType = DBTYPE_WSTR}, u"ABCDE", u""},
        {{.ulColumnSize = 4, .wType = DBTYPE_WSTR}, u"  ", u""},
    };
    for (const auto& [column, text, stored] : cases) {
        const auto value = CQorData::Make(column);
        EXPECT_EQ(QelStoreValue(text, *value), !stored.empty()) << ToUtf8(text);
        EXPECT_EQ(value->Text(), stored);
    }
}

TEST_F(Linking, EachRowWithAKeyIsLinkedToEachObjectInOneUndoStep)
{
    // Four rows are selected, but row 3 has a blank code, so 3 rows times 2 objects make 6 links.
    SelectRows(u"2-4,7");
    Run(u"select 1-2");
    Run(u"dvLink");
    EXPECT_THAT(Results(), ElementsAre(1, 3, 2));
    EXPECT_THAT(TakeOutput(), HasSubstr("Row 3 is left out: its value in column 2"));
    EXPECT_EQ(LinkCount(), 6);
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "ROOM(A2) ROOM(B1) ROOM(C1)");
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1, 3, 6));
    SelectRows(u"5");
    Run(u"select 3");
    Run(u"dvLink");
    // The marks show the latest link operation, so index 4 replaces 1, 3 and 6 instead of joining
    // them.
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(4));

    // The marks go back with each step.
    Run(u"undo");
    EXPECT_THAT(Grid().MarkedRows().Rows(), ElementsAre(1, 3, 6));
    Run(u"undo");
    EXPECT_EQ(LinkCount(), 0);
    EXPECT_TRUE(Grid().MarkedRows().IsEmpty());
}

TEST_F(Linking, AfterOneRowTheNextIsSelectedWithoutALookup)
{
    Frame().CheckAutoObjects();
    User().ClickAt(UiGrid::Cell(0, 2));
    Answer({u"1-3"});
    Bar().Click(ID_CREATE_LINK);
    EXPECT_THAT(Results(), ElementsAre(1, 1, 3));
    EXPECT_EQ(TestPark::LinksOf(circles[2]), "ROOM(A1)");
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(1));

    SelectRows(u"8");
    Run(u"dvLink", {u"4"});
    EXPECT_THAT(Grid().SelectedRows(), ElementsAre(7)) << "the last row stays, not the one for a new record";
}

TEST_F(Linking, AKeyThatIsStillBeingTypedIsWrittenFirst)
{
    // No Return follows, so the cell is still being edited; the link must carry Z9 and not the
    // stored A1.
    User().TypeInto(0, 1, u"Z9");
    Run(u"dvLink", {u"1"});
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "ROOM(Z9)");
}

TEST_F(Linking, SkippedObjectsDoNotLowerTheRowCount)
{
    AddLockedCircle();
    Run(u"dvLinkPlace");
    SelectRows(u"1-2");
    // Object 5 is locked, which leaves 2 rows times 2 objects: four labels, made row by row.
    Run(u"dvLink", {u"1,2,5"});
    EXPECT_THAT(Results(), ElementsAre(1, 2, 2));
    EXPECT_THAT(TakeOutput(), HasSubstr("Object 3 of 3 is left out: it cannot be changed"));
    EXPECT_THAT(LabelTexts(), ElementsAre("Abc\n40.0", "Abc\n40.0", "abd\n12.5", "abd\n12.5"));

    Run(u"dvLinkToObject");
    // Object 5 is still locked and 6 is a label from the first run, so only object 3 is linked.
    // The number in the message is the place in the pick, not the object's own number.
    Run(u"dvLink", {u"3,5,6"});
    EXPECT_THAT(Results(), ElementsAre(1, 2, 1));
    EXPECT_THAT(TakeOutput(), HasSubstr("Object 3 of 3 is left out: it is part of an attached label"));

    Run(u"dvLink", {u"5"});
    EXPECT_THAT(Results(), ElementsAre(0, 0, 0));
}

TEST_F(Linking, FreeLabelsShowTheirRowsAndFollowAReload)
{
    Run(u"dvPlace");
    SelectRows(u"2-4");
    // Row 3 has no key and asks for no point, so the two points serve rows 2 and 4, whose labels
    // become objects 5 and 6.
    Run(u"dvLink", {u"5,5", u"5,20"});
    EXPECT_THAT(Results(), ElementsAre(1, 2, 2));
    EXPECT_EQ(Prompts().back(), u"Specify the point for the label of \"Hall\":");
    EXPECT_EQ(TestPark::LinksOf(Id(6)), "ROOM(B1):Sign");

    database.Run("update rooms set name = 'Foyer' where id = 4");
    Run(u"dbnReloadLabels", {u"Sign"});
    EXPECT_THAT(LabelTexts(), ElementsAre("abd\n12.5", "Foyer\n90.0"));
}

// On each kind of database a value is found, labelled, reloaded and exported by the text that the grid shows.
TEST_F(Linking, LabelsSearchesAndExportsUseTheTextThatTheGridShows)
{
    // Takes one database through the whole path: find a row by the shown text of its total, place
    // labels for both rows, reload them and export the links. The table is called people
    // everywhere, so the template names are built from the environment name to keep the databases
    // apart.
    const auto check = [this](const CQelPath& people, const std::vector<std::string>& labels, CStringView total,
                              const std::string& exported) {
        TestPark::AddLinkTemplate(people.getName(kQelEnvName) + u"P", people, {u"id"});
        TestPark::AddLabelTemplate(people.getName(kQelEnvName) + u"L", people, {u"name", u"total", u"pic", u"born"});
        Open(people);
        Run(u"dvSelectLT", {people.getName(kQelEnvName) + u"P"});
        Run(u"dvSelectLLT", {people.getName(kQelEnvName) + u"L"});
        Run(u"dvSelectColumn", {u"total"});
        Run(u"dvSelectRows", {u"V", CString(total), u"1", u"1"});
        EXPECT_EQ(UserI(1), 1);

        // Labels of a database checked earlier stay in the drawing; counting them first leaves
        // only the new ones to compare.
        const auto newLabels = [before = LabelTexts().size()] {
            const std::vector<std::string> texts = LabelTexts();
            return std::vector(texts.begin() + static_cast<std::ptrdiff_t>(before), texts.end());
        };
        Run(u"dvPlace");
        SelectRows(u"1-2");
        Run(u"dvLink", {u"5,5", u"5,20"});
        EXPECT_EQ(newLabels(), labels);
        Run(u"dbnReloadLabels", {people.getName(kQelEnvName) + u"L"});
        EXPECT_EQ(newLabels(), labels);

        const auto file = folder / (ToUtf8(people.getName(kQelEnvName)) + ".csv");
        Run(u"dbnExportLinks", {people.getName(kQelEnvName) + u"P", FromPath(file), u"name,total,born"});
        EXPECT_THAT(folder.Read(file.filename().string()), HasSubstr(exported));
    };

    database.Run(
        "create table people (id integer primary key, name text, total numeric(10,2), pic blob, born datetime);"
        "insert into people values (1, ' Nancy ', 10.00, x'ffd8ffe0', '1948-12-08 00:00:00.000'),"
        "(2, 'Andrew', 5.90, null, null)");
    // SQLite keeps 10.00 in a numeric column as the integer 10 and 5.90 as 5.9, while the servers
    // below keep both decimals. A null gives an empty line in the label.
    check(TablePath(u"people"), {" Nancy \n10\n<Binary Blob Data>\n1948-12-08 00:00:00.000", "Andrew\n5.9\n\n"}, u"10",
          ",1, Nancy ,10,1948-12-08 00:00:00.000\r\n");

    // Each server as its own client prints the values.
    std::string notStarted;
    for (const std::string& name : ServerSource::kNames) {
        const bool postgres = name == "PostgreSQL";
        const CString source = FromUtf8(name);
        const auto server = ServerDataSource(
            name, source,
            "create table people (id integer primary key, name text, total numeric(10,2), pic " +
                std::string(postgres ? "bytea, born timestamp(3)" : "longblob, born datetime(3)") +
                "); insert into people values (1, ' Nancy ', 10.00, " + (postgres ? "'\\xffd8ffe0'" : "x'ffd8ffe0'") +
                ", '1948-12-08 00:00:00.000'), (2, 'Andrew', 5.90, null, null)");
        if (!server) {
            // A server that cannot be started is noted instead of ending the test, so the others
            // are still checked and the skip at the end names what was left out.
            notStarted += WhyNoServer(name) + "\n";
            continue;
        }
        const CQelPath people(source, {}, server->DefaultSchema(), u"people");
        ASSERT_NE(CQelObj::getDb().connectedSession(people), nullptr) << name;
        // psql leaves out a fraction of zeros, the mariadb client prints the three decimals that were declared.
        const std::string born = postgres ? "1948-12-08 00:00:00" : "1948-12-08 00:00:00.000";
        check(people, {" Nancy \n10.00\n<Binary Blob Data>\n" + born, "Andrew\n5.90\n\n"}, u"10.00",
              ",1, Nancy ,10.00," + born + "\r\n");
    }
    if (!notStarted.empty())
        GTEST_SKIP() << notStarted;
}

TEST_F(Linking, CancellingTheSecondLabelTakesTheFirstBack)
{
    Run(u"dvPlace");
    SelectRows(u"1-2");
    Run(u"dvLink", {u"5,5", kCancel});
    EXPECT_THAT(TakeOutput(), HasSubstr("Cancelled."));
    EXPECT_EQ(LinkCount(), 0);
    ExpectNothingHalfMade();
}

TEST_F(Linking, AnExceptionRollsBackAndReleasesTheView)
{
    // Lets the first link through and throws at the second, so there is something to roll back
    // when the exception arrives. The attachment is declared after the reactor, so it is destroyed
    // first and does not outlive it.
    struct FailsOnce : CQelLinkReactor {
        void appended(YkDbDatabase* /*drawing*/, const CQelObj& /*link*/) override
        {
            if (++links == 2)
                throw std::runtime_error("out of ink");
        }
        int links = 0;
    } reactor;
    const YkReactorAttachment<CQelObjReactor> attachment(&getQelCSys(), &reactor);

    Run(u"dvLinkPlace");
    ui.ExpectMessage(u"out of ink");
    Run(u"dvLink", {u"1-3"});
    EXPECT_EQ(LinkCount(), 0);
    ExpectNothingHalfMade();
}

TEST_F(Linking, WhatIsMissingIsNamedAndNothingIsMade)
{
    Grid().SetCurrentRow(Grid().GetAppendRow()); // the empty row at the end, and nothing selected
    ui.ExpectMessage(u"Select one or more rows");
    Run(u"dvLink");

    OpenQuery(u"select id, name from rooms");
    Frame().AddLinkOrLabelTemplate(true, u"ROOM", true);
    ui.ExpectMessage(u"every key column");
    Run(u"dvLink", {u"1"});

    Run(u"dvPlace");
    // ROOM2 needs just id, which the query has, so the command gets as far as the label template.
    Frame().AddLinkOrLabelTemplate(true, u"ROOM2", true);
    Run(u"dvLink");
    EXPECT_THAT(TakeOutput(), HasSubstr("No label template is chosen"));

    Frame().AddLinkOrLabelTemplate(false, u"Sign", true);
    ui.ExpectMessage(u"every column of the label template");
    Run(u"dvLink");

    // Area is still missing from the query, yet the message is about the layer, so the layer is
    // tested before the columns of the label.
    Run(u"layer 0 locked");
    ui.ExpectMessage(u"current layer is locked");
    Run(u"dvLink");
    ExpectNothingHalfMade();
}

// A label template named as one that exists leads to editing that one.
TEST_F(Linking, TheEntriesForNewTemplatesDefineOneFirstAndListItOnce)
{
    // Entry 0 stands for a new template. Its dialogs open at the click on the button, not at this
    // choice, so they are expected afterwards.
    Bar().SelectIndex(CJexRowsFrame::kLinkTemplateComboId, 0);
    // RO also begins the names ROOM and ROOM2, so it must be matched as a whole name to become the
    // current template.
    ExpectEntry(IDD_NEW_LINK_TEMPLATE, IDC_NEW_LINK_NAME, u"RO", IDC_NEW_LINK_CONTINUE);
    ui.ExpectDialog(IDD_KEY_COLUMNS, [](UiWindow& dialog) {
        dialog.ToggleCheck(IDC_KEYS_COLUMNS, u"area");
        dialog.Click(IDOK);
    });
    Answer({u"1"});
    Bar().Click(ID_CREATE_LINK);
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "RO(40)");
    EXPECT_EQ(Bar().Items(CJexRowsFrame::kLinkTemplateComboId).size(), 4U);
    EXPECT_EQ(Frame().GetCurrentLinkTemplate()->name, u"RO");

    Run(u"dvLinkPlace");
    Bar().SelectIndex(CJexRowsFrame::kLabelTemplateComboId, 0);
    // Blanks around the name and its letter case do not count, so this is the existing Sign.
    ExpectEntry(IDD_NEW_LABEL_TEMPLATE, IDC_NEW_LABEL_NAME, u" sign ", IDOK);
    ui.ExpectMessage(u"edit that template", IDYES);
    ExpectEntry(IDD_LABEL_EDITOR, IDC_LABEL_EDITOR_TEXT, u"#(code): #(name)", IDOK);
    Answer({u"2"});
    Bar().Click(ID_CREATE_ATTACHED_LABEL);
    EXPECT_THAT(Bar().Items(CJexRowsFrame::kLabelTemplateComboId), Contains(u"Sign").Times(1));
    EXPECT_EQ(Frame().GetCurrentLabelTemplate()->name, u"Sign");
    EXPECT_THAT(LabelTexts(), ElementsAre("A2: abd"));
}

TEST_F(Linking, DuringThePickAFloatingBarHidesAndTheRowsStayPut)
{
    FloatBar(Bar(), true);
    // Runs while the command waits for its pick. Sorting and a second link are refused then,
    // because the rows to be linked are already chosen.
    AnswerWith([] {
        EXPECT_FALSE(DataView().IsWindowVisible());
        EXPECT_FALSE(DataView().Sort(u"id", u"D"));
        EXPECT_FALSE(DataView().Link());
        return CString(u"1");
    });
    Run(u"dvLink");
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "ROOM(A1)");
    EXPECT_TRUE(DataView().IsWindowVisible());
}

TEST_F(Linking, TheToolbarWorksInTheDrawingOfTheRowsAndCommandsRefuseAnother)
{
    YkApDocument& first = Document();
    Run(u"new");
    AddCircles(1);
    Run(u"select 1");
    Run(u"dvLink");
    EXPECT_THAT(TakeOutput(), HasSubstr("belongs to another drawing"));

    // The typed command refuses, while the button goes back to the drawing of the rows before it
    // asks, so 2 is a circle of the first drawing.
    Answer({u"2"});
    Bar().Click(ID_CREATE_LINK);
    EXPECT_EQ(&Document(), &first);
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "ROOM(A1)");
    EXPECT_EQ(LinkCount(), 1);
}

TEST_F(Linking, TheToolbarWaitsForTheHostsPrompt)
{
    // Without an answer dvSelectLT asks for one, and the click comes inside that prompt. It must
    // only bring the message and link nothing.
    ui.ExpectMessage(u"still running");
    AnswerWith([] {
        Bar().Click(ID_CREATE_LINK);
        return CString(u"ROOM");
    });
    Run(u"dvSelectLT");
    EXPECT_EQ(LinkCount(), 0);
}

class LinkingOnAServer : public Linking, public testing::WithParamInterface<std::string> {};

INSTANTIATE_TEST_SUITE_P(Servers, LinkingOnAServer, testing::ValuesIn(ServerSource::kNames),
                         [](const auto& test) { return test.param; });

TEST_P(LinkingOnAServer, WhenTheServerGoesAwayTheUserIsToldOnceAndCanStartAgain)
{
    const auto found = ServerDataSource(GetParam(), u"server",
                                        "create table poles (id bigint primary key, note varchar(10)); insert into "
                                        "poles with recursive n(i) as (select 1 union all select i + 1 from n where i "
                                        "< 5000) select i, null from n");
    if (!found)
        GTEST_SKIP() << WhyNoServer(GetParam());
    ServerSource& server = *found;
    const CQelPath poles(u"server", {}, server.DefaultSchema(), u"poles");
    // Cuts the connections while the command waits for its objects, when the rows are already
    // selected, and then answers with circle 1.
    const auto restartWhilePicking = [&] {
        AnswerWith([&] {
            server.DropConnections();
            return CString(u"1");
        });
    };
    Open(poles);
    TestPark::AddLinkTemplate(u"Poles", poles, {u"id"});
    // Return writes the row but does not commit it: this is the edit that the message reports as
    // lost and that count(note) no longer finds.
    User().TypeInto(0, 1, u"leaning");
    User().Press(Key::Return);
    SelectRows(u"1-5000");

    restartWhilePicking();
    ui.ExpectMessage(u"not yet committed are lost");
    Run(u"dvLink");
    EXPECT_FALSE(DataView().IsWindowVisible());
    EXPECT_EQ(LinkCount(u"Poles"), 0);
    ExpectNothingHalfMade();
    EXPECT_EQ(server.Run("select count(note) from poles"), "0");

    // With nothing to lose, a restart costs the operation nothing.
    Open(poles);
    SelectRows(u"1-5000");
    restartWhilePicking();
    Run(u"dvLink");
    EXPECT_EQ(LinkCount(u"Poles"), 5000);
    // The server is a local of this test and is destroyed before the fixture, so the view is
    // closed while the server still exists.
    DataView().CloseDataView();
}
