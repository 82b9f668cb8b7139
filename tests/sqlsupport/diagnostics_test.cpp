#include "sqlsupport/files/dir_misc.h"
#include "sqlsupport/resource_strings.h"
#include "sqlsupport/statement.h"
#include "support/base_files.h"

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

TEST(Diagnostics, ATranslationReplacesTextsByTheirNumbers)
{
    const TempFolder folder;
    const auto file = folder.Write("qorloc.xmx", "# group number text\n"
                                                 "1000 1 \"Konflikt\"\n"
                                                 "1000 44 \"undefiniert\"\n"
                                                 "1000 279 \"unbekannter Code\"\n"
                                                 "1000 294 \"nicht vorbereitet\"\n"
                                                 "1000 308 \"Anfang der Auswahl\"\n"
                                                 "1000 240 \"Datei gesperrt\"\n"
                                                 "1000 277 \"alter Treiber\"\n"
                                                 "1000 353 \"Wertfunktion\"\n"
                                                 "2000 1 \"Systemfehler \"\n"
                                                 "2000 2 \"Datei fehlt\"\n"
                                                 "2000 66 \"kein Programm\"\n"
                                                 "2000 67 \"Umgebung fehlt\"\n"
                                                 "2000 82 \"Platte kaputt\"\n");
    QorLoadResStrings(file);
    const std::pair<QorErrorCode, CStringView> codes[] = {
        {257, u"Konflikt"},           {8714, u"undefiniert"},
        {8717, u"undefined"},         {1802, u"nicht vorbereitet"},
        {516, u"Anfang der Auswahl"}, {40981, u"Datei gesperrt"},
        {45091, u"alter Treiber"},    {14256, u"Wertfunktion"},
        {241, u"unbekannter Code"},   {0, u""},
    };
    for (const auto& [code, text] : codes)
        EXPECT_EQ(QorErrorText(code), text) << code;
    const std::pair<std::uint32_t, CStringView> systemCodes[] = {
        {2, u"Datei fehlt"},
        {201, u"kein Programm"},
        {203, u"Umgebung fehlt"},
        {1393, u"Platte kaputt"},
        {3, u"the system cannot find the path specified"},
        {200, u"Systemfehler 200"},
    };
    for (const auto& [code, text] : systemCodes)
        EXPECT_EQ(CQorDirMisc::OSErrorText(code), text) << code;

    QorLoadResStrings(folder / "missing");
    EXPECT_EQ(QorErrorText(257), u"cursor operation conflict");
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
