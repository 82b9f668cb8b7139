#pragma once

#include "engine/records/query.h"
#include "query/criteria/value_formatter.h"
#include "query/tabs/tab_base.h"

// Where the criteria last came from, as the user goes from tab to tab.
struct JexHandOver {
    JexQueryTab origin = JexQueryTab::Quick; // the page last left
    // The user left that page without its criteria and has changed nothing since: going back finds them as they were.
    bool kept = false;
};

CString QueryTabTitle(JexQueryTab tab);

// What the query editor and link select share: the tabs, the table that they work on, and the checking of their SQL.
// It works on a copy of the query, and executes nothing itself.
class CJexDlgBase : public CYkUiTabMainDialog {
public:
    ~CJexDlgBase() override;

    // The rest of the public part is for the tabs.
    bool IsNewQuery() const { return m_bNewQuery; }
    bool IsLinkSelect() const;
    CJexTabBase& Tab(JexQueryTab tab) const { return *m_tabs.at(static_cast<size_t>(tab)); }

    const CString& CurrentTable() const { return m_table.getName(kQelTableName); }
    // The user's tables in the query's catalog and schema; the current one alone when they cannot be listed.
    std::vector<CString> LoadTableNames() const;
    // Describes a table of that catalog and schema. No columns when it cannot be opened.
    void LoadColumns(const CString& table);
    const CQorRow& Columns() const { return m_columns; }
    // Those of them that a criterion can use.
    const std::vector<CString>& ColumnNames() const { return m_columnNames; }
    // Makes them the entries of the list, none selected.
    void FillFieldList(CItemList& list) const { CJexTabBase::FillList(list, m_columnNames); }
    // A formatter for those columns that tells the user of each refused value.
    CJexValueFormatter Formatter();

    // Lets the user pick among a column's values, and answers the new text of the box that now holds `typed`: the
    // value, or for the operator In the longer list.
    std::optional<CString> LookUpValues(const CString& table, const CString& column, CStringView op,
                                        const CString& typed);
    void SetIndicators(JexIndicators indicators);
    // As Enter does where it has nothing else to do: runs the query, or the link select.
    void PressDefaultButton();

    JexHandOver m_handOver;

protected:
    enum class Prepared { Failed, Queries, NoQuery };

    CJexDlgBase(int templateId, CWnd* pParent, const CQelQuery& query, bool newQuery);

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    // The tab control already shows the new tab.
    virtual void OnTabSelChange();

    CJexTabBase& CurrentTab() const { return Tab(m_currentTab); }
    void ActivateTab(JexQueryTab tab);
    // Has the database check each statement, and shows what it objects to. A text without any fails quietly.
    Prepared PrepareSql(const CString& sql);
    // Writes the SQL of the current tab into the query, with the tab and the indicators. Where the tab that showed the
    // stored query still makes the statement that it made of it then, the stored text stays as it was.
    void SaveToQuery(const CString& sql);
    // What the next dialog is to start with.
    void SaveDialogSettings();

    CQelQuery m_query;
    CQelPath m_table; // that the Quick, Range and Builder tabs select from
    CYkUiTab m_tabControl;
    std::vector<std::unique_ptr<CJexTabBase>> m_tabs; // by JexQueryTab; link select has no SQL tab
    JexQueryTab m_currentTab = JexQueryTab::Quick;

private:
    JexQueryTab TabOrQuick(int index) const;
    JexQueryTab FirstTabOfNewQuery();
    JexQueryTab LoadStoredQuery();
    JexQueryTab Opened(JexQueryTab tab, const CString& sql);
    int DefaultButton() const;

    bool m_bNewQuery;
    struct OpenedQuery {
        JexQueryTab tab;
        CString generated; // by the tab, from the criteria that it read back
        CString stored;
    };
    std::optional<OpenedQuery> m_opened;
    bool m_bHasTable = true; // without one, there is only the SQL tab to work on
    CQorRow m_columns;
    std::vector<CString> m_columnNames;
};
