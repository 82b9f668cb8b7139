/*
 * Shows one table of a data source in the tree: its icon, its toolbar buttons, its context menu
 * and the commands behind them. Toolbar and menu commands meet in OnCommand, which opens the
 * table, starts a query or template on it, changes the connection, or passes the command on to
 * AttachToDrawing. The submenu of drawings and AttachToDrawing are tied by position alone: both
 * ask the tree for the drawing file names and rely on the same order.
 */
#include "manager/nodes/table_item.h"

#include "host/api/command_line.h"
#include "host/api/documents.h"
#include "host/api/variables.h"
#include "links/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/drawing_section.h"
#include "manager/nodes/manager_section.h"
#include "platform/base/resources.h"
#include "platform/ui/menu.h"
#include "query/entries.h"
#include "res/menus/manager.h"
#include "res/strings/manager.h"
#include "res/toolbars/manager.h"

NodeImage CTabItem::GetImageIndex() const
{
    return (GetPath()->GetStatus() & kQelStatusAttached) != 0 ? NodeImage::TableAttached : NodeImage::Table;
}

// Opens the table for editing unless openReadOnlyDbTables() answers true. In a tree that is not
// the manager's, nothing happens.
void CTabItem::Populate(bool /*connect*/)
{
    if (Tree().IsManager())
        OpenTable(!openReadOnlyDbTables());
}

bool CTabItem::IsButtonEnabled(int command) const
{
    switch (command) {
    case ID_TOOL_VIEW_TABLE:
        return IsConnected();
    case ID_TOOL_EDIT_TABLE:
        return AllowsUpdates();
    default:
        // These three are enabled even without a connection.
        return command == ID_TOOL_QUERY || command == ID_TOOL_LINK_TEMPLATE || command == ID_TOOL_LABEL_TEMPLATE;
    }
}

void CTabItem::OnCommand(int command)
{
    switch (command) {
    case ID_TOOL_VIEW_TABLE:
    case ID_TABLE_VIEW:
        OpenTable(false);
        break;
    case ID_TOOL_EDIT_TABLE:
    case ID_TABLE_EDIT:
        OpenTable(true);
        break;
    case ID_TOOL_QUERY:
    case ID_TABLE_NEW_QUERY:
        StartQueryNew(Tree().GetOwner(), *MakePathCurrent());
        break;
    case ID_TOOL_LINK_TEMPLATE:
    case ID_TABLE_NEW_LINK_TEMPLATE:
        StartNewLinkTemplateForTable(*MakePathCurrent());
        break;
    case ID_TOOL_LABEL_TEMPLATE:
    case ID_TABLE_NEW_LABEL_TEMPLATE:
        DefineLabelTemplate();
        break;
    case ID_NODE_CONNECT:
        if (!IsConnected() && Connect())
            Tree().RefreshDataSource(*GetPath());
        break;
    case ID_NODE_DISCONNECT:
        Disconnect();
        break;
    default:
        // Whatever is left is taken as a place in the submenu of drawings. A command from
        // elsewhere gives an index below 0 or past the last name, which AttachToDrawing ignores.
        AttachToDrawing(command - kAttachToFirstDrawing);
    }
}

int CTabItem::GetMenuResourceId() const
{
    return IDR_TABLE_NODE_MENU;
}

void CTabItem::UpdateContextMenu(CMenu& popup) const
{
    UpdateConnectionItems(popup);
    popup.EnableMenuItem(ID_TABLE_VIEW, IsConnected());
    popup.EnableMenuItem(ID_TABLE_EDIT, AllowsUpdates());

    CMenu drawings;
    // The third drawing gets kAttachToFirstDrawing + 2 and so reaches AttachToDrawing as index 2.
    int command = kAttachToFirstDrawing;
    // A single & in menu text marks an access key, so "A&B.dwg" is passed as "A&&B.dwg" to show as
    // it is.
    for (const CString& name : Tree().GetDrawingFileNames())
        drawings.AppendMenu(command++, ReplaceAll(name, u"&", u"&&"));
    popup.AppendSeparator();
    popup.AppendPopup(LoadString(IDS_ATTACH_TO_DRAWING), std::move(drawings));
}

void CTabItem::AttachToDrawing(int index)
{
    // The names are fetched anew, not kept from the menu, so the index is checked against the
    // present list.
    const auto names = Tree().GetDrawingFileNames();
    if (index < 0 || index >= std::ssize(names))
        return;
    CDrawingSection* drawing = Tree().Root().FindDrawingByFileName(names[index]);
    if (!drawing || !drawing->DropChild(*this))
        return;
    ykutPrintf(FormatString(IDS_TABLE_ATTACHED, GetPath()->getName(kQelTableName), GetPath()->getName(kQelEnvName),
                            drawing->GetDocument()->title()));
    // The node carries the attached mark for the current drawing only; attaching to another one
    // leaves its icon alone.
    if (drawing->GetDocument() != ykDocManagerPtr()->curDocument())
        return;
    // The status bit is set on a copy, which the node then adopts. UpdateItem comes last, when
    // GetImageIndex can already see the new bit.
    auto attached = std::make_shared<CQelPath>(*GetPath());
    attached->SetStatus(attached->GetStatus() | kQelStatusAttached);
    AdoptObject(std::move(attached));
    UpdateItem();
}
