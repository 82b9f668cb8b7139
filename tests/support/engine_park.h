// A small connected data source, and short ways to make templates, links and labels on it.
//
//     class Marks : public ModuleFixture {
//     protected:
//         TestPark park;
//     };
//
//     const auto circles = AddCircles(2);
//     park.Link(circles[0], 1);
//     const YkDbObjectId label = park.Label(circles[1], 2);      // "Lime\n12"
#pragma once

#include "engine/engine.h"
#include "support/data_source.h"

// The data source "park", connected, with the table
//
//     trees (id INTEGER PRIMARY KEY, species VARCHAR(30), height REAL, planted DATE)
//         1 Oak 18.5 1962-04-01 | 2 Lime 12 1985-10-20 | 3 Birch 9.25 2001-03-15 | 4 Oak 21 1950-11-02 | 5 Maple NULL
//         NULL
//
// and in the working drawing the link template "Trees" (id) and the label template "TreeLabel" (species, height).
// Whatever cannot be made fails the test.
class TestPark {
public:
    static constexpr CStringView kSource = u"park";
    static constexpr CStringView kLinkTemplate = u"Trees";
    static constexpr CStringView kLabelTemplate = u"TreeLabel";

    // `moreSql` may add tables and rows.
    explicit TestPark(const std::string& moreSql = {});

    static CQelPath Table(CStringView name = u"trees") { return CQelPath(kSource, {}, {}, name); }
    static CQelDbSession& Session() { return *CQelObj::getDb().openSession(Table()); }
    // As another program would; see TestSource::Run.
    std::string Run(const std::string& sql) { return source.Run(sql); }

    static void AddLinkTemplate(CStringView name, const CQelPath& table, const std::vector<CString>& keyColumns);
    static void AddLabelTemplate(CStringView name, const CQelPath& table, const std::vector<CString>& columns);

    static CQelLKey Key(const QelKeyValues& values, CStringView linkTemplate = kLinkTemplate);
    static QelLinkId Link(YkDbObjectId object, std::int64_t tree) { return Link(object, Key({tree})); }
    static QelLinkId Link(YkDbObjectId object, const CQelLKey& key);
    // Both answer the label's text object, which shows the row's values.
    static YkDbObjectId Label(YkDbObjectId object, std::int64_t tree);
    static YkDbObjectId FreeLabel(YkGePoint point, std::int64_t tree);

    // An object's links in order of creation, as "Trees(1) Lamps(A,2)"; a label's template follows as ":TreeLabel".
    static std::string LinksOf(YkDbObjectId object);
    // The words of a text object, as UTF-8; "(none)" for any other id.
    static std::string TextOf(YkDbObjectId label);

    SqliteSource source;
};

// A new database on that server, set up by the statements given, as the data source `name` with its login remembered.
// Null where the server has not been started: skip the test, saying WhyNoServer.
std::unique_ptr<ServerSource> ServerDataSource(const std::string& server, CStringView name,
                                               const std::string& setUp = {});
// Runs `body` on each server in turn, with such a database as the data source "server", whose table of that name it
// is given; the source is disconnected afterwards. A server that has not been started fails the test.
using ServerBody = std::function<void(const std::string& server, ServerSource&, const CQelPath& table)>;
void OnEachServer(const std::function<std::string(const std::string& server)>& setUp, CStringView table,
                  const ServerBody& body);
void OnEachServer(const std::string& setUp, CStringView table, const ServerBody& body);
