/*
 * Exercises the record set that feeds the data view, and the two functions that build conditions
 * as text. The fixture's Open takes a statement through Prepare, ParseStatement, Declare and
 * Requery, in that order, and the tests then count, sort, edit or delete through it. Writes stay
 * in the session's transaction until CommitWork, and a record set destroyed earlier takes its own
 * writes back. The last two tests need no database: they compare the generated SQL letter by
 * letter.
 */
#include "dataview/execution/link_condition.h"
#include "dataview/records/db_recordset.h"
#include "dataview/records/query_text.h"
#include "sqlsupport/sql_fixture.h"

using testing::HasSubstr;

class Recordset : public SqlFixture {
protected:
    // A failed ASSERT leaves only this helper, not the test that called it, which then goes on
    // with a record set that may not be open.
    void Open(CStringView sql)
    {
        records.reset();
        records.emplace(session, u"", u"");
        auto pStatement = std::make_unique<CQorExecStm>();
        ASSERT_TRUE(pStatement->Prepare(&session, sql) && records->ParseStatement(sql));
        ASSERT_TRUE(records->Declare(std::move(pStatement), true) && records->Requery());
    }
    // Rows count from 1 and fields from 0. The loop moves the current row until MoveTo refuses, so
    // the caller loses its position.
    CString Column(int field)
    {
        std::vector<CString> texts;
        for (int row = 1; records->MoveTo(row); ++row)
            texts.push_back(records->GetFieldText(field));
        return Join(texts, u",");
    }
    // Stops at the first step that fails. A row whose Update was refused stays in edit.
    bool Change(int row, int field, CStringView text)
    {
        return records->Edit(row) && records->SetFieldText(field, text) && records->Update();
    }

    std::optional<CJexDBRecordset> records;
};

TEST_F(Recordset, CountsTheRowsThatItShows)
{
    // The table holds oak, elm and ash under the ids 1 to 3. An aggregate without grouping gives
    // one row even over no input, as max(id) does here, unless a limit or having removes it. With
    // "group by id" there is one row for each of the three ids, and the three names share one
    // length.
    const std::pair<CString, int> cases[] = {
        {u"select * from tree where id > 1", 2},
        {u"select * from tree where id > 9", 0},
        {u"select count(*) from tree group by id", 3},
        {u"select sum(id) + 1 from tree", 1},
        {u"select distinct length(name) from tree", 1},
        {u"select * from tree limit 2 -- the rest is left out", 2},
        {u"select id from tree union select 7", 4},
        {u"select 1", 1},
        {u"select count(*) from tree", 1},
        {u"select max(id) from tree where id > 9", 1},
        {u"select count(*) from tree limit 0", 0},
        {u"select count(*) from tree having count(*) > 5", 0},
    };
    for (const auto& [sql, count] : cases) {
        Open(sql);
        EXPECT_EQ(records->GetKnownRowCount(), count) << ToUtf8(sql);
        // With the cursor closed the number must come from a count of its own, and agree with the
        // one known while the rows were open.
        records->CloseCursor();
        EXPECT_EQ(records->CountRecords(), count) << ToUtf8(sql);
    }
}

TEST_F(Recordset, SortingKeepsTheRows)
{
    // The sort names columns by position: name first, then id descending. It must get past a
    // trailing comment or semicolon, and it must not change which rows a limit keeps: the first
    // two by id are oak and elm, so ash may not appear.
    const std::tuple<CString, CString, bool> cases[] = {
        {u"select * from tree order by id -- by age", u"ash,elm,oak", true},
        {u"select * from tree order by id limit 2", u"elm,oak", false},
        {u"select id, name from tree where id = 1 union select 5, 'fir';", u"fir,oak", false},
    };
    for (const auto& [sql, names, updatable] : cases) {
        Open(sql);
        records->SetSort(u"2, 1 DESC");
        ASSERT_TRUE(records->Open()) << ToUtf8(records->m_strLastError);
        EXPECT_EQ(Column(1), names);
        EXPECT_EQ(records->IsUpdatable(), updatable);
    }
}

TEST_F(Recordset, WritesOnlyTheFieldsThatWereSet)
{
    source.Run("create table note (n integer, long text, padded text, empty text, picture blob);"
               "insert into note values (1, printf('%.600c', 'x'), ' a ', '', x'00ff')");
    Open(u"select * from note");
    ASSERT_TRUE(Change(1, 0, u" 2 "));
    // Cell text is cut at 256 characters. Had the update written back the shown text of every
    // field, the 600 characters checked below would have shrunk to 256.
    EXPECT_EQ(records->GetFieldText(1), CString(256, u'x'));
    EXPECT_EQ(records->GetFullFieldText(1), CString(600, u'x'));
    EXPECT_EQ(records->GetFieldText(2), u" a ");
    EXPECT_EQ(records->GetFieldText(4), u"<Binary Blob Data>");
    EXPECT_EQ(records->GetFullFieldText(4), std::nullopt);
    EXPECT_TRUE(records->IsFieldWritable(1) && !records->IsFieldWritable(4));

    ASSERT_TRUE(records->CommitWork());
    EXPECT_EQ(source.Run("select n, length(long), padded, empty, hex(picture) from note"), "2|600| a ||00FF");
}

TEST_F(Recordset, EmptyTextIsNullOnlyWhereAllowedAndBadTextIsNotKept)
{
    Open(u"select * from tree");
    records->Edit(3);
    // The third column takes numbers, so "tall" is refused, and the Update after it fails too,
    // leaving the 7 of ash in place.
    EXPECT_FALSE(records->SetFieldText(2, u"tall"));
    EXPECT_FALSE(records->Update());
    // The blank becomes NULL in the number column, while the name becomes an empty text.
    EXPECT_TRUE(Change(1, 1, u"") && Change(1, 2, u" "));
    EXPECT_EQ(RowsOf(session, u"select * from tree where id <> 2"), "1,,NULL;3,ash,7");
}

TEST_F(Recordset, InsertsAndDeletesKeepTheCountAndGoWithTheRecordSet)
{
    Open(u"select * from tree");
    ASSERT_TRUE(records->AddNew() && records->SetFieldText(1, u"yew") && records->Update());
    // The higher position goes first, since deleting row 1 would move the others up. Three rows
    // plus one added less two deleted leaves two, with ids 3 and 4.
    ASSERT_TRUE(records->DeleteRow(2) && records->DeleteRow(1));
    EXPECT_TRUE(records->IsBOF());
    EXPECT_FALSE(records->DeleteRow(-1));
    EXPECT_FALSE(records->IsFatalError());
    EXPECT_EQ(records->GetKnownRowCount(), 2);
    EXPECT_EQ(Column(0), u"3,4");

    records.reset();
    EXPECT_EQ(RowsOf(session, u"select id from tree"), "1;2;3");
}

TEST_F(Recordset, LeavesAnEarlierTransactionAlone)
{
    ASSERT_TRUE(QorExecuteImmediate(session, u"delete from tree"));
    Open(u"select * from tree");
    // The delete was pending before the record set came, so its end must not roll that transaction
    // back.
    records.reset();
    EXPECT_TRUE(session.InTransaction());
}

TEST_F(Recordset, ARefusedWriteIsFatalOnlyWhenNobodyCatchesIt)
{
    Open(u"select * from tree");
    {
        // While a handler exists, errors arrive as exceptions. Id 2 is taken, so the write throws
        // and the row stays in edit; the same Update outside the block has no handler and marks
        // the record set as failed.
        const CQorExceptionHandler handler;
        EXPECT_THROW(Change(1, 0, u"2"), CQorException);
    }
    EXPECT_FALSE(records->IsFatalError());
    EXPECT_FALSE(records->Update());
    EXPECT_TRUE(records->IsFatalError());
    EXPECT_THAT(ToUtf8(records->m_strLastError), HasSubstr("violationQOR Error: 8960\nSQL State: 23000"));
}

TEST_F(Recordset, AFailedCommitSaysWhy)
{
    // A deferred foreign key is checked at the commit, so the delete itself succeeds. CommitWork
    // reports the failure by its result even though a handler is present.
    source.Run("create table nest (tree references tree deferrable initially deferred); insert into nest values (1)");
    Open(u"select * from tree");
    ASSERT_TRUE(records->DeleteRow(1));
    const CQorExceptionHandler handler;
    EXPECT_FALSE(records->CommitWork());
    EXPECT_THAT(ToUtf8(records->m_strLastError), HasSubstr("FOREIGN KEY"));

    session.Provider()->Close();
    EXPECT_FALSE(records->CommitWork());
    EXPECT_EQ(records->m_nLastError, kQorConnectionFailure);
}

TEST(QueryText, AConditionJoinsTheOneThatIsThere)
{
    EXPECT_EQ(AddConditionToStatement(u"select * from t", u"k in (1)"), u"select * from t where k in (1)");
    // Both sides need their brackets because AND binds tighter than OR.
    EXPECT_EQ(AddConditionToStatement(u"select distinct a from t WHERE a or b order by 1 limit 2", u"c or d"),
              u"select distinct a from t where (a or b) AND (c or d) order by 1 limit 2");
    for (const auto* sql : {u"select a from t union select a from u", u"delete from t", u"select 1"})
        EXPECT_EQ(AddConditionToStatement(sql, u"k in (1)"), std::nullopt);
}

TEST(LinkCondition, NamesEachKeyOnce)
{
    using Keys = std::vector<std::vector<QorValue>>;
    // NULL never matches in an IN list and so gets a test of its own, and an empty text counts as
    // NULL. Keys of several columns become one AND group for each key, joined by OR.
    const std::pair<Keys, CString> cases[] = {
        {{{5}, {5}, {9}}, u"k in (5,9)"},
        {{{3}, {QorValue()}, {u"O'Brien"}}, u"k in (3,'O''Brien') or k is null"},
        {{{u""}}, u"k is null"},
        {{{1, u"x"}, {2, QorValue()}}, u"(k=1 and \"Part No\"='x' or k=2 and \"Part No\" is null)"},
        {{}, u""},
    };
    for (const auto& [keys, condition] : cases) {
        std::vector<DBCOLUMNINFO> columns = {{.name = u"k"}, {.name = u"Part No"}};
        // The first key sets the number of columns; without keys the table is empty but still has
        // one column.
        columns.resize(keys.empty() ? 1 : keys.front().size());
        CQorRow row(columns);
        CQorTempTable table(row);
        for (const auto& key : keys) {
            for (int i = 0; i < row.ColNum(); ++i)
                row[i].getData()->storeValue(key.at(i));
            table.Insert(row);
        }
        EXPECT_EQ(ToUtf8(BuildLinkKeyCondition(table)), ToUtf8(condition));
    }
}
