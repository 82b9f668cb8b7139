#include "dataview/execution/execution_dialog.h"

#include "platform/base/resources.h"
#include "res/dialogs/execution.h"
#include "res/strings/execution.h"
#include "sqlsupport/cursor.h"

CDlgExe::CDlgExe(CQorExecStm& statement) : CDlgExe(&statement, nullptr) {}

CDlgExe::CDlgExe(CQorCsr& cursor) : CDlgExe(nullptr, &cursor) {}

CDlgExe::CDlgExe(CQorExecStm* pStatement, CQorCsr* pCursor)
    : CYkUiDialog(IDD_EXECUTION), m_pStatement(pStatement), m_pCursor(pCursor)
{
    MapCommand(IDC_EXECUTION_CANCEL, [this] { OnCancelExecution(); });
}

bool CDlgExe::Run()
{
    const QorQuietScope quiet;
    if (DoModal() == kNotCreated)
        Call();
    if (m_worker.joinable()) {
        // The dialog was ended from outside, as when the program quits.
        OnCancelExecution();
        m_worker.join();
    }
    return m_bSucceeded;
}

bool CDlgExe::OnInitDialog()
{
    CYkUiDialog::OnInitDialog();
    m_worker = std::jthread([this] { ExecuteThread(); });
    return true;
}

void CDlgExe::Call()
{
    m_bSucceeded = m_pCursor ? m_pCursor->Open() : m_pStatement->Execute();
    m_bCancelled = (m_pCursor ? m_pCursor->ProviderFailure() : m_pStatement->ProviderFailure()) == DB_E_CANCELED;
}

void CDlgExe::ExecuteThread()
{
    Call();
    Post([this] { OnExecutionDone(); });
}

void CDlgExe::OnExecutionDone()
{
    m_worker.join();
    EndDialog(m_bSucceeded ? IDOK : IDCANCEL);
}

void CDlgExe::OnCancelExecution()
{
    if (m_pCursor ? m_pCursor->Cancel() : m_pStatement->Cancel())
        SetDlgItemText(IDC_EXECUTION_STATUS, LoadString(IDS_EXECUTION_CANCELLING));
}
