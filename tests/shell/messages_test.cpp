#include "engine/records/path.h"
#include "shell/messages.h"
#include "shell/names.h"
#include "shell/resource_scope.h"
#include "sqlsupport/sql_object.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

TEST(Messages, TheSqlReportListsEachConditionInColumns)
{
    struct : CQorSQLObject {
    } object;
    object.SetDiagErr(kQorSyntaxError);
    object.SetDiagErrMsg(u"near \"100%s\"");
    object.SetDiagSQLSTATE("42000");
    object.SetDiagStringItem(kQorDiagTableName, u"trees");
    object.AddDiag();

    UiDriver ui;
    ui.ExpectMessage(u"Statement 2 failed.\n\nCODE    SQLSTATE MESSAGE\n14080   42000    near \"100%s\"");
    JexShowSqlDiagnostics(nullptr, object, 2);
    ui.ExpectMessage(u"\nTable Name: trees");
    JexShowSqlDiagnostics(nullptr, object);
    EXPECT_EQ(ui.Messages().back().find(u"Statement"), CString::npos);

    // A very long report is cut, but never inside a character.
    const auto show = [&](CStringView message) {
        object.ResetDiag();
        object.SetDiagErr(kQorSyntaxError);
        object.SetDiagErrMsg(message);
        object.AddDiag();
        ui.ExpectMessage();
        JexShowSqlDiagnostics(nullptr, object);
        return ui.Messages().back();
    };
    const std::size_t start = show(u"MARK").find(u"MARK");
    ASSERT_LT(start, 2000U);
    const CString shown = show(CString(2046 - start, u'x') + u"\U0001F333");
    EXPECT_EQ(shown.size(), 2046U);
    EXPECT_EQ(shown.back(), u'x');
    EXPECT_EQ(show(CString(2045 - start, u'x') + u"\U0001F333").substr(2045), u"\U0001F333");
}

TEST(ResourceScope, NestsAndRestoresWhatWasCurrent)
{
    const ResourceLibrary* before = ResourceLibrary::Current();
    {
        const CTemporaryResourceOverride outer;
        ASSERT_NE(dbnResUtil().Handle(), nullptr);
        {
            const CTemporaryResourceOverride inner;
        }
        EXPECT_EQ(ResourceLibrary::Current(), dbnResUtil().Handle());
    }
    EXPECT_EQ(ResourceLibrary::Current(), before);
}

TEST(Names, AQualifiedNameLeavesOutEmptyLevels)
{
    CString qualified;
    CString table;
    EXPECT_TRUE(JexMakeQualifiedName(CQelPath(u"park", u"main", u"", u"trees"), qualified, table));
    EXPECT_EQ(qualified, u"main.trees");
    EXPECT_FALSE(JexMakeQualifiedName(CQelPath(u"park", u"", u"public"), qualified, table));
    EXPECT_EQ(qualified, u"public");
}
