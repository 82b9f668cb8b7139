#pragma once

#include "engine/records/record_lists.h"
#include "query/dialogs/dlg_base.h"

// The query editor: builds a query on one of four tabs, checks it, executes it into the data view and stores it in the
// drawing. It ends with IDOK once a statement that yields rows has run.
class CJexDlgQuery : public CJexDlgBase {
public:
    // The query set must outlive the dialog.
    CJexDlgQuery(CWnd* pParent, const CQelQuery& query, CQelDwgQueries& queries, bool newQuery);

private:
    bool OnInitDialog() override;
    void OnTabSelChange() override;
    void OnExecute();
    void OnCheckSql();
    void OnStore();
    void OnOptions();

    void ShowControlsOfTab();
    void UpdateQuery(const CString& sql);
    void UpdateTableFromSql();
    void SetTableFromStatement(const CString& statement);
    void Store();

    CQelDwgQueries& m_queries;
};

// "Table: park.trees", or the data source's place for a query without a table.
CString QueryTableLabel(const CQelQuery& query);
