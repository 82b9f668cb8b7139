#pragma once

#include "platform/ui/dialogs/dialog.h"

class CQelDbSession;

// Shows why a data source did not connect. Ends with IDOK only when the user has configured it anew.
class CDsConnFail : public CYkUiDialog {
public:
    // The session, which holds the reasons, may be null.
    CDsConnFail(CWnd* parent, CStringView dataSource, const CQelDbSession* pSession);

private:
    bool OnInitDialog() override;
    void OnOK() override { OnCancel(); }
    void OnConfigure();

    CString m_strDataSource;
    const CQelDbSession* m_pSession;
};
