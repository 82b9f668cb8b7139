/*
 * Checks undo, rollback and the file format by applying random changes to a drawing and comparing
 * its serialized contents. A change runs in its own transaction, is compared with a round trip
 * through the file, and is then committed or dropped. Contents noted before each recorded change
 * are what the undo steps must bring back, newest first. A second test loads a file whose objects
 * are gone while its link records remain.
 */
#include "host/drawing/drawing_file.h"
#include "park_fixture.h"

#include <nlohmann/json.hpp>
#include <random>

namespace {

// Makes changes of every kind at random, of which many are refused.
class History : public ParkFixture {
protected:
    // A second link template and a second label template on the same table give the random picks
    // something to choose between.
    History()
    {
        TestPark::AddLinkTemplate(u"Other", TestPark::Table(), {u"id"});
        TestPark::AddLabelTemplate(u"Height", TestPark::Table(), {u"height"});
    }

    // All that the file would hold, but for the last number given out, which no undo takes back.
    static nlohmann::json Contents(const YkDbDatabase& drawing = Drawing())
    {
        auto file = nlohmann::json::parse(DrawingFile::serialize(drawing));
        file.erase("lastId");
        return file;
    }

    // Draws objects, templates, a key and a name first, then runs one change from the list with
    // them. Both objects can be the same one.
    void ChangeSomething()
    {
        const YkDbObjectId object = AnyObject();
        const YkDbObjectIdArray some{object, AnyObject()};
        const auto linkTemplate = AnyOf(CQelObj::getL().getFullTabList());
        const auto labelTemplate = AnyOf(CQelObj::getL().getFullLabList());
        // Keys run from 1 to 5, as the remainder is 0 to 4.
        const CQelLKey key(linkTemplate, {static_cast<std::int64_t>(1 + m_random() % 5)});
        // With just three names, renames soon collide with a name in use.
        const CString name = u"Name" + ToText(static_cast<int>(m_random() % 3));
        // An object without links gives a blank link, so update and remove also get tried on one
        // that was never made.
        CQelLLink link = QelLinks(some).getPosLink(0).value_or(CQelLLink());
        const auto makeLink = [&] {
            link.init(EQelLinkType::Object);
            link.setDbId(object);
            link.setKey(key);
            link.make();
        };
        const auto label = [&] { qelUpiLabelLinks(some, *labelTemplate); };
        // Filling the list runs nothing. The entries capture locals by reference, so the chosen
        // one must run before this function returns. Repeated entries raise the odds of links and
        // labels, which many of the others need to work on.
        const std::vector<std::function<void()>> changes{
            [&] { AddCircles(1); },
            makeLink,
            makeLink,
            makeLink,
            label,
            label,
            [&] { link.setKey(key), link.update(); },
            [&] {
                // The selection is taken before the removal, so that it still knows the link to
                // bring back after some[1] is erased, which may be the object that carried it.
                CQelLLinkSel removed = QelLinks(some);
                link.remove();
                Drawing().erase(some[1]);
                removed.unErase();
            },
            [&] { Drawing().erase(object); },
            [&] { Drawing().makeBlock(some); },
            [&] {
                // Values in braces are evaluated left to right, which keeps the two draws in a
                // fixed order.
                Drawing().setClayer({m_random() % 2 == 0 ? u"0" : u"other", m_random() % 4 == 0});
            },
            [&] { qelUpiLinksDelete(QelLinks(some)); },
            [&] { qelUpiDetachFrom(some); },
            [&] { qelUpiAttachTo(AnyObject(), some); },
            [&] { qelUpiDeleteLabelsKeepLinks(some); },
            [&] { qelUpiLabelTemplateChange(*labelTemplate, some); },
            [&] { qelUpiLabelHide(some); },
            [&] { qelUpiLabelRestore(some); },
            [&] { qelUpiLpnRename(linkTemplate->name(), name); },
            [&] { qelUpiLabelRename(*labelTemplate, name); },
            [&] { qelUpiLpnClone(*linkTemplate), qelUpiLpnErase(*linkTemplate); },
            [&] { qelUpiLabelClone(*labelTemplate), qelUpiLabelErase(labelTemplate->name()); },
        };
        AnyOf(changes)();
    }

private:
    // The list must not be empty, or the remainder would divide by zero. Cloning a template before
    // erasing it, as above, helps to keep the template lists filled.
    template <class Element>
    Element AnyOf(const std::vector<Element>& elements)
    {
        return elements[m_random() % elements.size()];
    }

    // Tops up a nearly empty drawing first, so there is something to pick. For a block with
    // members, half of the picks go to a member instead, to reach nested objects too.
    YkDbObjectId AnyObject()
    {
        if (ObjectCount() < 3)
            AddCircles(3);
        YkDbObjectId object = AnyOf(Drawing().objects());
        const auto* block = Drawing().entity(object)->as<YkDbBlockReference>();
        return block && !block->members.empty() && m_random() % 2 == 0 ? AnyOf(block->members) : object;
    }

    // The fixed seed makes a failing sequence repeat on the next run.
    std::mt19937 m_random{7};
};

TEST_F(History, EveryChangeCanBeSavedRolledBackAndUndone)
{
    for (int round = 0; round < 20; ++round) {
        std::vector<nlohmann::json> before;
        for (int step = 0; step < 60; ++step) {
            const auto contents = Contents();
            const auto revision = Drawing().undoController().revision();
            {
                QelTransaction transaction;
                ChangeSomething();
                ASSERT_EQ(Contents(*DrawingFile::parse(DrawingFile::serialize(Drawing()))), Contents());
                // Steps 0, 10, 20 and so on are left uncommitted, six in a round of 60.
                if (step % 10 != 0)
                    transaction.Commit();
            }
            // A new revision means there is a step to undo, so the earlier contents are kept.
            // Otherwise the change was refused or rolled back and must have left no trace.
            if (Drawing().undoController().revision() != revision)
                before.push_back(contents);
            else
                ASSERT_EQ(Contents(), contents);
        }
        // Undoing newest first leads back to the contents the round began with.
        for (; !before.empty(); before.pop_back()) {
            ASSERT_TRUE(Drawing().undoController().undo());
            ASSERT_EQ(Contents(), before.back());
        }
    }
}

TEST_F(History, ObjectsErasedWithoutTheEngineTakeTheirLinksAndLabelsAlong)
{
    TestPark::Link(circles[0], 1);
    const YkDbObjectId doubled = TestPark::Label(circles[1], 2);
    TestPark::Link(circles[1], 2);
    const YkDbObjectId label = TestPark::Label(circles[2], 3);
    TestPark::Label(circles[3], 4);
    // A label's leader is created right after it, so the last object is the leader of the label on
    // circles[3].
    const YkDbObjectId leader = Drawing().objects().back();

    const auto records = Contents().at("records");
    for (const YkDbObjectId object : {circles[0], doubled, label, leader})
        Drawing().erase(object);
    auto file = nlohmann::json::parse(DrawingFile::serialize(Drawing()));
    // Puts the records from before the erasing into a file without the erased objects. Loading it
    // must drop the same records that erasing in the open drawing did.
    file["records"] = records;
    EXPECT_EQ(Contents(*DrawingFile::parse(file.dump())).at("records"), Contents().at("records"));
}

} // namespace
