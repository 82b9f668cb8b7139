/*
 * Checks how labels follow their table rows, templates and links, and what happens to their
 * leaders. Each test starts with circles[1] labelled from row 2, calls the label functions and
 * then reads back text, look, links and object count. Object numbers matter: the four circles have
 * 1 to 4, the label 5 and its leader 6, so an object made later is expected as 7.
 */
#include "park_fixture.h"

using namespace testing;

namespace {

class Labels : public ParkFixture {
protected:
    static const YkDbEntity& Entity(YkDbObjectId id) { return *Drawing().entity(id); }

    // The order of these fields matters: leader is worked out from label, which must be
    // initialized before it.
    YkDbObjectId label = TestPark::Label(circles[1], 2);
    YkDbObjectId leader = Id(label.number() + 1);
    YkDbObjectIdArray labelled{circles[1]};
    QelReloadCount count;
};

TEST_F(Labels, ReloadFollowsTheRowsAndCountsThoseThatAreGone)
{
    const YkDbObjectId free = TestPark::FreeLabel({50, 50}, 3);
    EXPECT_EQ(TestPark::TextOf(label), "Lime\n12.0");
    // The new species looks like a placeholder but is data, so it must appear as it stands. The
    // null height leaves its line empty.
    park.Run("UPDATE trees SET species = '#(height)', height = NULL WHERE id = 2; DELETE FROM trees WHERE id = 3");
    TestPark::Session().disconnect();

    // One missing row makes the result false, yet the other label is still reloaded and the failed
    // one keeps its old text.
    EXPECT_FALSE(qelUpiLabelReload(u"TreeLabel", nullptr, count));
    EXPECT_EQ(count.reloaded, 1);
    EXPECT_EQ(count.failed, 1);
    EXPECT_EQ(TestPark::TextOf(label), "#(height)\n");
    EXPECT_EQ(TestPark::TextOf(free), "Birch\n9.25");
    // Undo restores the label's text in the drawing; the database row stays changed.
    Run(u"undo");
    EXPECT_EQ(TestPark::TextOf(label), "Lime\n12.0");
}

TEST_F(Labels, FollowANewKeyAndANewPlaceOfTheirTemplate)
{
    CQelLLink link = *LinksOfTemplate().getPosLink(0);
    link.setKey(TestPark::Key({1}));
    ASSERT_TRUE(link.update());
    EXPECT_EQ(TestPark::TextOf(label), "Oak\n18.5");

    park.Run("CREATE TABLE copy (ID INTEGER, species TEXT, height REAL); INSERT INTO copy VALUES (1, 'Ash', 3)");
    // Only the table behind the template changes here; the key stays 1, so the reload finds Ash.
    ASSERT_TRUE(qelUpiLabelUpdate(*qelUpiLabelDsc(u"TreeLabel"), TestPark::Table(u"copy")));
    EXPECT_TRUE(qelUpiLabelReload(labelled, count));
    EXPECT_EQ(TestPark::TextOf(label), "Ash\n3.0");
    // A template cannot be erased while a label uses it.
    EXPECT_FALSE(qelUpiLabelErase(u"TreeLabel"));
}

TEST_F(Labels, RestoreAppliesTheTemplatesLook)
{
    EXPECT_EQ(Entity(leader).as<YkDbLeader>()->tip, (YkGePoint{10, 0}));
    EXPECT_TRUE(CQelObj::getL().isLeaderLinkComponent(leader));
    EXPECT_FALSE(CQelObj::getL().isEntLinked(label));

    const auto original = qelUpiLabelDsc(u"TreeLabel");
    ASSERT_TRUE(qelUpiLabelUpdate(u"TreeLabel", {u"x", 4, 1, {-20, 8}, false}, original->getDaCols()));
    EXPECT_TRUE(qelUpiLabelRestore(u"TreeLabel"));
    EXPECT_EQ(Entity(label).color, 1);
    EXPECT_EQ(Entity(label).as<YkDbText>()->height, 4);
    // The offset counts from the circle at (10, 0): 10 - 20 gives -10, and 0 + 8 gives 8.
    EXPECT_EQ(Entity(label).as<YkDbText>()->position, (YkGePoint{-10, 8}));
    // The last value of the new look, false, takes the leader away.
    EXPECT_FALSE(Drawing().entity(leader));
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "Trees(2):TreeLabel");
}

TEST_F(Labels, HideAndShowWithTheirLeaders)
{
    // Naming just the leader hides the label with it.
    EXPECT_TRUE(qelUpiLabelHide(YkDbObjectIdArray{leader}));
    EXPECT_FALSE(Entity(label).visible || Entity(leader).visible);
    EXPECT_TRUE(qelUpiLabelShow(*qelUpiLSelFilterByAllLabelTemplate()));
    // Here the labelled circle is passed, and the leader is hidden while the label stays visible.
    EXPECT_TRUE(qelUpiShowLeader(labelled, false));
    EXPECT_TRUE(Entity(label).visible && !Entity(leader).visible);
    Run(u"layer 0 locked");
    EXPECT_FALSE(qelUpiLabelHide(labelled));
}

TEST_F(Labels, DetachAndAttachMoveTheLink)
{
    ASSERT_TRUE(qelUpiDetachFrom(labelled));
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "");
    EXPECT_EQ(CQelObj::getL().getLinkCountFromEntity(label, EQelLinkType::FreeLabel), 1);
    // Four circles and the label are left; the leader went with the attachment.
    EXPECT_EQ(ObjectCount(), 5U);

    // A label cannot be attached to itself.
    EXPECT_FALSE(qelUpiAttachTo(label, YkDbObjectIdArray{label}));
    ASSERT_TRUE(qelUpiAttachTo(circles[3], YkDbObjectIdArray{label}));
    EXPECT_EQ(CQelDEntity(label).getMainEnt(), circles[3]);
    // The new leader gets number 7, as 6 is not given out again, and points at circles[3].
    EXPECT_EQ(Entity(Id(7)).as<YkDbLeader>()->tip, (YkGePoint{30, 0}));
}

TEST_F(Labels, ComeAndGoWhileTheLinkStays)
{
    TestPark::AddLabelTemplate(u"Planted", TestPark::Table(), {u"planted"});
    TestPark::AddLabelTemplate(u"Foreign", TestPark::Table(u"lamps"), {u"watts"});
    // The link belongs to the trees table, so a template of another table is refused.
    EXPECT_FALSE(qelUpiLabelTemplateChange(*qelUpiLabelDsc(u"Foreign"), labelled));
    EXPECT_TRUE(qelUpiLabelTemplateChange(*qelUpiLabelDsc(u"Planted"), labelled));
    EXPECT_EQ(TestPark::TextOf(label), "1985-10-20");
    EXPECT_EQ(qelUpiGetLabelTemplate(labelled)->name(), u"Planted");

    EXPECT_TRUE(qelUpiDeleteLabelsKeepLinks(labelled));
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "Trees(2)");
    EXPECT_EQ(ObjectCount(), 4U);

    // Labels the link that was kept instead of adding a second one.
    EXPECT_TRUE(qelUpiLabelLinks(labelled, *qelUpiLabelDsc(u"TreeLabel")));
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "Trees(2):TreeLabel");
    EXPECT_EQ(TestPark::TextOf(Id(7)), "Lime\n12.0");
}

} // namespace
