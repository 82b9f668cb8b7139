/*
 * Steps through the links of drawing objects in a dialog, filters them, edits their keys, and
 * erases and restores them; the text reports on links are checked as well. The fixture builds the
 * dialog from tiles and hands it to the link box. A test queues its steps with Expect or Browse,
 * the box opens the dialog during its run, and the steps click controls and read the tiles' texts
 * until Accept ends the run. Links live in the drawing and rows in the database, so several tests
 * change one of them while the dialog is open.
 */
#include "host/api/dialog_language.h"
#include "links/browser/link_box.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

using enum LinkBoxAction;
using Kind = YdsTile::Kind;
using Tile = LinkBoxTile;

// The code with which the ShowKey button closes the dialog. Unlike kYdsAccepted it does not end
// the run: the box opens the dialog again at the same link.
constexpr int kStepAside = 5;

// Object 1 has the links Trees(1) and Lamps(A,2), object 2 the link Trees(3). The box is bound to a dialog in which the
// key of an action's own tile is its code.
class LinkBrowser : public ModuleFixture {
protected:
    LinkBrowser()
    {
        // Lamps has a key of two columns, so that choosing a key column in the list makes a
        // difference.
        park.AddLinkTemplate(u"Lamps", park.Table(u"lamps"), {u"zone", u"no"});
        park.Link(circles[0], 1);
        park.Link(circles[0], park.Key({CString(u"A"), std::int64_t{2}}, u"Lamps"));
        park.Link(circles[1], 3);

        std::vector<YdsTile> tiles;
        // Only a tile with a value in ends closes the dialog when it is clicked; the others leave
        // it open.
        const auto add = [&](Kind kind, CStringView key, LinkBoxAction action = {}, std::optional<int> ends = {}) {
            tiles.push_back({kind, CString(key), CString(key), static_cast<int>(action), ends});
        };
        for (const CStringView key : {Tile::kNumber, Tile::kTotal, Tile::kTablePath, Tile::kTemplateName,
                                      Tile::kColumnName, Tile::kHeading, CQelDlgOp::kStatusTile})
            add(Kind::Text, key);
        // Counts on the actions for the levels having consecutive codes: level 2 gets the code of
        // ChooseDataSource plus 2. An action inserted among them would bind the lists to the wrong
        // actions.
        for (int level = 0; level < std::ssize(Tile::kLevels); ++level)
            add(Kind::PopupList, Tile::kLevels[level], LinkBoxAction{static_cast<int>(ChooseDataSource) + level});
        add(Kind::ListBox, Tile::kKeyList, ChooseKeyColumn);
        add(Kind::EditBox, Tile::kKeyValue, TypeKeyValue);
        add(Kind::Toggle, KeyOf(LabelMode), LabelMode);
        add(Kind::Toggle, KeyOf(NestingMode), NestingMode);
        add(Kind::EditBox, KeyOf(NestingDepth), NestingDepth);
        for (const LinkBoxAction action :
             {First, Previous, Next, Last, Erase, EraseAll, UndoErasing, EditKey, WriteKey})
            add(Kind::Button, KeyOf(action), action);
        add(Kind::Button, KeyOf(ShowKey), ShowKey, kStepAside);
        add(Kind::Button, KeyOf(Accept), Accept, kYdsAccepted);

        auto owned = std::make_unique<YdsDialog>(u"Links", std::move(tiles));
        // The pointer is taken before the move, as owned is empty afterwards. From then on the box
        // owns the dialog and this pointer only observes it.
        dialog = owned.get();
        box.BindDialog(std::move(owned));
    }

    static CString KeyOf(LinkBoxAction action) { return ToText(static_cast<int>(action)); }
    static CQelLLinkSel AllLinks()
    {
        CQelLLinkSel links;
        links.init(CQelPath::Any());
        return links;
    }

    UiWindow Window() const { return UiWindow(*dialog); }
    int Control(CStringView key) const { return dialog->ControlOf(key); }
    std::string Text(CStringView key) const { return ToUtf8(Window().Text(Control(key))); }
    std::string Status() const { return Text(CQelDlgOp::kStatusTile); }
    // As "2/3 Lamps A".
    std::string Shown() const
    {
        return Text(Tile::kNumber) + '/' + Text(Tile::kTotal) + ' ' + Text(Tile::kTemplateName) + ' ' +
               Text(Tile::kKeyValue);
    }
    std::string After(LinkBoxAction action) const
    {
        Window().Click(Control(KeyOf(action)));
        return Shown();
    }
    void Enter(CStringView key, CStringView text) const
    {
        // Ctrl+A selects the old text so that typing replaces it, and Return makes the dialog take
        // the value.
        Window().Focus(Control(key));
        Window().PressCtrl(u'A');
        Window().Type(text);
        Window().Press(Key::Return);
    }

    // Runs the steps in the dialog, and then accepts it.
    void Expect(const std::function<void()>& steps)
    {
        // The steps are captured by copy, because the script runs after this method has returned.
        // What the steps themselves refer to must live until the run is over.
        ui.ExpectOtherDialog([this, steps](UiWindow& window) {
            steps();
            window.Click(Control(KeyOf(Accept)));
        });
    }
    void Browse(const std::function<void()>& steps)
    {
        Expect(steps);
        EXPECT_EQ(box.RunWithSelection(AllLinks()), kQelDlgAccepted);
    }

    TestPark park{"CREATE TABLE lamps (zone VARCHAR(5), no INTEGER)"};
    YkDbObjectIdArray circles = AddCircles(2);
    CQelDlgLinkBox box;
    YdsDialog* dialog = nullptr;
};

} // namespace

TEST(KeyText, FullStopsAreEscapedSoThatOneAloneIsNull)
{
    // Text made of full stops alone gets one more, which keeps a lone stop free for NULL: "." is
    // written as ".." and read back as ".". As ".5" has another character it stays as it is, and
    // an empty text stays distinct from NULL.
    const std::pair<std::optional<CString>, CString> cases[] = {
        {std::nullopt, u"."}, {u".", u".."}, {u"..", u"..."}, {u".5", u".5"}, {u"", u""}};
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(EscapeKeyValue(value), text);
        EXPECT_EQ(UnescapeKeyValue(text), value);
    }
}

TEST_F(LinkBrowser, StepsThroughTheLinksAndFiltersThemByPath)
{
    Browse([&] {
        EXPECT_EQ(After(Previous), "1/3 Trees 1");
        EXPECT_EQ(Status(), "This is the first link.");
        EXPECT_EQ(After(Next), "2/3 Lamps A");
        // Joining the two texts also proves that the successful step cleared the status line;
        // otherwise the message about the first link would stand before the path.
        EXPECT_EQ(Status() + Text(Tile::kTablePath), "park.lamps");
        EXPECT_EQ(After(Last), "3/3 Trees 3");
        EXPECT_EQ(After(Next), "3/3 Trees 3");
        EXPECT_EQ(Status(), "This is the last link.");
        // The link is not a label, so it has no label column whose value could be shown.
        EXPECT_EQ(After(LabelMode), "3/3 Trees ");
        EXPECT_EQ(Text(Tile::kHeading), "Label columns");
        // The key value is back after the step, so label mode did not outlast it.
        EXPECT_EQ(After(First), "1/3 Trees 1");

        const int tables = Control(Tile::kLevels[3]);
        EXPECT_FALSE(Window().IsEnabled(tables));
        // Index 0 is the entry "*", so index 1 is the first real name. The list of tables becomes
        // usable only after the three levels above it are chosen.
        for (int level = 0; level < 3; ++level)
            Window().SelectIndex(Control(Tile::kLevels[level]), 1);
        EXPECT_THAT(Window().Items(tables), ElementsAre(u"*", u"lamps", u"trees"));
        Window().Select(tables, u"trees");
        Window().Select(Control(Tile::kLevels[4]), u"Trees");
        EXPECT_EQ(After(Next), "2/2 Trees 3");
        // Opening up the top level again resets the levels below it too: the template is back at
        // "*" and all three links are counted.
        Window().Select(Control(Tile::kLevels[0]), u"*");
        EXPECT_EQ(Shown() + Text(Tile::kLevels[4]), "1/3 Trees 1*");
    });
}

TEST_F(LinkBrowser, EditsTheChosenKeyColumnWhenItsTableIsAtHand)
{
    Browse([&] {
        After(Next);
        After(EditKey);
        // Index 1 is the second key column, no; the column zone keeps its value A through all the
        // edits.
        Window().SelectIndex(Control(Tile::kKeyList), 1);
        EXPECT_EQ(Text(Tile::kColumnName), "no");
        // Text that does not fit the integer column is refused on entry. The 9 that follows passes
        // there, and only WriteKey finds that no row has the whole key (A, 9).
        Enter(Tile::kKeyValue, u"nine");
        EXPECT_THAT(Status(), HasSubstr("does not fit"));
        Enter(Tile::kKeyValue, u"9");
        After(WriteKey);
        EXPECT_THAT(Status(), HasSubstr("No row of the table lamps has zone = 'A' AND \"no\" = 9"));
        park.Run("INSERT INTO lamps VALUES ('A', 9)");
        EXPECT_EQ(After(WriteKey), "2/3 Lamps 9");

        Enter(Tile::kKeyValue, u"10");
        // The 10 was typed while the table existed, but it cannot be checked any more, so it is
        // not written and the link stays at 9.
        park.Run("DROP TABLE lamps");
        After(WriteKey);
        EXPECT_EQ(Status(), "Table lamps does not exist.");
        // Stepping needs no connection, since the links come from the drawing; only the editing of
        // keys is shut off.
        park.Session().disconnect();
        EXPECT_EQ(After(First), "1/3 Trees 1");
        EXPECT_EQ(Status(), "Connect the data source park first.");
        EXPECT_FALSE(Window().IsEnabled(Control(Tile::kKeyValue)));
    });
    EXPECT_EQ(park.LinksOf(circles[0]), "Trees(1) Lamps(A,9)");
}

TEST_F(LinkBrowser, ErasesWhatItMayAndBringsItBack)
{
    // New circles go to the current layer. It is locked only after the links were made, because a
    // locked layer refuses changes.
    Run(u"layer stuck");
    const YkDbObjectIdArray stuck = AddCircles(2);
    park.Link(stuck[0], 4);
    park.Link(stuck[1], 5);
    Run(u"layer stuck locked");
    Browse([&] {
        // Five links at the start: three on the first circles and two on the locked layer. Erase
        // takes the first, EraseAll two more, and the two locked ones remain.
        EXPECT_EQ(After(Erase), "1/4 Lamps A");
        EXPECT_EQ(Status(), "The link was erased.");
        EXPECT_EQ(After(EraseAll), "1/2 Trees 4");
        EXPECT_THAT(Status(), HasSubstr("2 links could not be erased"));
        EXPECT_EQ(After(Erase), "1/2 Trees 4");
        EXPECT_EQ(park.LinksOf(circles[0]), "");
        // One call brings back what both commands erased, 2 + 3 = 5 links in their old order, so
        // the next call finds nothing to restore.
        EXPECT_EQ(After(UndoErasing), "1/5 Trees 1");
        After(UndoErasing);
        EXPECT_THAT(Status(), HasSubstr("no erased links"));
    });
    EXPECT_EQ(park.LinksOf(circles[0]), "Trees(1) Lamps(A,2)");
}

TEST_F(LinkBrowser, StepsOutwardsThroughTheBlocksAroundAPickedObject)
{
    Run(u"block 2");
    // Object 3 is the block around object 2, so the two links lie on different levels of nesting.
    park.Link(Id(3), 4);
    Answer({u"2"});
    Expect([&] {
        EXPECT_EQ(Shown(), "1/1 Trees 3");
        // Nesting mode adds the link of the block to that of the picked object. Depth 1 then
        // narrows the view to the block's own link, and EraseAll takes only what is shown.
        EXPECT_EQ(After(NestingMode), "1/2 Trees 3");
        Enter(KeyOf(NestingDepth), u"1");
        EXPECT_EQ(Shown(), "1/1 Trees 4");
        EXPECT_EQ(After(EraseAll), "0/0  ");
        EXPECT_EQ(Status(), "All links were erased.");
    });
    EXPECT_EQ(box.Run(), kQelDlgAccepted);
}

TEST_F(LinkBrowser, ARunEndsUnlessTheDialogOnlyStepsAside)
{
    // RunDialog works on the links collected here. The table passed to it narrows the three links
    // to the two of trees, hence "2/2" below.
    ASSERT_TRUE(box.InitFromSelection(AllLinks()));
    ui.ExpectOtherDialog([&](UiWindow& window) {
        After(Next);
        window.Click(Control(KeyOf(ShowKey)));
    });
    // A second dialog for the same RunDialog call: it opens because the first one closed with
    // kStepAside, and closing this one cancels the run.
    ui.ExpectOtherDialog([&](UiWindow& window) {
        EXPECT_EQ(Shown(), "2/2 Trees 3");
        window.Close();
    });
    EXPECT_EQ(box.RunDialog(CQelDlgLinkBox::Kind::Rows, park.Table()), kQelDlgCancelled);
    // A box with no dialog bound to it has nothing to show and gives up at once.
    EXPECT_EQ(CQelDlgLinkBox().RunWithSelection(AllLinks()), kQelDlgCancelled);
}

TEST_F(LinkBrowser, TheCommandLineFormReportsEachLinkOnce)
{
    park.Label(circles[1], 2);
    Answer({u"2"});
    EXPECT_EQ(CQelDlgLink().Run(), kQelDlgNothingToDo);
    // The three dots in the path come from the empty catalog and schema between park and trees.
    // Only the second link is a label, so only it lists label columns.
    EXPECT_THAT(TakeOutput(), testing::EndsWith("\nLink 1 of 2\nLink template: park...trees.Trees\nKey values:"
                                                "\nid              | 3"
                                                "\nLink 2 of 2\nLink template: park...trees.Trees"
                                                "\nLabel columns:\nspecies\nheight\nKey values:\nid              | 2"));
    Answer({ToText(AddCircles(1)[0].number())});
    CQelDlgLink().Run();
    EXPECT_THAT(TakeOutput(), HasSubstr("This object has no links."));
}

TEST(LinkReport, DescribesColumnsTablesAndTemplates)
{
    CQelPath table = TestPark::Table();
    // The columns stand for connected, existing and current. The unknown attribute turns the
    // second one into "?", while a connected table without the attribute for existence gets "No".
    const std::pair<int, CString> cases[] = {
        {kQelAttrConnected | kQelAttrExists, u"trees                       Yes        Yes         No"},
        {kQelAttrUnknown | kQelAttrCurrent, u"trees                        No          ?        Yes"},
        {kQelAttrConnected, u"trees                       Yes         No         No"}};
    for (const auto& [attributes, line] : cases) {
        table.setAttr(attributes);
        EXPECT_EQ(CQelDlgOp::PrintReport(table), line);
    }
    // The name is padded to 36 characters: one for T and 35 blanks.
    EXPECT_EQ(CQelDlgOp::PrintReport(table.withName(kQelRecordName, u"T")),
              u"\nT" + CString(35, u' ') + u"- park...trees");
    EXPECT_EQ(CQelDlgOp::PrintReport(CQelColDsc(DBCOLUMNINFO{.name = u"id"})), u"id");
    // An empty path yields no report, which differs from the empty text that an empty string pack
    // yields.
    EXPECT_EQ(CQelDlgOp::PrintReport(CQelPath()), std::nullopt);
    EXPECT_EQ(CQelDlgOp::PrintReport(CQelStringPack()), u"");
}
