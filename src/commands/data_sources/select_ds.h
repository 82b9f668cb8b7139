#pragma once

#include "engine/records/path.h"
#include "manager/manager_tree.h"
#include "platform/ui/dialogs/dialog.h"

// Lets the user pick a data source, catalog, schema or table from the data-source branch of the manager tree.
class CSelectDS : public CYkUiDialog {
public:
    // What the choice is for. The first three accept any node; the others only a table.
    enum class Mode {
        AttachTable = 4,
        Connect = 6,
        Disconnect = 7,
        DefineLinkTemplate = 8,
        NewQuery = 9,
        EditTable = 10,
        ViewTable = 11,
    };

    CSelectDS(CWnd* pParent, Mode mode);

    // After IDOK: the path of the chosen node. Null when nothing was selected, or the node has no path.
    const CQelPath* GetResult() const { return m_pResult.get(); }

private:
    void DoDataExchange(CDataExchange& dx) override;
    bool OnInitDialog() override;
    void OnOK() override;
    void OnSelChangedTree();
    void StoreCheckState();

    // OK takes only a table where the command needs one or attaches it, and otherwise any node within a data source.
    bool Accepts(const CQelPath* path) const;
    std::shared_ptr<const CQelPath> SelectedPath() const;

    CManagerTree m_tree{CManagerTree::Mode::Chooser};
    Mode m_mode;
    bool m_bKeepConnected = true;
    std::shared_ptr<const CQelPath> m_pResult;
};

// Runs the chooser over the host's frame. Nothing when it is cancelled, or what was chosen is no table.
std::optional<CQelPath> ChooseTable(CSelectDS::Mode mode);
