/*
 * Checks how the data view follows events in the host program: templates renamed or erased,
 * drawings created, switched and closed, and reference edits. Each test acts through host commands
 * or API calls, then reads the bar's lists, the view's state or the database. Several open a
 * second drawing, to show that the view obeys only the drawing it belongs to.
 */
#include "dataview/linking/linking_fixture.h"
#include "host/api/long_transactions.h"

using testing::ElementsAre;

using Reactors = LinkingFixture;

TEST_F(Reactors, TheListsFollowTheTemplatesOfTheShownTableAndDrawing)
{
    // Item 0 is left out, so the list must hold at least one item.
    const auto names = [](int combo) {
        std::vector<CString> items = Bar().Items(combo);
        return std::vector(items.begin() + 1, items.end());
    };
    ASSERT_TRUE(qelUpiLpnRename(u"ROOM", u"SPACE"));
    EXPECT_EQ(Frame().GetCurrentLinkTemplate()->name, u"SPACE");
    ASSERT_TRUE(qelUpiLpnErase(*qelUpiLpnDsc(u"ROOM2")));
    EXPECT_THAT(names(CJexRowsFrame::kLinkTemplateComboId), ElementsAre(u"SPACE"));
    Run(u"undo");
    EXPECT_THAT(names(CJexRowsFrame::kLinkTemplateComboId), ElementsAre(u"SPACE", u"ROOM2"));

    TestPark::AddLabelTemplate(u"Plate", rooms, {u"code"});
    TestPark::AddLabelTemplate(u"OtherTable", TablePath(u"doors"), {u"code"});
    ASSERT_TRUE(qelUpiLabelUpdate(*qelUpiLabelDsc(u"Sign"), TablePath(u"doors")));
    Run(u"new");
    TestPark::AddLabelTemplate(u"OtherDrawing", rooms, {u"code"});
    // Plate alone passes: Sign and OtherTable belong to doors, and OtherDrawing was added after
    // the switch to a new drawing.
    EXPECT_THAT(names(CJexRowsFrame::kLabelTemplateComboId), ElementsAre(u"Plate"));
}

TEST_F(Reactors, TheViewCommitsAndClosesWithItsOwnDrawing)
{
    Run(u"save " + FromUtf8((folder / "plan.kvd").string()));
    EXPECT_NE(Bar().Title().find(u"plan.kvd"), CString::npos);
    User().TypeInto(0, 2, u"Foyer");
    Run(u"new");
    Run(u"close");
    EXPECT_TRUE(DataView().IsWindowVisible());

    Run(u"new");
    Run(u"switch 1");
    Run(u"close");
    EXPECT_FALSE(DataView().IsWindowVisible());
    EXPECT_EQ(database.Run("select name from rooms where id = 1"), "Foyer");

    Open(rooms);
    DataView().ShowControlBar(false);
    Run(u"close");
    EXPECT_EQ(DataView().GetYkDbDatabase(), nullptr) << "also while the bar is hidden";
    EXPECT_EQ(DataView().GetPath(), nullptr);
}

TEST_F(Reactors, AReferenceEditInItsDrawingDisablesTheBarUntilItEnds)
{
    YkApDocument& own = Document();
    Run(u"reference begin");
    EXPECT_FALSE(DataView().IsWindowEnabled());
    Run(u"new");
    Run(u"reference begin");
    Run(u"reference end");
    EXPECT_FALSE(DataView().IsWindowEnabled());

    // The new drawing is current here, so the edit is ended through the manager, for the view's
    // own document.
    ykapLongTransactionManagerPtr()->abort(own);
    EXPECT_TRUE(DataView().IsWindowEnabled());
    Run(u"reference begin");
    EXPECT_TRUE(DataView().IsWindowEnabled());
}
