/*
 * Checks link templates, links and selections of links, along with the undo, layers, transactions
 * and documents they depend on. The tests make links on the fixture's circles and read them back
 * as text such as Trees(1), a template name with its key, followed by the label template if there
 * is one. Several steps are meant to be refused, and the counts after them show what was left
 * behind. Object numbers go on from the circles' 1 to 4, so later numbers depend on how many
 * objects a test has made before.
 */
#include "park_fixture.h"

using namespace testing;

namespace {

class Links : public ParkFixture {};

// Writes down what a reactor hears as short texts: +A for added, -A for erased, back A for
// restored and A>B for modified. It attaches itself when constructed, so it must exist before the
// changes it should hear.
template <class Reactor>
class Recorder : public Reactor {
public:
    // Empties the list as well, so the next call returns just what came since.
    std::vector<std::string> Take() { return std::exchange(m_events, {}); }

private:
    static std::string Name(const CQelObj& object)
    {
        const auto* path = dynamic_cast<const CQelPath*>(&object);
        return path ? ToUtf8(path->getName(kQelRecordName)) : "link";
    }
    void appended(YkDbDatabase* /*drawing*/, const CQelObj& object) override { m_events.push_back("+" + Name(object)); }
    void erased(YkDbDatabase* /*drawing*/, const CQelObj& object, bool erasing) override
    {
        m_events.push_back((erasing ? "-" : "back ") + Name(object));
    }
    void modified(YkDbDatabase* /*drawing*/, const CQelObj& before, const CQelObj& after) override
    {
        m_events.push_back(Name(before) + ">" + Name(after));
    }

    std::vector<std::string> m_events;
    // Declared last so that it is attached after the list exists and detached before the list is
    // destroyed.
    YkReactorAttachment<CQelObjReactor> m_attachment{&getQelCSys(), this};
};

TEST_F(Links, TemplatesKeepUniqueNamesAndTheirLinks)
{
    const auto trees = qelUpiLpnDsc(u"trees");
    const CQelLDsc& keys = trees->getColDsc();
    TestPark::Link(circles[0], 1);
    // In turn: a name in use that differs only in case, an empty name, and one with a semicolon.
    for (const CStringView name : {u"TREES", u"", u"a;b"})
        EXPECT_FALSE(qelUpiLpnCreate(name, *trees, keys));
    EXPECT_FALSE(qelUpiLpnCreate(u"Keyless", *trees, {}));
    // The data source does not have to be reachable for a template to be created.
    EXPECT_TRUE(qelUpiLpnCreate(u"Offline", CQelPath(u"nowhere", {}, {}, u"t"), keys));

    // The link on circles[0] is still there while erasing and moving the template are refused;
    // renaming works and the link follows.
    EXPECT_FALSE(qelUpiLpnErase(*trees));
    EXPECT_FALSE(qelUpiLpnUpdate(u"Trees", TestPark::Table(u"lamps"), keys));
    EXPECT_FALSE(qelUpiLpnRename(u"Trees", u"offline"));
    EXPECT_TRUE(qelUpiLpnRename(u"Trees", u"Woods"));
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Woods(1)");

    const auto copy = qelUpiLpnClone(*qelUpiLpnDsc(u"Woods"));
    EXPECT_EQ(copy->name(), u"Woods1");
    // The number at the end is counted up, not extended: a clone of Woods1 becomes Woods2, not
    // Woods11.
    EXPECT_EQ(qelUpiLpnClone(*copy)->name(), u"Woods2");
    EXPECT_EQ(getQelCSys().makeRegName(u"a/b", u"Link", kQelLTable), u"a_bLink1");
    // Offline is absent because it has another path.
    EXPECT_THAT(getQelCSys().getLNames(TestPark::Table()), ElementsAre(u"Woods", u"Woods1", u"Woods2"));
}

TEST_F(Links, ReactorsHearEachChangeOnceAlsoFromUndo)
{
    Recorder<CQelQueryReactor> queries;
    Recorder<CQelLinkReactor> links;
    CQelQuery query;
    query.SetQueryName(u"A");
    CQelDwgQueries stored;
    ASSERT_TRUE(stored.AddQuery(query));
    // The refused query must leave neither an event nor a step to undo.
    EXPECT_FALSE(stored.AddQuery(query));
    ASSERT_TRUE(stored.RenameQuery(query, u"B"));
    ASSERT_TRUE(qelUpiEraseQuery(u"b"));
    TestPark::Link(circles[0], 1);
    EXPECT_THAT(queries.Take(), ElementsAre("+A", "A>B", "-B"));
    // Four steps go back: the link, the erasing, the renaming and the adding.
    for (int step = 0; step < 4; ++step)
        Run(u"undo");
    EXPECT_THAT(queries.Take(), ElementsAre("back B", "B>A", "-A"));
    EXPECT_THAT(links.Take(), ElementsAre("+link", "-link"));
}

TEST_F(Links, AreFoundByTypedKeyAndNeverDoubled)
{
    // The text with a leading space is converted to the column's type, so it finds the link with
    // key 1 instead of making another.
    EXPECT_EQ(TestPark::Link(circles[0], 1), TestPark::Link(circles[0], TestPark::Key({u" 1"})));
    TestPark::Link(circles[0], 2);
    TestPark::Link(circles[2], 1);
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Trees(1) Trees(2)");
    EXPECT_THAT(Numbers(TestPark::Key({1.0}).getEntSel()), ElementsAre(1, 3));
    // No object is linked to key 3, so there is nothing to select.
    EXPECT_FALSE(qelUpiLpnDsc(u"Trees")->set(TestPark::Key({3})));

    CQelLLink link = *LinksOfTemplate().getPosLink(1);
    CQelLKey key = *link.getKey();
    CQelDbRow row(key.getCols());
    // Neither text that is no number nor a fraction fits the integer key column.
    EXPECT_FALSE(row.setVal(0, u"abc"));
    EXPECT_FALSE(key.setValues({1.5}));
    ASSERT_TRUE(row.setVal(0, u"1") && CQelCSys::toLKey(row, key));
    link.setKey(key);
    // Changing key 2 to 1 would double the link already on this circle, so the two become one.
    EXPECT_TRUE(link.update());
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Trees(1)");
}

TEST_F(Links, GoAndComeBackWithTheirObjects)
{
    TestPark::Link(circles[0], 1);
    const YkDbObjectId label = TestPark::Label(circles[1], 2);
    Run(u"block 1,2");
    // A block answers for the links of its members: one from each circle.
    EXPECT_EQ(CQelObj::getL().getLinkCountFromEntity(Id(7)), 2);

    Run(u"erase 7");
    EXPECT_EQ(LinksOfTemplate().length(), 0);
    // Circles 3 and 4 remain; the label and its leader went with the block.
    EXPECT_EQ(ObjectCount(), 2U);
    Run(u"undo");
    EXPECT_EQ(TestPark::LinksOf(Id(7)), "Trees(1) Trees(2):TreeLabel");

    Drawing().erase(label);
    EXPECT_EQ(TestPark::LinksOf(circles[1]), "Trees(2)");
    // Erasing the label takes its leader but leaves the link, so the block and two circles remain.
    EXPECT_EQ(ObjectCount(), 3U);
}

TEST_F(Links, ALockedLayerRefusesChanges)
{
    TestPark::Link(circles[0], 1);
    Run(u"layer 0 locked");
    Run(u"layer open");
    Run(u"circle 0 50 1");
    // The new circle lies on the open layer, so its link is accepted although layer 0 is locked.
    TestPark::Link(Id(5), 2);

    CQelLLink link;
    link.init(EQelLinkType::AttachedLabel);
    link.setEname(circles[1]);
    link.setKey(TestPark::Key({1}));
    link.setDaDsc(*qelUpiLabelDsc(u"TreeLabel"));
    // The label is made before the link is. When make is refused, the count of five circles shows
    // that no label or leader stays behind.
    link.setLeaderId(CQelObj::getDwg().makeLabel({}, {}, *link.getLabel(), true));
    EXPECT_FALSE(link.make());
    EXPECT_EQ(ObjectCount(), 5U);

    // Erasing a selection is all or nothing: one link on the locked layer keeps both.
    EXPECT_FALSE(LinksOfTemplate().erase());
    EXPECT_EQ(LinksOfTemplate().length(), 2);
    // This one also reports failure but deletes what it can, so only the link on the locked layer
    // remains.
    EXPECT_FALSE(qelUpiLinksDelete(LinksOfTemplate()));
    EXPECT_THAT(Numbers(LinksOfTemplate().select()), ElementsAre(1));
}

TEST_F(Links, TransactionsNestAndEndInTheirOwnDrawing)
{
    YkApDocument& first = Document();
    {
        QelTransaction outer;
        TestPark::Link(circles[0], 1);
        {
            // Ends without a commit, so the free label is rolled back while the outer link stays.
            const QelTransaction inner;
            TestPark::FreeLabel({0, 0}, 2);
        }
        Run(u"new");
        EXPECT_FALSE(CQelObj::getL().getTable(u"Trees"));
        // The current document has changed by now, yet the commit must reach the drawing in which
        // the transaction began.
        EXPECT_TRUE(outer.Commit());
    }
    EXPECT_FALSE(getQelCSys().commitTrans());
    EXPECT_EQ(first.database()->objects().size(), 4U);

    ASSERT_TRUE(getQelCSys().setWorkingYkDbDwg(first.database()));
    const CQelLLinkSel links = LinksOfTemplate();
    EXPECT_EQ(links.length(), 1);
    Run(u"list");
    // Running a command makes the current document's drawing the working one again.
    EXPECT_EQ(getQelCSys().getWorkingYkDbDwg(), &Drawing());

    ykDocManagerPtr()->closeDocument(first);
    // The selection outlives its drawing and must then give no key.
    EXPECT_FALSE(links.getPosKey(0));
    Run(u"close");
    EXPECT_FALSE(QelTransaction().IsOpen());
    EXPECT_THAT(CQelObj::getL().getFullTabList(), IsEmpty());
}

TEST_F(Links, SelectionsCombineFilterAndSelect)
{
    TestPark::AddLinkTemplate(u"Species", TestPark::Table(), {u"species"});
    for (const int i : {0, 1, 2})
        TestPark::Link(circles[static_cast<size_t>(i)], i + 1);
    TestPark::Link(circles[2], TestPark::Key({u"Oak"}, u"Species"));
    const auto of = [](const YkDbObjectIdArray& objects) { return QelLinks(objects); };

    // Three links: one on circles[0] and two on circles[2], under two templates.
    CQelLLinkSel links = of({circles[0], circles[2]});
    EXPECT_EQ(links.getPaths().size(), 2U);
    links.add(of({circles[1], circles[0]}));
    // The link of circles[0] is already in, so only the one of circles[1] is added: 3 + 1 = 4.
    EXPECT_EQ(links.length(), 4);
    links.subtract(of({circles[0]}));
    links.intersec(of({circles[0], circles[2]}));
    // Subtracting leaves three links and intersecting leaves two, both on circles[2].
    EXPECT_EQ(links.countEnts(), 1);
    EXPECT_EQ(links.filter(*qelUpiLpnDsc(u"Species")), 1);
    EXPECT_EQ(links.getPosName(0), u"Species");

    Run(u"block 3,4");
    links.select().erasePickfirst();
    // Selecting a link inside a block picks the block, since its member cannot be picked alone.
    EXPECT_THAT(Document().pickfirst(), ElementsAre(Id(5)));

    TestPark::Link(Id(5), 5);
    CQelLSContainer nested;
    ASSERT_TRUE(nested.init(YkDbObjectIdArray{circles[2], circles[2], Id(5)}));
    // The circle given twice counts once: its two links and the block's own make three.
    EXPECT_EQ(nested.length(), 3);
    nested.setMode(false);
    EXPECT_EQ(nested.length(), 2);
    EXPECT_TRUE(nested.setDepth(1));
    EXPECT_THAT(Numbers(nested.select()), ElementsAre(5));
    // There are two levels, 0 and 1, so depth 2 is refused.
    EXPECT_FALSE(nested.setDepth(2));
}

TEST_F(Links, ARemovedLinkComesBackWithItsLabel)
{
    TestPark::Label(circles[0], 1);
    // Taken before the removal, as unErase works from what the selection remembers.
    CQelLLinkSel erased = LinksOfTemplate();
    ASSERT_TRUE(erased.getPosLink(0)->remove());
    EXPECT_EQ(ObjectCount(), 4U);
    EXPECT_TRUE(erased.unErase());
    // Nothing is left to bring back the second time.
    EXPECT_FALSE(erased.unErase());
    EXPECT_EQ(TestPark::LinksOf(circles[0]), "Trees(1):TreeLabel");
    // The label is drawn anew, with number 7 after the removed 5 and 6.
    EXPECT_EQ(TestPark::TextOf(Id(7)), "Oak\n18.5");
}

} // namespace
