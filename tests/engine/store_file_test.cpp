/*
 * Checks that the engine's records in a drawing survive saving and opening, and that a damaged
 * drawing is refused. The constructor fills the drawing with links, labels, a query and an
 * attached table. The tests name objects by number and records by index, so they depend on the
 * order in which it does this.
 */
#include "host/drawing/drawing_file.h"
#include "park_fixture.h"
#include "platform/base/files.h"

#include <nlohmann/json.hpp>

using namespace testing;

namespace {

class StoreFile : public ParkFixture {
protected:
    StoreFile()
    {
        park.Run("CREATE TABLE mixed (a BIGINT, b DECIMAL(20,2), c DATE, d REAL, e TEXT, f TIMESTAMP, g VARBINARY(4))");
        TestPark::AddLinkTemplate(u"Mixed", TestPark::Table(u"mixed"), {u"a", u"b", u"c", u"d", u"e", u"f", u"g"});
        TestPark::Link(circles[0], 1);
        TestPark::Label(circles[1], 2);
        TestPark::FreeLabel({5, 5}, 3);
        TestPark::Link(circles[2], TestPark::Key(key, u"Mixed"));
        CQelQuery query;
        query.InitQelPath(TestPark::Table());
        query.SetQueryName(u"Größte");
        query.SetSQLCommand(u"select * from trees");
        query.SetQuerySettings({3, true, false});
        CQelDwgQueries().AddQuery(query);
        CQelDwgATables().AddATable(CQelATable(TestPark::Table()));
    }

    // One value for each column of mixed, ready before the constructor body uses it.
    // 9007199254740993 is 2^53 + 1 and the decimal has 20 digits, so a double could hold neither
    // exactly. The empty value is a null, and the bytes include a zero.
    const QelKeyValues key{9007199254740993,         u"123456789012345678.91", u"2024-02-29", 0.1, {},
                           u"2024-02-29 10:00:00.5", QorBytes{0, 255}};
};

TEST_F(StoreFile, EverythingSurvivesSavingExactly)
{
    // Taken before the restart, so that the opened drawing can be compared with it as a whole.
    const std::string saved = DrawingFile::serialize(Drawing());
    const CString file = FromPath(folder / "park.kvd");
    Run(u"save " + file);
    Restart();
    Run(u"open " + file);

    EXPECT_FALSE(Drawing().isModified());
    EXPECT_EQ(DrawingFile::serialize(Drawing()), saved);
    EXPECT_THAT(Numbers(TestPark::Key(key, u"Mixed").getEntSel()), ElementsAre(3));
    // The circles are objects 1 to 4, so 6 and 7 came with the labels: 6 belongs to the label for
    // tree 2, and 7 is the free label.
    EXPECT_EQ(TestPark::LinksOf(Id(6)), "Trees(2):TreeLabel");
    EXPECT_EQ(CQelObj::getL().getLinkCountFromEntity(Id(7), EQelLinkType::FreeLabel), 1);
    EXPECT_EQ(CQelDwgQueries().FindQuery(u"größte")->GetQuerySettings(), (QelQuerySettings{3, true, false}));
    EXPECT_TRUE(CQelDwgATables().FindATable(TestPark::Table()));
}

TEST_F(StoreFile, ADrawingWithDamagedRecordsIsRefused)
{
    using nlohmann::json;
    // Each entry is a place in the engine's records and the value put there. 4294967297 is 2^32 +
    // 1 and would pass for object 1 if cut to 32 bits, 2023 had no 29 February, and TREES is Trees
    // in another case.
    const std::pair<std::string, json> damages[] = {
        {"/version", 2},
        {"/links", 5},
        {"/links/0/object", 99},
        {"/links/0/object", 4294967297},
        {"/links/0/template", "Lamps"},
        {"/links/0/key", {1, 2}},
        {"/links/0/key/0", "abc"},
        {"/links/0/key/0", 1.5},
        {"/links/0/leader", 6},
        {"/links/1/label", 4},
        {"/links/1/labelTemplate", "None"},
        {"/links/2/label", 5},
        {"/links/3/object", 5},
        {"/links/3/key/2", {"date", "2023-02-29"}},
        {"/linkTemplates/1/name", "TREES"},
        {"/linkTemplates/0/keys", json::array()},
        {"/linkTemplates/0/keys/0/size", -1},
        {"/labelTemplates/0/height", 0},
        {"/labelTemplates/0/color", 256},
        {"/queries/0/tab", 4},
        {"/attachedTables/0/table", ""},
    };
    const json sound = json::parse(DrawingFile::serialize(Drawing()));
    // The untouched drawing must parse, or the refusals below could have another cause.
    ASSERT_NO_THROW(DrawingFile::parse(sound.dump()));
    for (const auto& [where, value] : damages) {
        json damaged = sound;
        // Each round starts from a sound copy and sets one value, adding the key where the record
        // has none.
        damaged.at("records").at("Qel")[json::json_pointer(where)] = value;
        EXPECT_THROW(DrawingFile::parse(damaged.dump()), DrawingFile::Error) << where;
    }
}

} // namespace
