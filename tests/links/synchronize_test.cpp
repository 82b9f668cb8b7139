/*
 * Compares the links of a template with the rows of its table and repairs the links that lead
 * nowhere. Each test breaks links by deleting rows behind the drawing's back, runs Check, and
 * fixes the listed problems in the dialog. The links are read again afterwards, to see that only
 * the chosen ones went.
 */
#include "host/api/selection.h"
#include "links/entries.h"
#include "res/dialogs/synchronize.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using testing::ElementsAre;

namespace {

class Synchronize : public ModuleFixture {
protected:
    Synchronize()
    {
        // Object 1 is linked to tree 1, and so on, so a deleted row points to exactly one circle.
        for (int tree = 1; tree <= 3; ++tree)
            park.Link(circles[tree - 1], tree);
    }

    static void Check() { JexDlgSynchronizeLinks(nullptr, *CQelObj::getL().getTable(u"Trees")); }

    TestPark park;
    YkDbObjectIdArray circles = AddCircles(3);
};

} // namespace

TEST_F(Synchronize, FindsShowsAndFixesADeletedRow)
{
    park.Run("delete from trees where id = 2");
    ui.ExpectDialog(IDD_SYNCHRONIZE, [&](UiWindow& dialog) {
        EXPECT_EQ(dialog.Items(IDC_SYNCH_PROBLEMS).size(), 1U);
        EXPECT_THAT(dialog.Items(IDC_SYNCH_DETAILS), testing::IsSupersetOf({u"Trees", u"park", u"trees"}));
        EXPECT_FALSE(dialog.IsEnabled(IDC_SYNCH_UPDATE_TEMPLATE));
        // Selecting replaces the drawing's selection with the objects of the chosen problem, here
        // the circle whose row is gone.
        dialog.Click(IDC_SYNCH_SELECT_OBJECTS);
        EXPECT_THAT(ykedSSGetFirst(), ElementsAre(circles[1]));
        dialog.Click(IDC_SYNCH_DELETE_LINKS);
        EXPECT_FALSE(dialog.IsEnabled(IDC_SYNCH_DELETE_LINKS));
        dialog.Click(IDCANCEL);
    });
    Check();
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "");
    ui.ExpectMessage(u"nothing to fix");
    Check();

    TestPark::Session().disconnect();
    ui.ExpectMessage(u"not connected");
    Check();
}

TEST_F(Synchronize, AFailedFixLeavesNoMarkForTheNextOne)
{
    Run(u"layer frozen");
    const YkDbObjectId stuck = AddCircles(1)[0];
    park.Link(stuck, 4);
    // Locked only after linking, so that the link exists but cannot be deleted.
    Run(u"layer frozen locked");
    park.Run("delete from trees where id in (1, 2, 4)");

    ui.ExpectDialog(IDD_SYNCHRONIZE, [&](UiWindow& dialog) {
        // Adds the problem of the locked object to the first one, which is selected from the
        // start. As one of the two cannot be fixed, neither is.
        dialog.ToggleSelection(IDC_SYNCH_PROBLEMS, dialog.Items(IDC_SYNCH_PROBLEMS).at(2));
        ui.ExpectMessage(u"Nothing was changed");
        dialog.Click(IDC_SYNCH_DELETE_LINKS);
        // Now only the second problem is chosen. A mark left by the failed attempt would take
        // Trees(1) along with Trees(2).
        dialog.SelectIndex(IDC_SYNCH_PROBLEMS, 1);
        dialog.Click(IDC_SYNCH_DELETE_LINKS);
        dialog.Click(IDCANCEL);
    });
    Check();
    EXPECT_EQ(TestPark::LinksOf(circles[0]) + TestPark::LinksOf(circles[1]) + TestPark::LinksOf(stuck),
              "Trees(1)Trees(4)");
}
