#pragma once

#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/dialogs/dialog.h"

// Asks for the name of the data source to configure: a new one, or one of those listed.
class CConfigDSName : public CYkUiDialog {
public:
    explicit CConfigDSName(CWnd* parent);

    // After IDOK: a name that passes QelIsDataSourceName.
    const CString& GetName() const { return m_strName; }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeList();

    CZpUiListBox m_list;
    CYkUiEdit m_editName;
    CString m_strName;
};
