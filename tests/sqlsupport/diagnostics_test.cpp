#include "sqlsupport/statement.h"

#include <gtest/gtest.h>
#include <thread>

TEST(ErrorCodes, EncodeTheirSqlState)
{
    const std::pair<QorErrorCode, const char*> cases[] = {
        {0, "00000"},     {-1, "FFFFF"},    {515, "02003"},   {2560, "0A000"},  {14256, "37176"},
        {40960, "A0000"}, {45091, "B0035"}, {52992, "CF000"}, {52993, "C3841"}, {-2, "FF254"},
    };
    for (const auto& [code, state] : cases)
        EXPECT_EQ(QorSQLSTATE(code), state);

    EXPECT_EQ(QorErrorText(0), u"");
    EXPECT_EQ(QorErrorText(8714), u"undefined");
    for (const QorErrorCode code : {241, 267, 40995, 70000})
        EXPECT_EQ(QorErrorText(code), u"undefined error code");
}

TEST(Diagnostics, CompletesARecordAndAnswersItsItems)
{
    CQorException error;
    EXPECT_FALSE(error.AddDiag());
    for (const int refused : {20, 35, 36})
        EXPECT_FALSE(error.SetStringItem(refused, u"x"));
    EXPECT_TRUE(error.SetStringItem(kQorDiagFirstPrivateItem, u"private"));
    error.SetErr(kQorInvalidArguments);
    ASSERT_TRUE(error.AddDiag());

    EXPECT_EQ(error.Report(), u"\ninvalid function arguments\nCode 40971 SQLSTATE A0011");
    EXPECT_EQ(error.GetStringItem(0, kQorDiagMessageOctetLength), u"52");
    EXPECT_EQ(error.GetStringItem(0, kQorDiagClassOrigin), u"ISO 9075");
    EXPECT_EQ(error.GetStringItem(0, kQorDiagFirstPrivateItem), u"private");
    EXPECT_EQ(error.GetStringItem(0, kQorDiagTableName), std::nullopt);
    EXPECT_EQ(error.Err(1), kQorUnknownError);
}

TEST(Diagnostics, KeepsTheFirstTenNewestFirstAndReportsTheDatabasesWords)
{
    CQorException error;
    error.AddDatabaseRecord(5, "HY000", u"database is locked");
    for (QorErrorCode code = 1; code <= 11; ++code) {
        error.SetErr(code);
        error.AddDiag();
    }
    ASSERT_EQ(error.Count(), 11);
    EXPECT_EQ(error.Err(0), 10);
    EXPECT_EQ(error.Err(9), 1);
    EXPECT_EQ(error.Report(), u"\ndatabase is locked\nCode 5 SQLSTATE HY000");
}

TEST(HandlerScope, ThrowsOnceForEachScopeOfThisThread)
{
    CQorExecStm statement;
    EXPECT_FALSE(statement.Execute());
    EXPECT_EQ(statement.GetDiagErr(0), kQorNotPrepared);
    {
        const CQorExceptionHandler outer;
        std::jthread([&] { EXPECT_FALSE(statement.Execute()); }).join();
        {
            const QorQuietScope quiet;
            EXPECT_FALSE(statement.Execute());
        }
        const CQorExceptionHandler inner;
        EXPECT_THROW(statement.Execute(), CQorException);
        EXPECT_THROW(statement.Execute(), CQorException);
        EXPECT_FALSE(statement.Execute());
    }
    {
        const CQorExceptionHandler unused;
    }
    EXPECT_FALSE(statement.Execute());
}
