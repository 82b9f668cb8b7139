#pragma once

#include "platform/ui/dialogs/dialog.h"

#include <condition_variable>
#include <functional>
#include <mutex>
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
    // Any other call to the database, which `cancel` stops from the window's thread. Nothing else may use the
    // connection until Run has returned; `work` must not throw. A call that is over at once makes no dialog.
    CDlgExe(std::function<void()> work, std::function<void()> cancel);

    // For a call that has nothing to fall back on when stopped: the window says `statusId`, and Cancel and Escape do
    // nothing.
    void SetUnstoppable(int statusId) { m_nUnstoppableStatus = statusId; }
    // The call's result. It never raises: a failure's diagnostics stay on the statement or cursor.
    bool Run();
    // Whether the call failed because it was cancelled.
    bool WasCancelled() const { return m_bCancelled; }

private:
    CDlgExe(CQorExecStm* pStatement, CQorCsr* pCursor);

    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;
    bool FinishesByItself() const override { return true; }

    void StartWorker();
    // Waits for the worker's end.
    void Join();
    void Call();
    void ExecuteThread();
    void OnExecutionDone();
    void OnCancelExecution();

    CQorExecStm* m_pStatement = nullptr; // at most one of the two is set, or else the work
    CQorCsr* m_pCursor = nullptr;
    std::function<void()> m_work;
    std::function<void()> m_cancel;
    bool m_bSucceeded = false; // the worker's until it is joined, like m_bCancelled
    bool m_bCancelled = false;
    int m_nUnstoppableStatus = 0; // none: the user can stop the call
    std::jthread m_worker;        // for a statement or a cursor; other work goes to a thread that stays
    bool m_bStarted = false;
    // Between the worker and a dialog that may come up after it has started.
    std::mutex m_doneMutex;
    std::condition_variable m_doneChanged;
    bool m_bDone = false;
    bool m_bShowing = false;
};
