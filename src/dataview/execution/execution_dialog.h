#pragma once

#include "platform/ui/dialogs/dialog.h"

#include <thread>

class CQorCsr;
class CQorExecStm;

// Executes a statement, or opens a cursor, on a worker thread, and lets the user cancel if that takes a
// while. The dialog ends only when the worker has: Escape and the close box ask to cancel, like the button.
class CDlgExe : public CYkUiDialog {
public:
    // Nothing else may use the statement or cursor until Run has returned.
    explicit CDlgExe(CQorExecStm& statement);
    explicit CDlgExe(CQorCsr& cursor);

    // The call's result. It never raises: a failure's diagnostics stay on the statement or cursor.
    bool Run();
    // Whether the call failed because it was cancelled.
    bool WasCancelled() const { return m_bCancelled; }

private:
    CDlgExe(CQorExecStm* pStatement, CQorCsr* pCursor);

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { OnCancelExecution(); }
    bool FinishesByItself() const override { return true; }

    void Call();
    void ExecuteThread();
    void OnExecutionDone();
    void OnCancelExecution();

    CQorExecStm* m_pStatement; // one of the two is null
    CQorCsr* m_pCursor;
    bool m_bSucceeded = false; // the worker's until it is joined, like m_bCancelled
    bool m_bCancelled = false;
    std::jthread m_worker;
};
