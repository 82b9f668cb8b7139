// Runs a table, a query or the rows of a link selection: results go to the data view, other statements
// are executed, committed and counted.
//
//     CJexQueryExecutor executor;
//     if (executor.init(&path, editable, passthru))
//         executor.Execute(eQueryInfoState::Table);
//     else
//         executor.ReportInitFailure();
#pragma once

#include "dataview/query_info.h"

#include <cstdint>
#include <memory>
#include <vector>

class CQelDbSession;
class CQelPath;
class CQorException;
class CQorExecStm;
class CQorSession;
class CWnd;

// Good for one request, on the user-interface thread.
class CJexQueryExecutor {
public:
    enum ErrorState {
        kReady = 0,
        kNothingToRun = 1, // no table, no SQL, or a statement that the link filter cannot be added to
        kNoSession = 2,
        kNoLinks = 3, // the link filter holds no link of the source's link template
    };

    CJexQueryExecutor();
    ~CJexQueryExecutor();
    CJexQueryExecutor(const CJexQueryExecutor&) = delete;
    CJexQueryExecutor& operator=(const CJexQueryExecutor&) = delete;

    // The source is a stored query, an attached table or any path to a table; it is copied. With a link
    // filter it must name a link template, and only the rows linked through that are shown.
    // Shows nothing; on failure m_nErrorState says why.
    // bOption is kept for the caller and changes nothing.
    bool init(const CQelPath* pSource, bool bEditable, bool bSqlPassthru, const CQelLLinkSel* pLinkFilter = nullptr,
              bool bOption = false);
    // Tells the user why init failed.
    void ReportInitFailure() const;

    // Runs the statements in turn, up to the first that fails or is cancelled. Nothing after a failed init.
    void Execute(eQueryInfoState eState);
    bool Succeeded() const { return m_nErrorState == kReady && m_nErrors == 0; }

    void SetParentWindow(CWnd* pWnd) { m_pParentWnd = pWnd; }

    CWnd* m_pParentWnd = nullptr; // of the message boxes
    bool m_fExecInScript = false; // for a command-line form: failures are lines, and the data view is made anew

    ErrorState m_nErrorState = kReady;
    int m_nExecuted = 0;
    int m_nErrors = 0; // statements that failed, or whose rows the data view did not take
    std::int64_t m_nRowsAffected = 0;

private:
    ErrorState SetStatement(const CQelPath& source, const CQelLLinkSel* pLinkFilter);
    ErrorState FilterByLinks(const CQelLLinkSel& filter);
    // Cuts m_strSQL into m_statements at the semicolons that end statements; answers how many there are.
    int SplitStatements();

    // Each of these three answers whether the run is to go on.
    bool ExecuteStatement(eQueryInfoState eState, const CString& sql);
    // Raises its failure.
    bool RunStatement(eQueryInfoState eState, const CString& sql);
    void ConnectIfLost();
    bool ShowRows(eQueryInfoState eState, CQorSession& session, std::unique_ptr<CQorExecStm> pStatement,
                  const CString& sql);
    bool RunWithoutRows(CQorSession& session, CQorExecStm& statement);

    void ReportError(const CQorException& error);
    void ShowSummary() const;

    std::unique_ptr<CQelPath> m_pSource;
    CQelDbSession* m_pSession = nullptr;
    CString m_strSQL; // the whole text, of one or more statements
    std::vector<CString> m_statements;
    bool m_bInitOption = false;
    bool m_bEditable = false;
    bool m_bSqlPassthru = false;
    bool m_bCountRows = false; // a statement without rows has run, so a summary is due
};

// Makes the source current and runs it, a stored query or a whole table, into the data view. Reports its failures.
void ShowInDataView(const CQelPath& source, bool editable);
