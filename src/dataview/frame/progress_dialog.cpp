/*
 * Drives a modeless progress dialog from inside a long loop: NeedMessages shows it when the delay
 * has passed, DoMessages pumps waiting messages so that a press of Cancel is noticed, and
 * destroying the window enables the disabled one again.
 */
#include "dataview/frame/progress_dialog.h"

#include "platform/ui/application.h"
#include "res/dialogs/progress.h"

CProgressDlg::CProgressDlg(CWnd* pParent) : CYkUiDialog(IDD_PROGRESS, pParent) {}

CProgressDlg::~CProgressDlg()
{
    // Destroyed here, while virtual calls still reach this class's OnDestroy.
    DestroyWindow();
}

void CProgressDlg::DoDataExchange(CDataExchange& dx)
{
    DDX_Control(dx, IDC_PROGRESS_BAR, m_wndProgress);
}

bool CProgressDlg::OnInitDialog()
{
    const bool focusFirstControl = CYkUiDialog::OnInitDialog();
    m_wndProgress.SetRange(0, 100);
    m_wndProgress.SetPos(0);
    return focusFirstControl;
}

bool CProgressDlg::NeedMessages()
{
    if (!IsWindow())
        return false;
    if (IsWindowVisible())
        return true;
    // With the default delay, exactly 1000 ms is still too early.
    if (std::chrono::steady_clock::now() - m_dwStartTicks <= m_dwDelay)
        return false;
    CenterWindow();
    ShowWindow();
    if (m_pWndDisable != nullptr)
        m_pWndDisable->EnableWindow(false);
    EnableWindow();
    return true;
}

void CProgressDlg::SetPercentDone(int nPercentDone)
{
    m_wndProgress.SetPos(nPercentDone);
}

void CProgressDlg::PeekAndPump()
{
    if (IsWindow() && !m_bCancel)
        AfxGetApp()->PumpMessages();
}

void CProgressDlg::DoMessages(bool& bAbort)
{
    PeekAndPump();
    bAbort = m_bCancel;
}

void CProgressDlg::OnDestroy()
{
    if (m_pWndDisable != nullptr)
        m_pWndDisable->EnableWindow();
    CYkUiDialog::OnDestroy();
}
