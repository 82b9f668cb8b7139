#pragma once

#include "dataview/command_ids.h"
#include "host/api/selection.h"
#include "shell/settings.h"
#include "support/engine_park.h"
#include "support/module_data_view.h"

// Eight rooms in the data view, the third without a code, and four circles. The templates ROOM2 (id), ROOM (code) and
// Sign (name, area) exist; ROOM is chosen. Commands take their command-line form.
class LinkingFixture : public DataViewFixture {
protected:
    LinkingFixture()
        : DataViewFixture(R"(
            create table rooms (id integer primary key, code varchar(8), name text, area real, "2nd_floor" integer);
            insert into rooms values (1, 'A1', 'Abc', 40, 0), (2, 'A2', 'abd', 12.5, 1), (3, '  ', 'xab', 8, 0),
                (4, 'B1', 'Hall', 90, 1), (5, 'B2', 'Hall', 30, 0), (6, 'B3', 'Store', 6, 1),
                (7, 'C1', 'Lab', 55, 0), (8, 'C2', 'Office', 20, 1))")
    {
        Run(u"set CMDDIA 0");
        CQelObj::getDb().connectedSession(rooms);
        TestPark::AddLinkTemplate(u"ROOM2", rooms, {u"id"});
        TestPark::AddLinkTemplate(u"ROOM", rooms, {u"code"});
        TestPark::AddLabelTemplate(u"Sign", rooms, {u"name", u"area"});
        Open(rooms);
        Run(u"dvSelectLT", {u"ROOM"});
    }

    void SelectRows(const CString& ranges) { Run(u"dvSelectRows", {u"R", ranges}); }
    static void Link(YkDbObjectId object, const CString& code)
    {
        TestPark::Link(object, TestPark::Key({code}, u"ROOM"));
    }
    static int LinkCount(CStringView linkTemplate = u"ROOM")
    {
        return qelUpiLSelFilterByLinkTemplate(linkTemplate).value().length();
    }
    // USERI5, USERI1 and USERI2.
    static std::vector<int> Results() { return {UserI(5), UserI(1), UserI(2)}; }

    const CQelPath rooms = TablePath(u"rooms");
    const YkDbObjectIdArray circles = AddCircles(4);
};
