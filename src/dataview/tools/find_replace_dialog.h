#pragma once

#include "platform/grid/grid_search.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/dialogs/dialog.h"

// The modeless dialog that asks what to find, and what to replace it with. It searches nothing itself.
class CFindReplaceDialog : public CDialog {
public:
    enum class Action { FindNext, Replace, ReplaceAll };

    CFindReplaceDialog();

    // Shows the dialog. Without a replace text it only finds.
    void Open(CWnd* owner, CStringView findText, const std::optional<CString>& replaceText);
    FindRequest GetRequest();
    CString GetReplaceString();

    // One of the three buttons was pressed.
    std::function<void(Action)> onAction;

private:
    void DoDataExchange(CDataExchange& dx) override;
    void OnOK() override { onAction(Action::FindNext); }
    void EnableButtons();

    CEdit m_editFind;
};
