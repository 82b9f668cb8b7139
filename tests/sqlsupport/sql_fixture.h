#pragma once

#include "sqlsupport/cursor.h"
#include "support/data_source.h"

#include <gmock/gmock.h>

// A query that never ends.
inline constexpr CStringView kEndlessQuery =
    u"with recursive n(i) as (select 1 union all select i + 1 from n) select max(i) from n";

// The result as the session sees it, uncommitted changes included, in the form "1,oak;2,NULL".
inline std::string RowsOf(CQorSession& session, CStringView sql)
{
    CQorExecStm statement;
    CQorCsr cursor;
    EXPECT_TRUE(statement.Prepare(&session, sql) && cursor.Declare(&statement, {}) && cursor.Open()) << ToUtf8(sql);
    std::vector<CString> rows;
    while (cursor.Fetch()) {
        std::vector<CString> cells;
        for (CQorChar value; std::ssize(cells) < cursor.GetColumnCount();) {
            cursor.GetValue(static_cast<int>(cells.size()), value);
            cells.push_back(value.isNull() ? u"NULL" : value.Text());
        }
        rows.push_back(Join(cells, u","));
    }
    return ToUtf8(Join(rows, u";"));
}

inline constexpr char kTreeTable[] =
    "create table tree (id integer primary key, name varchar(10) not null default 'new', height decimal(10,2));"
    "insert into tree values (1, 'oak', 12.5), (2, 'elm', null), (3, 'ash', 7);";

// A session on a new SQLite file that holds three trees.
class SqlFixture : public testing::Test {
protected:
    SqlFixture() { session.Attach(source.Connect()); }

    SqliteSource source{kTreeTable};
    CQorSession session;
};
