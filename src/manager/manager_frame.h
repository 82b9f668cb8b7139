#pragma once

#include "manager/manager_tree.h"
#include "platform/ui/docking/tool_bar.h"

// The content of the palette: a toolbar above the manager tree. The buttons act on the selected node.
class DbNxsManagerFrame : public CWnd {
public:
    static constexpr int kTreeId = 6402;

    DbNxsManagerFrame();
    ~DbNxsManagerFrame() override;

    CManagerTree& Tree() { return m_tree; }

private:
    bool OnCreate() override;
    void OnSelChanged(HTREEITEM item);
    void OnDataSourceConnected(const CString& name);

    CToolBar m_toolbar;
    CManagerTree m_tree{CManagerTree::Mode::Manager};
};
