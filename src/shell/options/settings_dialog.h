#pragma once

#include "platform/ui/controls/button.h"
#include "platform/ui/dialogs/dialog.h"
#include "shell/options/buddy_edit.h"
#include "shell/options/combo_color.h"

// The modal dialog for the options of CQelDbNexusSettings. OK stores them; nothing is stored before that.
class CQelDbNexusSettingsDlg : public CYkUiDialog {
public:
    explicit CQelDbNexusSettingsDlg(CWnd* parent);

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;

    void OnClickAutoPan();
    void OnClickAutoZoom();
    void OnClickShowRecords();
    void OnClickMarkRecords();
    void OnSelectColor();

    void EnableZoomFactor(bool enable);

    CComboColor m_cbColor;
    CButton m_chkMarkRecs;
    CJexBuddyEdit m_editZoomFactor;
    CButton m_chkAutoZoom;
    CButton m_chkAutoPan;
    CButton m_chkAccumulateRecs;
    CButton m_chkAccumulateObjects;
    CButton m_chkSqlPassthru;
    CButton m_chkAutoStoreQuery;
    CJexSpinButtonCtrl m_spinZoomFactor;
};

// Runs the dialog inside a resource scope; true when the user pressed OK.
bool ShowOptionsDialog(CWnd* parent);
