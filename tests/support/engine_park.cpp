/*
 * Sets up databases for tests and puts link templates, label templates, links and labels on them.
 * The TestPark constructor writes the data link, connects, and only then makes the templates,
 * because the link template is built from the table's own columns. Links and both kinds of label
 * find their row through Key, and the labels share MakeLabel. The server functions work apart from
 * the park: OnEachServer gets a source from ServerDataSource for one server after another and
 * hands it to the caller's function.
 */
#include "support/engine_park.h"

#include "engine/sources/data_sources.h"
#include "host/api/variables.h"
#include "host/drawing/database.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

const std::string kTrees = R"(
    CREATE TABLE trees (id INTEGER PRIMARY KEY, species VARCHAR(30), height REAL, planted DATE);
    INSERT INTO trees VALUES (1, 'Oak', 18.5, '1962-04-01'), (2, 'Lime', 12, '1985-10-20'),
        (3, 'Birch', 9.25, '2001-03-15'), (4, 'Oak', 21, '1950-11-02'), (5, 'Maple', NULL, NULL);
)";

// A null object makes the label free-standing.
YkDbObjectId MakeLabel(YkDbObjectId object, YkGePoint point, std::int64_t tree)
{
    const auto labelTemplate = qelUpiLabelDsc(TestPark::kLabelTemplate);
    const YkDbObjectId label = CQelObj::getDwg().makeLabel({}, point, *labelTemplate, !object.isNull());
    CQelLLink link;
    // A free label is linked to itself: its own text object is both the linked object and the
    // leader. An attached label's link belongs to the object, and only the leader id names the
    // text.
    link.init(object.isNull() ? EQelLinkType::FreeLabel : EQelLinkType::AttachedLabel);
    link.setDbId(object.isNull() ? label : object);
    link.setLeaderId(label);
    link.setKey(TestPark::Key({tree}));
    link.setDaDsc(*labelTemplate);
    EXPECT_TRUE(link.make());
    QelReloadCount count;
    // The reload comes after make, since it works on a label whose link is already stored.
    EXPECT_TRUE(qelUpiLabelReload(YkDbObjectIdArray{label}, count));
    return label;
}

} // namespace

TestPark::TestPark(const std::string& moreSql) : source(kTrees + moreSql)
{
    source.WriteDataLink(getDbWorkSpaceFilesLocation(), kSource);
    EXPECT_TRUE(Session().connect());
    AddLinkTemplate(kLinkTemplate, Table(), {u"id"});
    AddLabelTemplate(kLabelTemplate, Table(), {u"species", u"height"});
}

void TestPark::AddLinkTemplate(CStringView name, const CQelPath& table, const std::vector<CString>& keyColumns)
{
    CQelCTable reference;
    ASSERT_TRUE(reference.init(table));
    const CQelLDsc columns = reference.getColList().value_or(CQelLDsc());
    CQelLDsc keys;
    for (const CString& key : keyColumns) {
        // One pass for each wanted name keeps the keys in the caller's order, not the table's. A
        // name that the table lacks adds nothing, so the sizes compared below then differ: {id,
        // girth} on trees would give 1 key for 2 names.
        std::copy_if(columns.begin(), columns.end(), std::back_inserter(keys),
                     [&](const CQelColDsc& column) { return column.getName() == key; });
    }
    // ASSERT leaves only this function, so a constructor that called it carries on with the
    // failure recorded.
    ASSERT_EQ(keys.size(), keyColumns.size());
    EXPECT_TRUE(qelUpiLpnCreate(name, table, keys));
}

void TestPark::AddLabelTemplate(CStringView name, const CQelPath& table, const std::vector<CString>& columns)
{
    EXPECT_TRUE(qelUpiLabelCreate({table.withName(kQelRecordName, name), columns}));
}

CQelLKey TestPark::Key(const QelKeyValues& values, CStringView linkTemplate)
{
    CQelLKey key(qelUpiLpnDsc(linkTemplate), {});
    EXPECT_TRUE(key.setValues(values));
    return key;
}

QelLinkId TestPark::Link(YkDbObjectId object, const CQelLKey& key)
{
    CQelLLink link;
    link.setDbId(object);
    link.setKey(key);
    // A link that cannot be made is recorded as a failure, and the caller still gets an id back.
    EXPECT_TRUE(link.make());
    return link.getLinkID();
}

YkDbObjectId TestPark::Label(YkDbObjectId object, std::int64_t tree)
{
    // Keeps the text, its link and the reload within one undo group.
    const YkDbUndoGroup step(object.database());
    return MakeLabel(object, CQelLabelProps::getStartPoint(object).value_or(YkGePoint()), tree);
}

YkDbObjectId TestPark::FreeLabel(YkGePoint point, std::int64_t tree)
{
    // There is no object to take the database from, so the group is opened on the working drawing.
    const YkDbUndoGroup step(getQelCSys().getWorkingYkDbDwg());
    return MakeLabel({}, point, tree);
}

std::string TestPark::LinksOf(YkDbObjectId object)
{
    CQelLLinkSel links;
    links.init(object);
    std::vector<CString> texts;
    // Positions count from 0, and the first one without a link ends the loop.
    for (int i = 0; const auto link = links.getPosLink(i); ++i) {
        std::vector<CString> values;
        for (const QorValue& value : link->getKey()->values())
            values.push_back(QorIsNull(value) ? u"NULL" : QorValueText(value));
        // A key of A and null in the template Lamps reads "Lamps(A,NULL)".
        texts.push_back(link->getPath()->name() + u"(" + Join(values, u",") + u")" +
                        (link->getLabel() ? u":" + link->getLabel()->name() : u""));
    }
    return ToUtf8(Join(texts, u" "));
}

std::string TestPark::TextOf(YkDbObjectId label)
{
    const YkDbEntity* entity = ykdbOpenYkDbEntity(label);
    const auto* text = entity ? entity->as<YkDbText>() : nullptr;
    return text ? ToUtf8(text->text) : "(none)";
}

void OnEachServer(const std::string& setUp, CStringView table, const ServerBody& body)
{
    // The statements are captured by reference, which holds because the other overload has
    // finished with the function when it returns.
    OnEachServer([&setUp](const std::string&) { return setUp; }, table, body);
}

void OnEachServer(const std::function<std::string(const std::string& server)>& setUp, CStringView table,
                  const ServerBody& body)
{
    for (const std::string& server : ServerSource::kNames) {
        const auto source = ServerDataSource(server, u"server", setUp(server));
        if (!source) {
            // This failure does not end the test, so the remaining servers still get their turn.
            ADD_FAILURE() << WhyNoServer(server);
            continue;
        }
        const CQelPath path(u"server", {}, source->DefaultSchema(), table);
        body(server, *source, path);
        // The session is closed while the source still exists, as the source is destroyed at the
        // end of this round. An ASSERT in the body returns only from the body, so this step is
        // still reached.
        if (CQelDbSession* pSession = CQelObj::getDb().getSession(path))
            pSession->disconnect();
    }
}

std::unique_ptr<ServerSource> ServerDataSource(const std::string& server, CStringView name, const std::string& setUp)
{
    std::unique_ptr<ServerSource> source = MakeServerSource(server, setUp);
    if (source) {
        source->WriteDataLink(QelDataLinkPath(name)->parent_path(), name);
        // The password is taken from the source's link and remembered under the same name as the
        // data link.
        CQelObj::getDb().rememberLogin(name, source->Link().Password());
    }
    return source;
}
