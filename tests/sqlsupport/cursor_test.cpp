#include "sqlsupport/catalog_cursors.h"
#include "sqlsupport/sql_fixture.h"

#include <future>

using testing::HasSubstr;

namespace {

constexpr QorCursorOptions kEditable{.scroll = true, .updatable = true, .insertable = true};

CQorRow Values(std::initializer_list<std::pair<CStringView, QorValue>> values)
{
    CQorRow row;
    for (const auto& [name, value] : values) {
        CQorVariant holder;
        holder.storeValue(value);
        row.Add(CQorColumn(CQorIdent(name), holder));
    }
    return row;
}

} // namespace

class Cursor : public SqlFixture {
protected:
    void Declare(CStringView sql, QorCursorOptions options = kEditable)
    {
        if (cursor.IsOpen())
            cursor.Close();
        ASSERT_TRUE(statement.Prepare(&session, sql) && cursor.Declare(&statement, CQorIdent(u"Test"), options));
    }
    void Open(CStringView sql, QorCursorOptions options = kEditable)
    {
        Declare(sql, options);
        ASSERT_TRUE(cursor.Open());
    }
    // Where a move arrived: a column of its row, or the code that it recorded.
    std::string At(bool moved, int column = 0)
    {
        CQorChar value;
        return moved && cursor.GetValue(column, value) ? ToUtf8(value.Text()) : std::to_string(cursor.GetDiagErr(0));
    }

    CQorExecStm statement;
    CQorCsr cursor;
};

TEST_F(Cursor, ScrollsAndStopsAtTheEndsWithoutRaising)
{
    Open(u"select name from tree order by id");
    const CQorExceptionHandler handler;
    EXPECT_EQ(At(cursor.FetchLast()), "ash");
    EXPECT_EQ(At(cursor.Fetch()), "515");
    EXPECT_EQ(At(cursor.Fetch()), "515");
    EXPECT_EQ(cursor.GetFetchState(), QorFetchState::AfterLast);
    EXPECT_EQ(At(cursor.FetchPrior()), "ash");
    EXPECT_EQ(At(cursor.FetchFirst()), "oak");
    EXPECT_EQ(At(cursor.FetchPrior()), "516");
    EXPECT_EQ(cursor.GetFetchState(), QorFetchState::BeforeFirst);
    EXPECT_EQ(At(cursor.FetchAbsolute(2)), "elm");
    // A move that fails stays on the row, which can still be read.
    for (const auto move :
         {+[](CQorCsr& c) { return c.FetchAbsolute(4); }, +[](CQorCsr& c) { return c.FetchAbsolute(0); },
          +[](CQorCsr& c) { return c.FetchRelative(2); }}) {
        EXPECT_EQ(At(move(cursor)), "515");
        EXPECT_EQ(cursor.GetFetchState(), QorFetchState::OnRow);
        EXPECT_EQ(At(true), "elm");
    }
    EXPECT_EQ(At(cursor.FetchRelative(0)), "elm");
    EXPECT_EQ(At(cursor.FetchRelative(-1)), "oak");

    Open(u"select name from tree where id > 9");
    EXPECT_EQ(At(cursor.FetchLast()), "515");
    EXPECT_EQ(cursor.GetRowCount(), 0);
}

TEST_F(Cursor, ForwardOnlyReadsAcrossBatchesAndRefusesToScroll)
{
    Open(u"with recursive n(i) as (select 1 union all select i + 1 from n where i < 70) select i from n", {});
    for (int i = 1; i <= 70; ++i)
        ASSERT_EQ(At(cursor.Fetch()), std::to_string(i));
    EXPECT_EQ(At(cursor.Fetch()), "515");
    EXPECT_EQ(At(cursor.FetchPrior()), "9219");
    EXPECT_EQ(At(cursor.Open()), "9222");
    cursor.Close();
    EXPECT_EQ(At(cursor.Fetch()), "9218");
}

TEST_F(Cursor, RunsOnlyWithAllItsParametersAndAgainWithNewValues)
{
    Declare(u"select name from tree where id = ?", {});
    EXPECT_EQ(At(cursor.Open()), "1793");
    CQorInt id;
    ASSERT_TRUE(cursor.SetParam(0, &id));
    for (const auto& [key, name] : {std::pair(3, "ash"), std::pair(1, "oak")}) {
        id.storeValue(key);
        EXPECT_EQ(At(cursor.Open() && cursor.Fetch()), name);
        cursor.Close();
    }
}

TEST_F(Cursor, BoundValuesAreCutWithAWarningAndNeverStale)
{
    source.Run("update tree set height = 'tall' where id = 2");
    Declare(u"select * from tree order by id");
    CQorChar name(2);
    double height = 0;
    std::int16_t indicator = 0;
    ASSERT_TRUE(cursor.BindColumn(2, {&height, &indicator}) && cursor.BindColumnValue(1, &name) && cursor.Open());

    ASSERT_TRUE(cursor.Fetch());
    EXPECT_EQ(name.Text(), u"oa");
    EXPECT_EQ(height, 12.5);
    EXPECT_EQ(cursor.GetDiagErr(0), kQorStringTruncated);

    ASSERT_TRUE(cursor.Fetch());
    EXPECT_EQ(indicator, kQorNullIndicator);
    EXPECT_EQ(cursor.GetDiagErr(0), kQorTypeMismatch);
    EXPECT_EQ(At(true), "1803");
}

TEST_F(Cursor, AValueBoundOnDemandIsFilledFromTheCurrentRowWhenAskedAndOnce)
{
    Declare(u"select * from tree order by id");
    CQorChar name(2);
    CQorInt id;
    ASSERT_TRUE(cursor.BindColumnOnDemand(1, &name) && cursor.BindColumnValue(0, &id) && cursor.Open());
    EXPECT_FALSE(cursor.FillBoundColumn(1)); // no row yet

    ASSERT_TRUE(cursor.FetchAbsolute(2));
    EXPECT_EQ(id.Text(), u"2");
    EXPECT_TRUE(name.isNull());
    ASSERT_TRUE(cursor.FillBoundColumn(1));
    EXPECT_EQ(name.Text(), u"el");
    EXPECT_EQ(cursor.GetDiagErr(0), kQorStringTruncated);
    name.storeValue(u"xx");
    EXPECT_TRUE(cursor.FillBoundColumn(1)); // already filled from this row
    EXPECT_EQ(name.Text(), u"xx");

    // Each move, and each write, gives a row to fill from again.
    ASSERT_TRUE(cursor.FetchPrior() && cursor.FillBoundColumn(1));
    EXPECT_EQ(name.Text(), u"oa");
    ASSERT_TRUE(cursor.UpdateRow(Values({{u"name", u"fir"}})) && cursor.FillBoundColumn(1));
    EXPECT_EQ(name.Text(), u"fi");
    EXPECT_FALSE(cursor.FillBoundColumn(0)); // bound for every move
    ASSERT_TRUE(cursor.FetchLast() && cursor.FillBoundColumn(1));
    EXPECT_EQ(name.Text(), u"as");
    EXPECT_FALSE(cursor.Fetch());
    EXPECT_FALSE(cursor.FillBoundColumn(1));
    EXPECT_EQ(name.Text(), u"as");
}

TEST_F(Cursor, OwnChangesShowInPlaceAndLastOnlyWhenCommitted)
{
    Open(u"select * from tree order by id");
    EXPECT_EQ(At(cursor.DeleteRow()), "515");
    ASSERT_TRUE(cursor.Fetch() && cursor.UpdateRow(Values({{u"ID", 9}, {u"height", {}}})));
    EXPECT_EQ(At(true), "9");
    const CQorRow added = Values({{u"id", 4}});
    ASSERT_TRUE(cursor.InsertRow(&added) && cursor.Fetch() && cursor.DeleteRow());
    EXPECT_EQ(cursor.GetFetchState(), QorFetchState::OnDeletedRow);
    EXPECT_EQ(At(cursor.Fetch(), 1), "ash");
    EXPECT_EQ(At(cursor.FetchLast(), 1), "new");

    EXPECT_EQ(source.Run("select id from tree"), "1\n2\n3");
    ASSERT_TRUE(QorCommitWork(session));
    EXPECT_EQ(source.Run("select * from tree"), "3|ash|7\n4|new|NULL\n9|oak|NULL");
    EXPECT_EQ(At(cursor.FetchFirst()), "9");
}

TEST_F(Cursor, ARefusedWriteNamesItsColumnAndChangesNothing)
{
    Open(u"select id, name, height, id * 2 as twice from tree");
    ASSERT_TRUE(cursor.Fetch());
    const std::tuple<CString, QorValue, QorErrorCode> cases[] = {
        {u"width", 1, kQorColumnInaccessible},
        {u"twice", 1, kQorColumnReadOnly},
        {u"height", u"tall", kQorTypeMismatch},
        {u"name", u"more than ten letters", kQorAssignmentError},
    };
    for (const auto& [column, value, code] : cases) {
        EXPECT_FALSE(cursor.UpdateRow(Values({{column, value}})));
        EXPECT_EQ(cursor.GetDiagErr(0), code);
        EXPECT_EQ(cursor.GetDiagStringItem(0, kQorDiagColumnName), column);
    }
    EXPECT_EQ(At(cursor.UpdateRow(Values({{u"id", 2}}))), "8960");
    EXPECT_THAT(ToUtf8(cursor.Diagnostics().Report()), HasSubstr("tree.id"));
    EXPECT_EQ(RowsOf(session, u"select * from tree where id = 1"), "1,oak,12.5");
}

TEST_F(Cursor, AwkwardNamesAndEveryTypeComeBackExactly)
{
    source.Run("create table \"a.b \"\"c\"\"\" (\"größe x\" bigint, d decimal(10,2), r real, t text, day date, "
               "clock time, stamp timestamp, flag boolean, photo blob)");
    Open(u"select * from " + CQorIdent(u"a.b \"c\"").ToString());
    const std::vector<CString> texts = {u"9007199254740993",        u"12345678.91", u"0.1",
                                        CString(3000, u'ü'),        u"2024-02-29",  u"07:05:00",
                                        u"2024-02-29 07:05:00.250", u"1",           u"00FF10"};
    CQorRow row = cursor.Description();
    for (int i = 0; i < row.ColNum(); ++i) {
        CQorData& value = *row[i].getData();
        ASSERT_TRUE(value.Type() == kQorBlob ? value.storeValue(QorBytes{0x00, 0xFF, 0x10})
                                             : value.storeValue(texts.at(i)));
    }
    ASSERT_TRUE(cursor.InsertRow(&row));

    for (const auto& column : row) {
        const CString sql = u"select * from \"a.b \"\"c\"\"\" where " + column.Name().ToString() + u" = " +
                            column.getData()->SQLLiteral();
        EXPECT_EQ(RowsOf(session, sql), ToUtf8(Join(texts, u","))) << ToUtf8(column.Name().Body());
    }
}

TEST_F(Cursor, IsReadOnlyWhereTheQueryOrTheSourceIs)
{
    Open(u"select distinct name from tree");
    EXPECT_TRUE(cursor.IsScrollable() && !cursor.IsUpdatable());
    EXPECT_EQ(At(cursor.Fetch() && cursor.DeleteRow()), "9220");

    DataLink link = source.Link();
    link.Set(kLinkMode, kModeRead);
    std::shared_ptr<IDBSession> pReadOnly;
    ASSERT_EQ(ConnectDataLink(link, {}, pReadOnly), S_OK);
    session.Attach(pReadOnly);
    Open(u"select * from tree");
    EXPECT_EQ(cursor.GetDiagErr(0), kQorTransactionReadOnly);
    EXPECT_EQ(At(cursor.InsertEmptyRow()), "9220");
}

TEST_F(Cursor, IsCancelledFromAnotherThreadAndTheSessionGoesOn)
{
    Declare(kEndlessQuery);
    auto opened = std::async(std::launch::async, [this] { return cursor.Open(); });
    while (opened.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        cursor.Cancel();
    EXPECT_FALSE(opened.get());
    EXPECT_EQ(cursor.ProviderFailure(), DB_E_CANCELED);
    EXPECT_EQ(cursor.GetDiagErr(0), kQorCursorConflict);
    EXPECT_EQ(cursor.GetDiagNumericItem(1, kQorDiagHResult), DB_E_CANCELED);
    EXPECT_FALSE(cursor.IsOpen());
    EXPECT_EQ(RowsOf(session, u"select count(*) from tree"), "3");
}

TEST_F(Cursor, ATableOpensByItsRawName)
{
    CQorCsrRegTable table;
    EXPECT_FALSE(table.Open(&session, u"", u"S", u"tree; drop table tree"));
    EXPECT_EQ(table.GetDiagErr(0), kQorTableInaccessible);
    EXPECT_EQ(table.GetDiagStringItem(0, kQorDiagSchemaName), u"S");
    EXPECT_EQ(table.GetDiagStringItem(0, kQorDiagCatalogName), std::nullopt);

    ASSERT_TRUE(table.Open(&session, u"", u"", u"tree"));
    EXPECT_EQ(table.GetColumn(1)->Default()->Text(), u"new");
    CQorDouble ten;
    ten.storeValue(10);
    const std::pair<QorFilterItem::Kind, CString> cases[] = {
        {QorFilterItem::kLess, u"ash"}, {QorFilterItem::kIsNull, u"elm"}, {QorFilterItem::kNotEqual, u"oakash"}};
    for (const auto& [kind, expected] : cases) {
        const CQorFilterList filter = {{&ten, 2, kind}};
        CQorChar name;
        table.SetFilter(&filter);
        ASSERT_TRUE(table.BindColumnValue(1, &name) && table.Open());
        CString names;
        while (table.Fetch())
            names += name.Text();
        EXPECT_EQ(names, expected);
        ASSERT_TRUE(table.Close());
    }
}

TEST_F(Cursor, TheListOfTablesOpensBothWays)
{
    CQorCsrInfSchema list;
    CQorCsrRegTable named;
    EXPECT_FALSE(named.Open(&session, u"", u"inf_sch", u"columns"));
    ASSERT_TRUE(list.Open(&session) && named.Open(&session, u"", u"inf_sch", u"tables"));
    for (CQorCsrTable* pTables : std::initializer_list<CQorCsrTable*>{&list, &named}) {
        std::vector<CString> names;
        ASSERT_TRUE(pTables->Open());
        for (CQorChar name; pTables->Fetch() && pTables->GetValue(CQorCsrInfSchema::kTableName, name);)
            names.push_back(name.Text());
        EXPECT_THAT(names, testing::Contains(u"tree"));
    }
}
