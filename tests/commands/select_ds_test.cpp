/*
 * Drives the data source chooser through its tree and checks which nodes enable OK in each mode,
 * what the OK button says and what the dialog returns. The first test goes through ChooseTable and
 * looks at the resulting path and connection; the others construct the dialog themselves, once per
 * mode or case, with its script queued before DoModal.
 */
#include "commands/data_sources/select_ds.h"
#include "res/dialogs/select_ds.h"
#include "shell/resource_scope.h"
#include "support/module_palette.h"

namespace {

using testing::ElementsAre;

class Chooser : public PaletteFixture {};

TEST_F(Chooser, OnlyATableCanBeViewedAndItsSourceStaysConnected)
{
    ui.ExpectDialog(IDD_SELECT_DS, [](UiWindow& dialog) {
        UiTree tree(dialog, IDC_SELECT_DS_TREE);
        EXPECT_THAT(tree.Children(), ElementsAre(u"Data Sources"));
        EXPECT_FALSE(dialog.IsEnabled(IDOK));
        tree.DoubleClick(u"Data Sources/park");
        tree.Click(u"Data Sources/park/lamps");
        EXPECT_TRUE(dialog.IsEnabled(IDOK));
        // OK is enabled by the table clicked before, so each node without a table has to disable
        // it again. The right click comes first to show that it does not upset the click that
        // follows.
        for (const auto* noTable : {u"Data Sources/park", u"Data Sources"}) {
            tree.RightClick(noTable);
            tree.Click(noTable);
            EXPECT_FALSE(dialog.IsEnabled(IDOK));
        }
        tree.DoubleClick(u"Data Sources/park/trees");
        dialog.Click(IDOK);
    });
    const auto path = ChooseTable(CSelectDS::Mode::ViewTable);
    ASSERT_TRUE(path);
    // A path has four parts: source, catalog, schema and table. This source has neither catalog
    // nor schema, which leaves two empty parts between the dots.
    EXPECT_EQ(path->getPath(kQelTableName), u"park...trees");
    EXPECT_TRUE(getQelCSys().isConnected(*path));
}

// Nor does it promise to keep connected what it is to disconnect.
TEST_F(Chooser, TheButtonSaysContinueOnlyWhereAnotherDialogFollows)
{
    using enum CSelectDS::Mode;
    // Held until the test ends, since the dialogs here are constructed directly and not through
    // ChooseTable.
    const CTemporaryResourceOverride resources;
    for (const auto mode : {AttachTable, Connect, Disconnect, DefineLinkTemplate, NewQuery, EditTable, ViewTable}) {
        const bool dialogFollows = mode == DefineLinkTemplate || mode == NewQuery;
        ui.ExpectDialog(IDD_SELECT_DS, [&](UiWindow& dialog) {
            EXPECT_EQ(dialog.Text(IDOK), dialogFollows ? u"Continue" : u"OK");
            EXPECT_FALSE(dialog.IsEnabled(IDOK)) << "nothing is chosen yet";
            EXPECT_EQ(dialog.IsVisible(IDC_SELECT_DS_CONNECT), mode != Disconnect);
            dialog.Click(IDCANCEL);
        });
        CSelectDS(nullptr, mode).DoModal();
    }
}

// OK is never a button that does nothing: it waits for a node that the command can use.
TEST_F(Chooser, OkWaitsForANodeThatTheCommandCanUse)
{
    using enum CSelectDS::Mode;
    const CTemporaryResourceOverride resources;
    const std::tuple<CSelectDS::Mode, CStringView, bool> cases[] = {
        {Connect, u"Data Sources", false},          {Connect, u"Data Sources/park", true},
        {Disconnect, u"Data Sources/park", true},   {AttachTable, u"Data Sources", false},
        {AttachTable, u"Data Sources/park", false}, {AttachTable, u"Data Sources/park/trees", true},
    };
    for (const auto& [mode, node, accepted] : cases) {
        ui.ExpectDialog(IDD_SELECT_DS, [&](UiWindow& dialog) {
            UiTree tree(dialog, IDC_SELECT_DS_TREE);
            // The source is opened in every case, so that the table below it can be reached; the
            // click that follows decides what is chosen.
            tree.DoubleClick(u"Data Sources/park");
            tree.Click(node);
            EXPECT_EQ(dialog.IsEnabled(IDOK), accepted) << ToUtf8(node);
            // A refused node leaves OK disabled, so the dialog has to be left by Cancel.
            dialog.Click(accepted ? IDOK : IDCANCEL);
        });
        CSelectDS chooser(nullptr, mode);
        EXPECT_EQ(chooser.DoModal(), accepted ? IDOK : IDCANCEL);
    }
}

} // namespace
