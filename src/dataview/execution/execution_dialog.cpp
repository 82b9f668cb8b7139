/*
 * Runs one database call off the user-interface thread while Run waits for it, behind a modal
 * dialog if it lasts. Statements and cursors get a thread of their own, started when the dialog
 * comes up; other work goes to one shared thread first, and gets a dialog when it is not over
 * within 30 ms. The worker and the window meet under m_doneMutex: whichever comes second, the end
 * of the call or the showing of the dialog, posts OnExecutionDone, which joins and closes the
 * window. The results are read after Join.
 */
#include "dataview/execution/execution_dialog.h"

#include "platform/base/resources.h"
#include "res/dialogs/execution.h"
#include "res/strings/execution.h"
#include "sqlsupport/cursor.h"

#include <utility>

CDlgExe::CDlgExe(CQorExecStm& statement) : CDlgExe(&statement, nullptr) {}

CDlgExe::CDlgExe(CQorCsr& cursor) : CDlgExe(nullptr, &cursor) {}

CDlgExe::CDlgExe(std::function<void()> work, std::function<void()> cancel) : CDlgExe(nullptr, nullptr)
{
    m_work = std::move(work);
    m_cancel = std::move(cancel);
}

CDlgExe::CDlgExe(CQorExecStm* pStatement, CQorCsr* pCursor)
    : CYkUiDialog(IDD_EXECUTION), m_pStatement(pStatement), m_pCursor(pCursor)
{
    MapCommand(IDC_EXECUTION_CANCEL, [this] { OnCancel(); });
}

namespace {

// A read that is over within this needs no dialog.
constexpr auto kQuickCall = std::chrono::milliseconds(30);

// One thread for the reads, which come one at a time and often, so that each costs no thread of its own.
class Worker {
public:
    Worker() : m_thread([this](std::stop_token stop) { Loop(stop); }) {}
    ~Worker()
    {
        m_thread.request_stop();
        m_wake.notify_all();
    }

    // The job before must have ended.
    void Start(std::function<void()> job)
    {
        const std::lock_guard lock(m_mutex);
        m_job = std::move(job);
        m_wake.notify_all();
    }

private:
    void Loop(const std::stop_token& stop)
    {
        std::unique_lock lock(m_mutex);
        // The condition is tested before sleeping, so a job set while the lock was released is not
        // missed. On a stop request a job that is already set still runs, and then the loop ends.
        while (m_wake.wait(lock, stop, [this] { return m_job != nullptr; })) {
            const std::function<void()> job = std::exchange(m_job, nullptr);
            lock.unlock();
            job();
            lock.lock();
        }
    }

    std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::function<void()> m_job;
    // Declared last: it starts when the other members are ready, and is joined before they are
    // destroyed.
    std::jthread m_thread;
};

Worker& ReadWorker()
{
    static Worker worker;
    return worker;
}

} // namespace

bool CDlgExe::Run()
{
    const QorQuietScope quiet;
    if (m_work) {
        StartWorker();
        std::unique_lock lock(m_doneMutex);
        if (m_doneChanged.wait_for(lock, kQuickCall, [this] { return m_bDone; })) {
            lock.unlock();
            Join();
            return m_bSucceeded;
        }
    }
    const int result = DoModal();
    // There is neither a dialog nor a worker, so the call runs here and blocks the caller until it
    // returns.
    if (result == kNotCreated && !m_bStarted)
        Call();
    // After a normal end OnExecutionDone has joined already and cleared the flag.
    if (m_bStarted) {
        // The dialog was ended from outside, as when the program quits.
        if (result != kNotCreated)
            OnCancelExecution();
        Join();
    }
    return m_bSucceeded;
}

bool CDlgExe::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    if (m_nUnstoppableStatus != 0) {
        SetDlgItemText(IDC_EXECUTION_STATUS, LoadString(m_nUnstoppableStatus));
        GetDlgItem(IDC_EXECUTION_CANCEL)->EnableWindow(false);
    }
    if (!m_bStarted)
        StartWorker();
    const std::lock_guard lock(m_doneMutex);
    m_bShowing = true;
    if (m_bDone)
        Post([this] { OnExecutionDone(); });
    return true;
}

void CDlgExe::StartWorker()
{
    m_bStarted = true;
    if (m_work)
        ReadWorker().Start([this] { ExecuteThread(); });
    else
        m_worker = std::jthread([this] { ExecuteThread(); });
}

void CDlgExe::Join()
{
    if (m_worker.joinable()) {
        m_worker.join();
    } else {
        // The shared thread goes on to other jobs and cannot be joined, so the flag stands for the
        // end of this one.
        std::unique_lock lock(m_doneMutex);
        m_doneChanged.wait(lock, [this] { return m_bDone; });
    }
    m_bStarted = false;
}

void CDlgExe::Call()
{
    if (m_work) {
        m_work();
        // Work keeps its own outcome, so having returned counts as success, and WasCancelled stays
        // false.
        m_bSucceeded = true;
        return;
    }
    m_bSucceeded = m_pCursor ? m_pCursor->Open() : m_pStatement->Execute();
    m_bCancelled = (m_pCursor ? m_pCursor->ProviderFailure() : m_pStatement->ProviderFailure()) == DB_E_CANCELED;
}

void CDlgExe::ExecuteThread()
{
    Call();
    const std::lock_guard lock(m_doneMutex);
    m_bDone = true;
    if (m_bShowing)
        Post([this] { OnExecutionDone(); });
    // Notified under the lock: the waiter cannot go on, and perhaps destroy this object, until the
    // notifying is over.
    m_doneChanged.notify_all();
}

void CDlgExe::OnExecutionDone()
{
    Join();
    EndDialog(m_bSucceeded ? IDOK : IDCANCEL);
}

void CDlgExe::OnCancel()
{
    if (m_nUnstoppableStatus == 0)
        OnCancelExecution();
}

void CDlgExe::OnCancelExecution()
{
    if (m_cancel)
        m_cancel();
    if (m_cancel || (m_pCursor ? m_pCursor->Cancel() : m_pStatement->Cancel()))
        SetDlgItemText(IDC_EXECUTION_STATUS, LoadString(IDS_EXECUTION_CANCELLING));
}
