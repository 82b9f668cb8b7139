#include "host/api/selection.h"
#include "module/context_menu.h"
#include "res/dialogs/object_picker.h"
#include "support/engine_park.h"
#include "support/module_fixture.h"

using enum CQelContextMenu::Item;

namespace {

class ContextMenu : public ModuleFixture {
protected:
    // The items that can be chosen, submenu by submenu.
    static std::string ItemsFor(const YkDbObjectIdArray& objects)
    {
        ykedSSSetFirst(objects);
        dbnContextMenu.UpdateMenu();
        std::string ids;
        for (const YkContextMenuItem& submenu : dbnContextMenu.GetRootMenu()) {
            for (const YkContextMenuItem& item : submenu.items)
                ids += submenu.enabled && !item.text.empty() ? std::to_string(item.id) + ' ' : "";
            ids += '|';
        }
        return ids;
    }

    void Choose(int item, const YkDbObjectIdArray& objects)
    {
        ykedSSSetFirst(objects);
        ui.ExpectPopup(item);
        RightClickDrawing();
    }

    void ExpectTemplate(const CString& name)
    {
        ui.ExpectDialog(IDD_OBJECT_PICKER, [name](UiWindow& picker) {
            picker.Select(IDC_PICKER_LIST, name);
            picker.Click(IDC_PICKER_ACCEPT);
        });
    }

    static YkDbObjectId LabelOf(YkDbObjectId object)
    {
        for (std::uint32_t number = 1; number < 100; ++number) {
            if (TestPark::TextOf(Id(number)) != "(none)" && CQelDEntity(Id(number)).getMainEnt() == object)
                return Id(number);
        }
        return {};
    }

    TestPark park;
    YkDbObjectIdArray trees = AddCircles(5);
};

} // namespace

TEST_F(ContextMenu, OffersWhatFitsTheSelection)
{
    const auto [plain, twice, labelled, mixed, bare] = std::tuple(trees[0], trees[1], trees[2], trees[3], trees[4]);
    for (const YkDbObjectId object : {plain, twice, mixed})
        park.Link(object, 1);
    park.Link(twice, 2);
    const YkDbObjectId text = park.Label(labelled, 3);
    park.Label(mixed, 4);
    const YkDbObjectId free = park.FreeLabel({0, 50}, 5);

    const std::pair<YkDbObjectIdArray, std::string> cases[] = {
        {{bare}, "||"},
        {{plain}, "2 3 5 |24 |"},
        {{twice}, "2 3 ||"},
        {{plain, bare}, "3 ||"},
        {{labelled}, "2 3 5 |6 7 19 10 23 20 15 |"},
        {{text}, "2 3 5 |6 7 19 10 23 20 15 |"},
        {{mixed}, "2 3 |6 7 19 10 23 20 15 |"},
        {{free}, "2 3 5 |6 7 19 18 22 20 15 |"},
        {{plain, free}, "4 |6 7 11 21 20 15 |"},
    };
    for (const auto& [selection, expected] : cases)
        EXPECT_EQ(ItemsFor(selection), expected);

    Run(u"reference begin");
    EXPECT_EQ(ItemsFor({plain}), "||");
}

TEST_F(ContextMenu, TakesALabelThroughItsLife)
{
    park.Link(trees[0], 1);
    ExpectTemplate(u"TreeLabel");
    Choose(kLabelLinks, {trees[0]});
    EXPECT_EQ(TestPark::TextOf(LabelOf(trees[0])), "Oak\n18.5");

    TestPark::AddLabelTemplate(u"Short", TestPark::Table(), {u"species"});
    ExpectTemplate(u"Short");
    Choose(kChangeLabelTemplate, {trees[0]});
    park.Run("update trees set species = 'Elm'");
    Choose(kReloadLabels, {trees[0]});
    const YkDbObjectId label = LabelOf(trees[0]);
    EXPECT_EQ(TestPark::TextOf(label), "Elm");

    Choose(kHideLabels, {trees[0]});
    EXPECT_FALSE(Drawing().entity(label)->visible);
    Choose(kShowLabels, {trees[0]});
    EXPECT_TRUE(Drawing().entity(label)->visible);

    Choose(kDetachLabel, {label});
    EXPECT_EQ(TestPark::LinksOf(trees[0]), "");
    Answer({ToText(label.number())});
    ui.ExpectMessage(u"to itself");
    Choose(kAttachLabel, {label});
    Answer({u"2"});
    Choose(kAttachLabel, {label});
    EXPECT_EQ(TestPark::LinksOf(trees[1]), "Trees(1):Short");

    Choose(kDeleteLabelKeepLink, {trees[1]});
    EXPECT_EQ(TestPark::LinksOf(trees[1]) + TestPark::TextOf(label), "Trees(1)(none)");
    Choose(kDeleteLinks, {trees[1]});
    EXPECT_EQ(TestPark::LinksOf(trees[1]), "");
    Run(u"undo");
    EXPECT_EQ(TestPark::LinksOf(trees[1]), "Trees(1)");
}

TEST_F(ContextMenu, DeletingMixedObjectsKeepsTheRestSelected)
{
    const YkDbObjectId free = park.FreeLabel({0, 50}, 1);
    park.Label(trees[0], 2);
    park.Run("delete from trees where id = 1");
    ui.ExpectMessage(u"could not be reloaded");
    Choose(kReloadLabels, {trees[0], free});

    Choose(kDeleteLinksAndLabels, {trees[0], free});
    EXPECT_EQ(TestPark::LinksOf(trees[0]), "");
    EXPECT_THAT(ykedSSGetFirst(), testing::ElementsAre(trees[0]));
}

TEST_F(ContextMenu, WorksOnSeveralLabelsAndOnAFreeOne)
{
    const YkDbObjectId first = park.Label(trees[0], 1);
    park.Label(trees[1], 2);
    const auto original = qelUpiLabelDsc(u"TreeLabel");
    ASSERT_TRUE(qelUpiLabelUpdate(u"TreeLabel", {u"x", 4, 1, {-20, 8}, false}, original->getDaCols()));
    Choose(kRestoreLabels, {trees[0], trees[1]});
    EXPECT_EQ(Drawing().entity(first)->color, 1);

    Choose(kDetachLabels, {trees[0], trees[1]});
    EXPECT_EQ(TestPark::LinksOf(trees[0]) + TestPark::LinksOf(trees[1]), "");
    EXPECT_EQ(CQelObj::getL().getLinkCountFromEntity(first, EQelLinkType::FreeLabel), 1);

    Choose(kDeleteFreeLabel, {first});
    EXPECT_FALSE(Drawing().entity(first));

    park.Label(trees[2], 3);
    park.Label(trees[3], 4);
    Choose(kDeleteLabelsKeepLinks, {trees[2], trees[3]});
    EXPECT_EQ(TestPark::LinksOf(trees[2]) + TestPark::LinksOf(trees[3]), "Trees(3)Trees(4)");
    EXPECT_EQ(LabelOf(trees[2]), YkDbObjectId());
}
