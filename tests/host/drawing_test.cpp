/*
 * Exercises the drawing model without commands or a window: transactions and undo, blocks, ids,
 * the file format, the reading of typed ids, and picking. A small record store registered by the
 * fixture ties objects together, and shows that an application's records follow their objects
 * through erasing, undo, saving and reading. The numbers that objects get are part of the checks:
 * they count up from 1, also for blocks, and are not given out again after an erase.
 */
#include "host/core/notation.h"
#include "host/drawing/drawing_file.h"
#include "host/drawing/picking.h"
#include "host/drawing/record_store.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

namespace {

// Ties objects to a companion that is erased along with them, as a label is.
class Companions : public YkDbRecordStore {
public:
    explicit Companions(YkDbDatabase& drawing) : m_drawing(drawing) {}

    // Changes the map first and then records how to take that back, so a rollback or undo drops
    // the tie. The object must have no tie yet, as undoing removes the entry and does not restore
    // an earlier one.
    void Tie(YkDbObjectId object, YkDbObjectId companion)
    {
        ties[object] = companion;
        m_drawing.undoController().record([this, object] { ties.erase(object); });
    }

    // Writes pairs of numbers in the order of the map, so that equal ties give equal text. With no
    // ties the result stays null, which reading takes as no records.
    nlohmann::json write() const override
    {
        nlohmann::json pairs;
        for (const auto& [object, companion] : ties)
            pairs.push_back({object.number(), companion.number()});
        return pairs;
    }

    // A number that names no object gives a null id, so a null key afterwards means that the
    // records do not fit the drawing. Entries that are no pairs make the JSON library throw.
    bool read(const nlohmann::json& records) override
    {
        for (const auto& pair : records)
            ties[m_drawing.objectId(pair.at(0))] = m_drawing.objectId(pair.at(1));
        return !ties.contains({});
    }

    void objectToBeErased(YkDbObjectId object) override
    {
        // The tie is taken out before the companion is erased. Two objects tied to each other thus
        // end the recursion: the second call back for the first object finds no tie.
        if (const auto tie = ties.extract(object)) {
            // Recorded before the object itself goes. Undo runs backwards, so the object is there
            // again when its tie is put back.
            m_drawing.undoController().record([this, object, companion = tie.mapped()] {
                EXPECT_TRUE(m_drawing.entity(object)) << "the object comes back before its records";
                ties[object] = companion;
            });
            m_drawing.erase(tie.mapped());
        }
    }

    std::map<YkDbObjectId, YkDbObjectId> ties;

private:
    YkDbDatabase& m_drawing;
};

class DrawingModel : public testing::Test {
protected:
    DrawingModel()
    {
        // The drawing member is built before this body runs, so its store has to be made for a
        // drawing that already exists.
        ykdbRegisterRecordStore("companions", [](YkDbDatabase& owner) { return std::make_unique<Companions>(owner); });
    }
    ~DrawingModel() override { ykdbUnregisterRecordStore("companions"); }

    static Companions& StoreOf(YkDbDatabase& owner)
    {
        return static_cast<Companions&>(*owner.recordStore("companions"));
    }
    YkDbObjectId AddCircle(double x = 0) { return drawing.add({YkDbCircle{{x, 0}, 1}}); }

    YkDbDatabase drawing;
    // Must stay below the drawing, since members are initialised in the order of their
    // declaration.
    YkDbUndoController& history = drawing.undoController();
};

TEST_F(DrawingModel, NestedRollbackTakesBackOnlyItsOwnPartAndLeavesNoStep)
{
    const auto before = AddCircle();
    YkDbObjectId kept;
    {
        YkDbTransaction outer(drawing);
        kept = AddCircle();
        {
            // Never committed, so leaving the scope takes back the companion circle, the tie and
            // the erase of the first object, while the circle of the outer transaction stays. Undo
            // is refused as long as a transaction is open.
            const YkDbTransaction inner(drawing);
            StoreOf(drawing).Tie(kept, AddCircle());
            drawing.erase(before);
            EXPECT_FALSE(history.undo());
        }
        outer.commit();
    }
    EXPECT_THAT(drawing.objects(), ElementsAre(before, kept));
    EXPECT_THAT(StoreOf(drawing).ties, IsEmpty());

    DrawingFile::markSaved(drawing);
    {
        const YkDbTransaction dropped(drawing);
        AddCircle();
        EXPECT_TRUE(drawing.isModified());
    }
    EXPECT_FALSE(drawing.isModified());
    // This undo removes the kept circle, which shows that the dropped transaction left no step of
    // its own.
    EXPECT_TRUE(history.undo());
    EXPECT_THAT(drawing.objects(), ElementsAre(before));
    // Two steps were there when saved, one was undone and a new one added. A mere count of the
    // steps would take the drawing for saved.
    AddCircle();
    EXPECT_TRUE(drawing.isModified()) << "as many changes as when saved, but other ones";
}

TEST_F(DrawingModel, ErasingABlockTakesMembersAndTheirRecordsAlongInOneStep)
{
    const auto member = AddCircle();
    const auto label = AddCircle();
    const auto block = drawing.makeBlock(std::array{member});
    StoreOf(drawing).Tie(member, label);
    // Tied in both directions, so erasing the member erases the label, which in turn asks for the
    // member again.
    StoreOf(drawing).Tie(label, member);

    EXPECT_TRUE(drawing.erase(block));
    EXPECT_THAT(drawing.objects(), IsEmpty());
    EXPECT_FALSE(ykdbOpenYkDbEntity(member));
    EXPECT_THAT(StoreOf(drawing).ties, IsEmpty());

    history.undo();
    // The member is back too, but the list names only objects outside blocks. Being inside one, it
    // cannot be put into another block.
    EXPECT_THAT(drawing.objects(), ElementsAre(label, block));
    EXPECT_EQ(StoreOf(drawing).ties.size(), 2U);
    EXPECT_TRUE(drawing.makeBlock(std::array{member}).isNull());
}

TEST_F(DrawingModel, IdsFindNothingInOtherOrClosedDrawings)
{
    // This circle has the same number as the stranger in the other drawing, so an id compared by
    // number alone would erase it.
    AddCircle();
    auto other = std::make_unique<YkDbDatabase>();
    const auto stranger = other->add({YkDbLine{}});
    EXPECT_FALSE(drawing.erase(stranger));
    other.reset();
    EXPECT_EQ(stranger.database(), nullptr);
    EXPECT_EQ(ykdbOpenYkDbEntity(stranger), nullptr);
}

TEST_F(DrawingModel, FileKeepsEverythingAndNeverReusesNumbers)
{
    // Uses up number 1. The text is then 2, the leader 3, the rectangle 4, the block 5 and the
    // circle erased at the end 6, so the copy must go on with 7 although no object 6 is in the
    // file.
    drawing.erase(AddCircle());
    drawing.setClayer({u"Bäume", true});
    const auto text = drawing.add({.shape = YkDbText{{0.1, -2}, u"a \"b\"\n€", 4}, .color = 3, .visible = false});
    const auto leader = drawing.add({YkDbLeader{{1, 2}, {3, 4}}});
    drawing.makeBlock(std::array{leader, drawing.add({YkDbRectangle{{0, 0}, {5, 5}}})});
    StoreOf(drawing).Tie(text, leader);
    drawing.erase(AddCircle());

    const std::string content = DrawingFile::serialize(drawing);
    const auto copy = DrawingFile::parse(content);
    EXPECT_EQ(DrawingFile::serialize(*copy), content);
    EXPECT_FALSE(copy->isModified());
    const YkDbEntity& read = *copy->entity(copy->objectId(2));
    EXPECT_EQ(read.as<YkDbText>()->text, u"a \"b\"\n€");
    EXPECT_EQ(read.color, 3);
    EXPECT_FALSE(read.visible);
    EXPECT_EQ(copy->entity(copy->objectId(3))->as<YkDbLeader>()->tip, (YkGePoint{1, 2}));
    EXPECT_TRUE(copy->isOnLockedLayer(copy->objectId(3)));
    EXPECT_EQ(StoreOf(*copy).ties.at(copy->objectId(2)).number(), 3U);
    EXPECT_EQ(copy->add({YkDbLine{}}).number(), 7U);

    // With no store to read them, the records must be carried along unread and written back as
    // they were.
    ykdbUnregisterRecordStore("companions");
    EXPECT_EQ(DrawingFile::serialize(*DrawingFile::parse(content)), content) << "records of an absent application";
}

TEST_F(DrawingModel, DamagedFilesAreRefused)
{
    // The two arguments may be evaluated in either order, so which object gets which number is not
    // settled. The cases rely only on the numbers being 1 to 3.
    StoreOf(drawing).Tie(AddCircle(), drawing.makeBlock(std::array{drawing.add({YkDbLine{}})}));
    const std::string sound = DrawingFile::serialize(drawing);
    // Replaces the first match. If the text is not found, replace throws, so a case cannot quietly
    // test the undamaged file after the format changes.
    const auto with = [&](const std::string& from, const std::string& to) {
        return std::string(sound).replace(sound.find(from), from.size(), to);
    };
    const std::pair<std::string, const char*> cases[] = {
        {sound.substr(0, sound.size() / 2), "cut short"},
        {"", "cut short"},
        {"[1]", "not a Korvane drawing"},
        {with("\"version\":1", "\"version\":2"), "newer version"},
        {with("\"lastId\":3", "\"lastId\":2"), "damaged"},
        {with("\"id\":3", "\"id\":1"), "damaged"},
        {with("\"kind\":\"block\"", "\"kind\":\"cloud\""), "damaged"},
        {with("\"members\":[", "\"members\":[3,"), "damaged"},
        {with("\"currentLayer\":\"0\"", "\"currentLayer\":\"1\""), "damaged"},
        {with("\"companions\":[", "\"companions\":[[9,9],"), "records"},
        {with("\"companions\":[", "\"companions\":[\"x\","), "records"},
        {with("\"companions\"",
              "\"deep\":" + std::string(100'000, '[') + std::string(100'000, ']') + ",\"companions\""),
         "damaged"},
    };
    // Only the start of the content is printed on failure, since the deeply nested case is over
    // 200,000 characters long.
    for (const auto& refused : cases) {
        EXPECT_THAT([&] { DrawingFile::parse(refused.first); },
                    ThrowsMessage<DrawingFile::Error>(HasSubstr(refused.second)))
            << refused.first.substr(0, 400);
    }
}

TEST_F(DrawingModel, IdsNameTheObjectsThatExistOutsideBlocks)
{
    AddCircle();
    drawing.erase(AddCircle());
    // The braces are evaluated from left to right: the line is 3, the circle 4, the block 5, and
    // the hidden circle below is 6. Ranges pass over the erased 2 and the members 3 and 4, but a
    // single number reaches into the block. "all" leaves out hidden objects, a range does not.
    drawing.makeBlock(std::array{drawing.add({YkDbLine{}}), AddCircle()});
    drawing.add({.shape = YkDbCircle{{20, 0}, 1}, .visible = false});
    const std::pair<const char16_t*, std::vector<std::uint32_t>> cases[] = {
        {u"1-3", {1}},
        {u"1-100", {1, 5, 6}},
        {u"1-4294967295", {1, 5, 6}},
        {u"3", {3}},
        {u"6,1-6", {6, 1, 5}},
        {u"all", {1, 5}},
        {u" ALL ", {1, 5}},
        {u"5-5", {5}},
        {u"2", {}},
        {u"2-2", {}},
        {u"3-4", {}},
        {u"5-4", {}},
        {u"7-9", {}},
        {u"0", {}},
        {u"1,", {}},
        {u"x", {}},
    };
    // As drawn, and as read again, where the erased object leaves a gap in the numbers.
    const auto reopened = DrawingFile::parse(DrawingFile::serialize(drawing));
    for (const YkDbDatabase* each : {&drawing, reopened.get()}) {
        for (const auto& [text, numbers] : cases) {
            std::vector<std::uint32_t> named;
            // A refused text and one that names nothing both come out as an empty list here.
            for (const YkDbObjectId id : ParseIds(text, *each).value_or(YkDbObjectIdArray()))
                named.push_back(id.number());
            EXPECT_EQ(named, numbers) << ToUtf8(text);
        }
    }
}

TEST_F(DrawingModel, PickingPrefersOutlinesAndWindowsTakeBlocksWhole)
{
    drawing.add({YkDbRectangle{{-50, -50}, {50, 50}}});
    const auto left = AddCircle(0);
    const auto right = AddCircle(10);
    const auto line = drawing.add({YkDbLine{{0, -5}, {0, 5}}});
    drawing.add({.shape = YkDbCircle{{20, 0}, 1}, .visible = false});
    // Inside this block the right circle reaches out of the window used below, so the window that
    // wants objects whole takes only the line, and the crossing one takes the block. The big
    // rectangle surrounds that window without touching it and is in neither list.
    const auto block = drawing.makeBlock(std::array{left, right});

    // The point lies within both the circle and the rectangle, but the line is only 0.05 away. At
    // 0.5 no outline is within 0.1, and the circle that contains the point is taken.
    EXPECT_EQ(PickObject(drawing, {0.05, 0}, 0.1), line);
    EXPECT_EQ(PickObject(drawing, {0.5, 0}, 0.1), left);
    EXPECT_TRUE(PickObject(drawing, {20, 0}, 0.1).isNull());
    EXPECT_THAT(ObjectsInWindow(drawing, {{-6, -6}, {6, 6}}, WindowMode::Inside), ElementsAre(line));
    EXPECT_THAT(ObjectsInWindow(drawing, {{-6, -6}, {6, 6}}, WindowMode::Crossing), ElementsAre(line, block));
}

} // namespace
