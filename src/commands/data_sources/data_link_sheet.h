#pragma once

#include "platform/provider/data_link.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/dialogs/dialog.h"

// The Data Link Properties sheet: provider, database file or server, login, and a test of the connection.
class CDataLinkSheet : public CYkUiDialog {
public:
    CDataLinkSheet(CWnd* parent, DataLink link);

    // After IDOK: the link with its password. Settings that the sheet does not show stay unless the provider changed.
    const DataLink& GetLink() const { return m_link; }

private:
    // Tells when the user has finished with it.
    class DriverStringEdit : public CEdit {
    public:
        std::function<void()> onLeave;

    private:
        void OnKillFocus() override { onLeave(); }
    };

    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSelChangeProvider();
    void OnBrowse();
    void OnTest();

    bool IsServer() const { return m_cbProvider.GetSelectedText() == kProviderOdbc; }
    void MovePasswordOutOfDriverString();
    // Nothing, after telling the user, while the database is not named or its file is missing.
    std::optional<DataLink> ReadLink();
    bool HasDatabaseFile(const DataLink& link);

    DataLink m_link;
    CComboBox m_cbProvider;
    DriverStringEdit m_editDriverString;
};
