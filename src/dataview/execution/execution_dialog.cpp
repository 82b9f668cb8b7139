#include "dataview/execution/execution_dialog.h"

#include "platform/base/resources.h"
#include "res/dialogs/execution.h"
#include "res/strings/execution.h"
#include "sqlsupport/cursor.h"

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
    MapCommand(IDC_EXECUTION_CANCEL, [this] { OnCancelExecution(); });
}

namespace {

// A read that is over within this needs no dialog.
constexpr auto kQuickCall = std::chrono::milliseconds(30);

} // namespace

bool CDlgExe::Run()
{
    const QorQuietScope quiet;
    if (m_work) {
        StartWorker();
        std::unique_lock lock(m_doneMutex);
        if (m_doneChanged.wait_for(lock, kQuickCall, [this] { return m_bDone; })) {
            lock.unlock();
            m_worker.join();
            return m_bSucceeded;
        }
    }
    const int result = DoModal();
    if (result == kNotCreated && !m_worker.joinable())
        Call();
    if (m_worker.joinable()) {
        // The dialog was ended from outside, as when the program quits.
        if (result != kNotCreated)
            OnCancelExecution();
        m_worker.join();
    }
    return m_bSucceeded;
}

bool CDlgExe::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    if (!m_worker.joinable())
        StartWorker();
    const std::lock_guard lock(m_doneMutex);
    m_bShowing = true;
    if (m_bDone)
        Post([this] { OnExecutionDone(); });
    return true;
}

void CDlgExe::StartWorker()
{
    m_worker = std::jthread([this] { ExecuteThread(); });
}

void CDlgExe::Call()
{
    if (m_work) {
        m_work();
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
    m_doneChanged.notify_all();
}

void CDlgExe::OnExecutionDone()
{
    m_worker.join();
    EndDialog(m_bSucceeded ? IDOK : IDCANCEL);
}

void CDlgExe::OnCancelExecution()
{
    if (m_cancel)
        m_cancel();
    if (m_cancel || (m_pCursor ? m_pCursor->Cancel() : m_pStatement->Cancel()))
        SetDlgItemText(IDC_EXECUTION_STATUS, LoadString(IDS_EXECUTION_CANCELLING));
}
