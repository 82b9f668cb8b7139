#pragma once

#include "platform/ui/controls/progress_ctrl.h"
#include "platform/ui/dialogs/dialog.h"

#include <chrono>

// A modeless progress bar for a long scan on the user-interface thread. It appears only once the work has lasted
// longer than the delay. Its Cancel button just raises a flag.
//
//     CProgressDlg progress;
//     progress.m_pWndDisable = ykedGetKrvnFrame();
//     progress.Create(ykedGetKrvnFrame());
//     for (...) {
//         if (progress.NeedMessages()) {
//             progress.SetPercentDone(percent);
//             if (progress.DoMessages()) ...
class CProgressDlg : public CYkUiDialog {
public:
    explicit CProgressDlg(CWnd* pParent = nullptr);
    ~CProgressDlg() override;

    // Shows the dialog when it is due; true while it is shown.
    bool NeedMessages();
    void SetPercentDone(int nPercentDone);
    // Lets waiting input and posted work run, unless the scan has been cancelled.
    void PeekAndPump();
    // The same; answers m_bCancel.
    bool DoMessages();

    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    std::chrono::milliseconds m_delay{1000};
    bool m_bCancel = false;        // stays set until the scan clears it
    CWnd* m_pWndDisable = nullptr; // disabled from when the dialog appears until it goes; not owned

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { m_bCancel = true; }
    void OnDestroy() override;

private:
    CProgressCtrl m_wndProgress;
};
