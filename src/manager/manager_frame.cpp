/*
 * Joins a toolbar and the manager tree in one window. A toolbar command goes to the tree, which
 * runs it on the node of the selected item, and that node also decides whether the button is
 * enabled. The engine learns of the window at the end of its creation and is told to let go of it
 * on destruction. A message carrying a data source name makes that source's node list its contents
 * again.
 */
#include "manager/manager_frame.h"

#include "engine/upi.h"
#include "host/api/documents.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/drawing_section.h"
#include "manager/nodes/manager_section.h"
#include "res/toolbars/manager.h"

DbNxsManagerFrame::DbNxsManagerFrame()
{
    for (const int command : {ID_TOOL_VIEW_TABLE, ID_TOOL_EDIT_TABLE, ID_TOOL_EXECUTE_QUERY, ID_TOOL_QUERY,
                              ID_TOOL_LINK_TEMPLATE, ID_TOOL_LABEL_TEMPLATE}) {
        MapCommand(command, [this, command] { m_tree.RunCommand(command); });
        MapUpdateCommand(command, [this](CCmdUI& state) {
            const auto node = m_tree.CurrentNode();
            state.Enable(node && node->IsButtonEnabled(state.m_nID));
        });
    }
    MapMessage(kQelRefreshDataSourceMessage, [this](const std::any& argument) {
        // An argument of any type but CString is ignored.
        if (const auto* name = std::any_cast<CString>(&argument))
            OnDataSourceConnected(*name);
    });
    m_tree.onSelChanged = [this](HTREEITEM item) { OnSelChanged(item); };
}

DbNxsManagerFrame::~DbNxsManagerFrame()
{
    qelUpiSetDbNxsHwnd(nullptr);
}

bool DbNxsManagerFrame::OnCreate()
{
    m_toolbar.Create(*this, IDR_MANAGER_TOOLBAR); // the palette works without it
    if (!m_tree.Create(*this, kTreeId))
        return false;
    m_tree.Init(this);
    // Searched only after Init, which inserts the root.
    if (const YkApDocument* document = ykDocManagerPtr()->curDocument()) {
        if (const CDrawingSection* node = m_tree.Root().FindDrawingByDatabase(document->database()))
            m_tree.SelectWithoutSwitching(*node);
    }
    qelUpiSetDbNxsHwnd(this);
    return true;
}

void DbNxsManagerFrame::OnSelChanged(HTREEITEM item)
{
    if (const auto node = m_tree.NodeOf(item))
        node->UpdateToolbarState();
    m_tree.SetFocus();
}

void DbNxsManagerFrame::OnDataSourceConnected(const CString& name)
{
    if (CEnvSection* node = m_tree.Root().FindDataSourceNode(CQelPath(name)))
        node->Populate(false);
}
