#pragma once

#include "platform/provider/connect.h"
#include "sqlsupport/cursor.h"
#include "support/base_files.h"

#include <gmock/gmock.h>

// A query that never ends.
inline constexpr CStringView kEndlessQuery =
    u"with recursive n(i) as (select 1 union all select i + 1 from n) select max(i) from n";

// Executes the statements and commits them.
inline void RunSql(CQorSession& session, std::initializer_list<CStringView> statements)
{
    for (const auto sql : statements)
        ASSERT_TRUE(QorExecuteImmediate(session, sql)) << ToUtf8(session.Diagnostics().Report());
    ASSERT_TRUE(QorCommitWork(session));
}

// The result as "1,oak;2,NULL".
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

// A session on a new SQLite file that holds three trees.
class SqlFixture : public testing::Test {
protected:
    SqlFixture()
    {
        folder.Write("test.db", "");
        Connect(session);
        RunSql(session, {u"create table tree (id integer primary key, name varchar(10) not null default 'new', "
                         u"height decimal(10,2))",
                         u"insert into tree values (1, 'oak', 12.5), (2, 'elm', null), (3, 'ash', 7)"});
    }

    void Connect(CQorSession& target, const CString& moreSettings = {})
    {
        std::shared_ptr<IDBSession> pProvider;
        const auto link = DataLink::Parse(u"Provider=SQLite;Data Source=test.db;" + moreSettings);
        ASSERT_EQ(ConnectDataLink(*link, folder.Path(), pProvider), S_OK);
        target.Attach(pProvider);
    }

    // As another program sees them.
    std::string CommittedRows(CStringView sql)
    {
        CQorSession other;
        Connect(other);
        return RowsOf(other, sql);
    }

    TempFolder folder;
    CQorSession session;
};
