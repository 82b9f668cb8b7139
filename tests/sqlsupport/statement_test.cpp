/*
 * Runs prepared statements against a small SQLite file and checks descriptions, parameters,
 * diagnostics and transaction state. A statement is prepared on a session, given its parameters,
 * executed, and then committed or rolled back through the session. Failures return false and leave
 * codes on the object that was called, unless a CQorExceptionHandler is alive. The source has a
 * connection of its own, so it sees only what the session has committed. The last tests check what
 * happens when the parts are closed or destroyed in an unusual order.
 */
#include "platform/sqldata/interval.h"
#include "sqlsupport/sql_fixture.h"

using testing::HasSubstr;

// Each test gets a new fixture. The statement is destroyed before the session and the source,
// which belong to the base class.
class Statement : public SqlFixture {
protected:
    CQorExecStm statement;
};

TEST_F(Statement, PrepareDescribesAndExecutesNothing)
{
    ASSERT_TRUE(statement.Prepare(&session, u"select name, height from tree"));
    EXPECT_EQ(statement.GetStatementType(), SqlStatementKind::Query);
    ASSERT_EQ(statement.GetColumnCount(), 2);
    EXPECT_EQ(statement.GetColumn(0)->getData()->SQLType(), u"VARCHAR(10)");
    EXPECT_EQ(statement.GetColumn(1)->getData()->Scale(), 2);
    // Columns count from 0, so 2 is the first index past the end and gives null.
    EXPECT_EQ(statement.GetColumn(2), nullptr);

    ASSERT_TRUE(statement.Prepare(&session, u"delete from tree where id > 1"));
    // All three rows are still there, so preparing the delete has not run it.
    EXPECT_EQ(RowsOf(session, u"select count(*) from tree"), "3");
    ASSERT_TRUE(statement.Execute());
    EXPECT_EQ(statement.GetRowsAffected(), 2);
    EXPECT_EQ(statement.GetProperty(kQorPropTransactionState), 1);

    // Executing opened a transaction by itself, so the deletion can still be undone here.
    ASSERT_TRUE(QorRollbackWork(session));
    EXPECT_EQ(session.GetProperty(kQorPropTransactionState), 0);
    EXPECT_EQ(RowsOf(session, u"select count(*) from tree"), "3");
}

TEST_F(Statement, TheSessionTellsWhatItsSourceCanDo)
{
    // A second link to the same file, opened for reading, shows which capabilities depend on the
    // connection: it keeps transactions and scrolling but loses updating and deleting rows.
    DataLink readOnlyLink = source.Link();
    readOnlyLink.Set(kLinkMode, kModeRead);
    std::shared_ptr<IDBSession> pReadOnly;
    ASSERT_EQ(ConnectDataLink(readOnlyLink, {}, pReadOnly), S_OK);
    CQorSession readOnly;
    readOnly.Attach(pReadOnly);

    const auto property = [](const CQorSQLObject& object, QorProperty id) {
        return object.GetProperty(id).value_or(-1);
    };
    const std::int64_t writes = kQorCanTransact | kQorCanScroll | kQorCanUpdateRows | kQorCanDeleteRows;
    EXPECT_EQ(property(session, kQorPropCapabilities) & writes, writes);
    EXPECT_EQ(property(readOnly, kQorPropCapabilities) & writes, kQorCanTransact | kQorCanScroll);
    EXPECT_EQ(property(session, kQorPropTransactionModes) & kQorWriteTransactions, kQorWriteTransactions);
    EXPECT_EQ(property(readOnly, kQorPropTransactionModes) & kQorWriteTransactions, 0);
    for (const CQorSession* pSession : {&session, &readOnly})
        EXPECT_EQ(property(*pSession, kQorPropExecutionMode), kQorExecuteInWorker);

    ASSERT_TRUE(statement.Prepare(&session, u"select * from tree"));
    EXPECT_EQ(property(statement, kQorPropTransactionState), 0);
    // No tree has the id 9. The update changes nothing and yet begins a transaction, and the
    // statement reports the state of its session even though it was not the one executed.
    ASSERT_TRUE(QorExecuteImmediate(session, u"update tree set height = 1 where id = 9"));
    EXPECT_EQ(property(statement, kQorPropTransactionState), 1);
    ASSERT_TRUE(QorCommitWork(session));
    EXPECT_EQ(property(statement, kQorPropTransactionState), 0);
    EXPECT_EQ(statement.GetProperty(static_cast<QorProperty>(5)), std::nullopt);
}

TEST_F(Statement, FailuresCarryTheirCodeOrTheDatabasesMessage)
{
    EXPECT_FALSE(statement.Prepare(nullptr, u"select 1"));
    // There is no session to hold the error, so the statement carries it. In the next case the
    // call is made on the session, and the code is found there.
    EXPECT_EQ(statement.GetDiagErr(0), kQorNoConnection);
    EXPECT_FALSE(QorExecuteImmediate(session, u""));
    EXPECT_EQ(session.GetDiagErr(0), kQorInvalidArguments);
    try {
        const CQorExceptionHandler handler;
        statement.Prepare(&session, u"select * from bush");
        // Reached only if Prepare did not throw. The handler ends with the try block, so the calls
        // after it report by return value again.
        ADD_FAILURE();
    } catch (const CQorException& error) {
        EXPECT_THAT(ToUtf8(error.Report()), HasSubstr("bush"));
    }
    // The failed Prepare has left nothing prepared.
    EXPECT_FALSE(statement.Unprepare());
    EXPECT_EQ(statement.GetDiagErr(0), kQorNotPrepared);
}

TEST_F(Statement, ReadsItsParametersAtEachExecution)
{
    ASSERT_TRUE(statement.Prepare(&session, u"insert into tree (id, name) values (:id, :name)"));
    std::int32_t id = 4;
    CQorChar name;
    // The name matches :id without regard to case. The address of id is bound, not its value,
    // which is why the increment in the loop below reaches the next execution.
    ASSERT_TRUE(statement.BindParamByName(CQorIdent(u"ID"), {&id}));
    // The second parameter has no value yet, so the statement is refused before it can insert
    // anything.
    EXPECT_FALSE(statement.Execute());
    EXPECT_EQ(statement.GetDiagErr(0), kQorParameterMismatch);
    // Parameters count from 0, so with two of them the index 2 is out of range.
    EXPECT_FALSE(statement.SetParam(2, &name));
    EXPECT_FALSE(statement.SetParamByName(CQorIdent(u"other"), &name));
    EXPECT_EQ(statement.GetDiagErr(0), kQorInvalidDescriptorIndex);

    ASSERT_TRUE(statement.SetParam(1, &name));
    // The first text would end the statement early if it were pasted into the SQL. It has to
    // arrive as plain data.
    for (const auto* text : {u"');--", u"yew"}) {
        name.storeValue(text);
        ASSERT_TRUE(statement.Execute());
        ++id;
    }
    EXPECT_EQ(RowsOf(session, u"select id, name from tree where id > 3"), "4,');--;5,yew");
}

TEST_F(Statement, WritesEveryKindOfValueOrRefusesTheStatement)
{
    source.Run("create table kinds (big bigint, money decimal(10,2), real double, name text, bytes blob, day date, "
               "clock time, stamp timestamp, flag boolean, months text)");
    ASSERT_TRUE(statement.Prepare(&session, u"insert into kinds values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    std::vector<std::unique_ptr<CQorData>> values;
    // The number of holders so far is the index of the next parameter, so a holder is set before
    // it is added. Moving the pointer into the vector leaves the holder where it is, and the
    // vector keeps it alive for the later executions.
    const auto add = [&](std::unique_ptr<CQorData> pHolder, CStringView text) {
        ASSERT_TRUE(pHolder->storeValue(text) && statement.SetParam(static_cast<int>(values.size()), pHolder.get()));
        values.push_back(std::move(pHolder));
    };
    // This is 2 to the power of 53, plus 1, which a double cannot represent. A detour through one
    // would change the last digit.
    add(std::make_unique<CQorBigInt>(), u"9007199254740993");
    add(std::make_unique<CQorNumeric>(10, 2), u"12345678.91");
    add(std::make_unique<CQorDouble>(), u"0.1");
    add(std::make_unique<CQorChar>(), u"'; drop table kinds; --");
    add(std::make_unique<CQorBinary>(), u"00FF");
    add(std::make_unique<CQorDate>(), u"2024-02-29");
    add(std::make_unique<CQorTime>(), u"07:05:00");
    add(std::make_unique<CQorTimeStamp>(), u"2024-02-29 07:05:00.250");
    add(std::make_unique<CQorBoolean>(), u"1");
    add(std::make_unique<CQorYM>(), u"-2-6");
    // The source reads through another connection, which sees the row only after the commit.
    ASSERT_TRUE(statement.Execute() && QorCommitWork(session));
    EXPECT_EQ(source.Run("select big, money, real, name, hex(bytes), day, clock, stamp, flag, months from kinds"),
              "9007199254740993|12345678.91|0.1|'; drop table kinds; --|00FF|2024-02-29|07:05:00|"
              "2024-02-29 07:05:00.250|1|-2-6");

    // A host variable is read at each execution, and one that holds no valid value stops it.
    qor_date day{2023, 2, 29};
    std::int16_t indicator = 0;
    // Takes the place of the date holder set above at the same index. 2023 is no leap year, so its
    // 29 February is refused.
    ASSERT_TRUE(statement.BindParam(5, {&day, &indicator}));
    EXPECT_FALSE(statement.Execute());
    EXPECT_EQ(statement.GetDiagErr(0), kQorTypeMismatch);
    // With the indicator at null the date is not looked at, so the same invalid value does no
    // harm.
    indicator = kQorNullIndicator;
    ASSERT_TRUE(statement.Execute());
    day.day = 28;
    indicator = 0;
    ASSERT_TRUE(statement.Execute() && QorCommitWork(session));
    // The table now has three rows, but group_concat leaves out the null, so two dates are listed.
    EXPECT_EQ(source.Run("select group_concat(day, ',') from kinds"), "2024-02-29,2023-02-28");
}

TEST_F(Statement, StaysPreparedWhileACursorIsOpen)
{
    CQorCsr cursor;
    ASSERT_TRUE(statement.Prepare(&session, u"select * from tree") && cursor.Declare(&statement, {}) && cursor.Open());
    // The refusal must leave the open cursor usable, which the Fetch below confirms. The first
    // code is general, the second names the cause.
    EXPECT_FALSE(statement.Prepare(&session, u"select 1"));
    EXPECT_EQ(statement.GetDiagErr(0), kQorInternalError);
    EXPECT_EQ(statement.GetDiagErr(1), kQorCursorStillOpen);
    EXPECT_TRUE(cursor.Fetch());

    ASSERT_TRUE(cursor.Close() && statement.Unprepare());
    // The cursor is still declared on the statement, but there is no longer a prepared query
    // behind it.
    EXPECT_FALSE(cursor.Open());
    EXPECT_EQ(cursor.GetDiagErr(0), kQorCursorConflict);
}

TEST_F(Statement, SessionStatementAndCursorMayGoInAnyOrder)
{
    auto pSession = std::make_unique<CQorSession>();
    auto pStatement = std::make_unique<CQorExecStm>();
    CQorCsr cursor;
    pSession->Attach(source.Connect());
    ASSERT_TRUE(pStatement->Prepare(pSession.get(), u"select * from tree") && cursor.Declare(pStatement.get(), {}) &&
                cursor.Open());

    const CQorExceptionHandler handler;
    // The session goes first, while a cursor is open on it. The cursor must notice that and answer
    // with no value instead of reaching for the destroyed session.
    pSession.reset();
    EXPECT_EQ(cursor.GetProperty(kQorPropTransactionState), std::nullopt);
    pStatement.reset();
    // Losing its statement closes the cursor at the latest.
    EXPECT_FALSE(cursor.IsOpen());
}
