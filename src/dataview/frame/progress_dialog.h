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
//             progress.DoMessages(abort);
class CProgressDlg : public CYkUiDialog {
public:
    explicit CProgressDlg(CWnd* pParent = nullptr);
    ~CProgressDlg() override;

    // Shows the dialog when it is due; true while it is shown.
    bool NeedMessages();
    void SetPercentDone(int nPercentDone);
    // Lets waiting input and posted work run, unless the scan has been cancelled.
    void PeekAndPump();
    // The same; bAbort then holds m_bCancel.
    void DoMessages(bool& bAbort);

    // When the work began.
    std::chrono::steady_clock::time_point m_dwStartTicks = std::chrono::steady_clock::now();
    std::chrono::milliseconds m_dwDelay{1000}; // how long the work may last unseen
    bool m_bCancel = false;                    // stays set until the scan clears it
    CWnd* m_pWndDisable = nullptr;             // disabled from when the dialog appears until it goes; not owned

protected:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override { m_bCancel = true; }
    void OnDestroy() override;

private:
    CProgressCtrl m_wndProgress;
};
