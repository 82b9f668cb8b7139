#pragma once

#include "platform/ui/controls/edit.h"
#include "platform/ui/dialogs/dialog.h"

// Asks for another name for an imported query or template whose own is taken. Cancel skips the object. The dialog
// accepts only valid names, but does not know which are free.
class CYkDlgImportAlert : public CYkUiDialog {
public:
    enum class Kind { Query = 0, LinkTemplate = 1, LabelTemplate = 2 };

    CYkDlgImportAlert(Kind kind, CStringView name);

    // After IDOK: the entered name, without white space around it.
    CString GetName() const { return Trim(m_strName); }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnNameUpdate();

    Kind m_kind;
    CString m_strName;
    CEdit m_editName;
};
