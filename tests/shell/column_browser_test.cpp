#include "platform/base/format.h"
#include "res/dialogs/column_values.h"
#include "shell/controls/column_browser.h"
#include "sqlsupport/session.h"
#include "support/data_source.h"
#include "support/ui_driver.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

constexpr int kList = IDC_COLUMN_VALUES;

class ColumnBrowser : public testing::Test {
protected:
    ColumnBrowser() { m_session.Attach(m_source.Connect()); }

    // The result, or nothing when the dialog was cancelled.
    std::optional<CString> Browse(CStringView column, bool multiSelect, const UiDriver::Script& script)
    {
        CJexColumnBrowser browser(&m_session, multiSelect, nullptr);
        browser.m_strTable = u"Order Details";
        browser.m_strColumn = column;
        if (script)
            m_ui.ExpectDialog(IDD_COLUMN_VALUES, script);
        return browser.DoModal() == IDOK ? std::optional(browser.m_strResult) : std::nullopt;
    }

    void Insert(const std::string& rows) { m_source.Run(R"(insert into "Order Details"("Part No") )" + rows); }

    SqliteSource m_source{R"(create table "Order Details"("Part No" text, size integer, photo blob))"};
    CQorSession m_session;
    UiDriver m_ui;
};

TEST_F(ColumnBrowser, ListsEachValueOnceAndHandsOneBackWholeAndRaw)
{
    const CString longValue = u"O'Brien;" + CString(2000, u'x');
    Insert("values ('b'), (null), ('a'), ('b'), ('O''Brien;" + std::string(2000, 'x') + "')");

    EXPECT_EQ(Browse(u"Part No", false,
                     [&](UiWindow& dialog) {
                         EXPECT_THAT(dialog.Items(kList), ElementsAre(longValue.substr(0, 127), u"a", u"b"));
                         dialog.Press(Key::Return);
                     }),
              longValue);
    EXPECT_EQ(Browse(u"Part No", false, [](UiWindow& dialog) { dialog.DoubleClick(kList, u"b"); }), u"b");

    m_source.Run(R"(insert into "Order Details"(photo) values (x'CAFE'))");
    EXPECT_THAT(Browse(u"photo", false, [](UiWindow& dialog) { dialog.Click(IDOK); }),
                testing::Optional(QorValueText(QorBytes{0xCA, 0xFE})));
}

TEST_F(ColumnBrowser, SeveralValuesMakeAListThatCanBeReadBack)
{
    const auto takeAll = [](UiWindow& dialog) {
        dialog.PressCtrl(u'A');
        dialog.Click(IDOK);
    };
    Insert("values ('a'), ('b,c'), ('d'), ('O''Brien'), (''), ('null'), ('z ')");
    EXPECT_EQ(Browse(u"Part No", true, takeAll), u"'','O''Brien',a,'b,c',d,'null','z '");

    m_source.Run(R"(insert into "Order Details"(size)
        with recursive n(i) as (select 1000 union all select i + 1 from n where i < 1400) select i from n)");
    m_ui.ExpectMessage(u"too long");
    const CString list = Browse(u"size", true, takeAll).value();
    EXPECT_EQ(Split(list, u',').back(), u"1205");
}

TEST_F(ColumnBrowser, TypingFindsTheFirstMatchWhateverItsCase)
{
    Insert("values ('Ash'), ('Oak'), ('Oat'), ('PINE'), ('Zelkova'), ('alder'), ('oak'), ('olive'), ('yew'), "
           "('McDonald'), ('Mcabe')");
    m_source.Run(
        R"(insert into "Order Details"(size) values (5), (9), (120), (125), (3000), (-7), (-12), (-19), (-250))");
    struct Case {
        CString column, typed, found;
    };
    for (const Case& each :
         {Case{u"Part No", u"oa", u"Oak"}, Case{u"Part No", u"ol", u"olive"}, Case{u"Part No", u"pi", u"PINE"},
          Case{u"Part No", u"Y", u"yew"}, Case{u"Part No", u"AL", u"alder"}, Case{u"Part No", u"q", u"Ash"},
          Case{u"Part No", u"mcd", u"McDonald"}, Case{u"size", u"12", u"120"}, Case{u"size", u"3", u"3000"},
          Case{u"size", u"x", u"-250"}, Case{u"size", u"-1", u"-19"}, Case{u"size", u"-12", u"-12"},
          Case{u"size", u"-7", u"-7"}}) {
        EXPECT_EQ(Browse(each.column, false,
                         [&](UiWindow& dialog) {
                             dialog.Type(each.typed);
                             dialog.Click(IDOK);
                         }),
                  each.found);
    }
}

TEST_F(ColumnBrowser, ALongColumnEndsAtItsLastValueAndReadsRightInBothDirections)
{
    Insert("with recursive n(i) as (select 0 union all select i + 1 from n where i < 2344) "
           "select printf('v%04d', i) from n");
    EXPECT_EQ(Browse(u"Part No", false,
                     [](UiWindow& dialog) {
                         EXPECT_EQ(dialog.RowCount(kList), 2345);
                         for (const int row : {0, 100, 99, 130, 30, 2300, 130, 100, 60, 20, 0})
                             EXPECT_EQ(dialog.CellText(kList, row, 0), Format(u"v%04d", row));
                         dialog.Type(u"v17");
                         EXPECT_THAT(dialog.SelectedItems(kList), ElementsAre(u"v1700"));
                         dialog.Press(Key::End);
                         dialog.Click(IDOK);
                     }),
              u"v2344");
}

TEST_F(ColumnBrowser, ReadsOnlyTheValuesThatItShowsOrSearches)
{
    Insert("with recursive n(i) as (select 0 union all select i + 1 from n where i < 199999) "
           "select printf('v%06d', i) from n");
    CJexColumnBrowser browser(&m_session, false, nullptr);
    browser.m_strTable = u"Order Details";
    browser.m_strColumn = u"Part No";
    m_ui.ExpectDialog(IDD_COLUMN_VALUES, [&](UiWindow& dialog) {
        EXPECT_EQ(dialog.RowCount(kList), 200000);
        EXPECT_LT(browser.RowsFetched(), 100);
        dialog.Type(u"v1234");
        EXPECT_THAT(dialog.SelectedItems(kList), ElementsAre(u"v123400"));
        dialog.Press(Key::End);
        EXPECT_EQ(dialog.CellText(kList, 199999, 0), u"v199999");
        dialog.Press(Key::Home);
        EXPECT_EQ(dialog.CellText(kList, 0, 0), u"v000000");
        EXPECT_LT(browser.RowsFetched(), 600);
        dialog.Click(IDOK);
    });
    EXPECT_EQ(browser.DoModal(), IDOK);
    EXPECT_EQ(browser.m_strResult, u"v000000");
}

TEST_F(ColumnBrowser, SaysWhyThereIsNothingToShowAndLeavesAnOpenTransactionAlone)
{
    ASSERT_TRUE(QorExecuteImmediate(m_session, uR"(insert into "Order Details"(size) values (1))"));
    const CQorExceptionHandler callersScope;

    m_ui.ExpectMessage(u"no values");
    EXPECT_EQ(Browse(u"Part No", false, nullptr), std::nullopt);
    m_ui.ExpectMessage(u"no such column");
    EXPECT_EQ(Browse(u"size from x; drop table y --", false, nullptr), std::nullopt);
    EXPECT_EQ(Browse(u"size", false, [](UiWindow& dialog) { dialog.Click(IDOK); }), u"1");
    EXPECT_TRUE(m_session.InTransaction());
}

} // namespace
