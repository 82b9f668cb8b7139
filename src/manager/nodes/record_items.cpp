/*
 * Turns double clicks, toolbar buttons and menu commands on link templates, label templates and
 * stored queries into calls on the engine, the editors and the parent drawing. Renaming, copying
 * and deleting go through the drawing section, so these nodes do not alter the tree's structure
 * themselves. Commands on links and labels first gather a selection by the template's name in the
 * node's document. Removal clears the parent pointer, which is why Drawing() is tested before much
 * of the work and again after a question to the user.
 */
#include "manager/nodes/record_items.h"

#include "engine/engine.h"
#include "host/api/variables.h"
#include "links/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/drawing_section.h"
#include "manager/working_drawing_scope.h"
#include "platform/ui/menu.h"
#include "query/entries.h"
#include "res/menus/manager.h"
#include "res/strings/common.h"
#include "res/strings/manager.h"
#include "res/toolbars/manager.h"
#include "shell/messages.h"

CDrawingSection* CRecordItem::Drawing() const
{
    // Relies on record nodes being inserted only below a drawing section. A null parent stays null
    // through the cast.
    return static_cast<CDrawingSection*>(GetParentNode());
}

YkApDocument* CRecordItem::Document() const
{
    return Drawing() ? Drawing()->GetDocument() : nullptr;
}

bool CRecordItem::Activate() const
{
    // Needs the node's own active flag and a drawing that can be activated, so a removed node
    // answers false.
    return CItem::Activate() && Drawing() && Drawing()->Activate();
}

void CRecordItem::UpdateToolbarState()
{
    Tree().SwitchToDocument(Document());
    // Decided anew at each selection: a link template that has gained links can no longer be
    // renamed in place.
    Tree().EnableLabelEditing(CanRename());
}

bool CRecordItem::Rename(CStringView newName)
{
    return Drawing() && Drawing()->RenameChild(*this, newName);
}

bool CRecordItem::Confirm(int questionId) const
{
    // The order matters: Drawing() is read only after the box has closed, so it notices a node
    // removed in the meantime.
    return DbNxsMessageBox(nullptr, questionId, kDefaultCaption, MB_YESNO | MB_ICONQUESTION, GetDisplayText()) ==
               IDYES &&
           Drawing();
}

void CRecordItem::Delete(int questionId, int failureId)
{
    // Confirm has already established that Drawing() is not null. Answering No shows no failure
    // message, because DeleteChild is then not called.
    if (Confirm(questionId) && !Drawing()->DeleteChild(*this) && failureId != 0)
        DbNxsMessageBox(nullptr, failureId);
}

void CRecordItem::DeleteLinks(const std::optional<CQelLLinkSel>& links)
{
    if (links)
        qelUpiLinksDelete(*links);
}

// ---- Link templates

NodeImage CLinkTmplItem::GetImageIndex() const
{
    return IsConnected() ? NodeImage::LinkTemplate : NodeImage::LinkTemplateDisconnected;
}

bool CLinkTmplItem::HasLinks() const
{
    // Activate switches the engine's working drawing, so the scope opens before it and lasts until
    // the engine has answered. False also means that the node could not be activated, so it does
    // not prove that the template has no links.
    const WorkingDrawingScope working;
    return Activate() && CQelObj::getL().TemplateHasLnkObjects(*GetPath());
}

std::optional<CQelLLinkSel> CLinkTmplItem::Links() const
{
    // The template is matched by the name the node shows. An empty result is passed on as it is,
    // and the label and delete helpers ignore it.
    return qelUpiLSelFilterByLinkTemplate(GetDisplayText(), Document());
}

void CLinkTmplItem::Populate(bool /*connect*/)
{
    // A template with links opens its table, since its definition is then closed to editing; one
    // without links opens the editor. With links present and openReadOnlyDbTables() false, the
    // table opens editable.
    if (HasLinks())
        OpenTable(!openReadOnlyDbTables());
    else
        OnCommand(ID_LINK_TMPL_EDIT);
}

bool CLinkTmplItem::IsButtonEnabled(int command) const
{
    switch (command) {
    case ID_TOOL_VIEW_TABLE:
        return IsConnected();
    case ID_TOOL_EDIT_TABLE:
        return AllowsUpdates();
    case ID_TOOL_LINK_TEMPLATE:
        return !HasLinks();
    default:
        // A new query or label template can be started without a connection, so these two buttons
        // stay enabled.
        return command == ID_TOOL_QUERY || command == ID_TOOL_LABEL_TEMPLATE;
    }
}

void CLinkTmplItem::OnCommand(int command)
{
    switch (command) {
    case ID_TOOL_VIEW_TABLE:
    case ID_LINK_TMPL_VIEW_TABLE:
        OpenTable(false);
        break;
    case ID_TOOL_EDIT_TABLE:
    case ID_LINK_TMPL_EDIT_TABLE:
        OpenTable(true);
        break;
    case ID_TOOL_QUERY:
    case ID_LINK_TMPL_NEW_QUERY:
        // The temporary pointer from MakePathCurrent lives until the whole call returns, so the
        // path stays valid even if the node is removed meanwhile.
        StartQueryNew(Tree().GetOwner(), *MakePathCurrent());
        break;
    case ID_TOOL_LINK_TEMPLATE:
    case ID_LINK_TMPL_EDIT:
        StartEditLinkTemplate(static_cast<const CQelLTable&>(*GetPath()));
        break;
    case ID_TOOL_LABEL_TEMPLATE:
    case ID_LINK_TMPL_NEW_LABEL_TEMPLATE:
        DefineLabelTemplate();
        break;
    case ID_NODE_CONNECT:
        ConnectOrRepair();
        break;
    case ID_NODE_DISCONNECT:
        Disconnect();
        break;
    case ID_LINK_TMPL_DELETE:
        Delete(IDS_ASK_DELETE_LINK_TEMPLATE, IDS_CANNOT_DELETE_LINK_TEMPLATE);
        break;
    case ID_LINK_TMPL_COPY:
        Drawing()->CloneChild(*this);
        break;
    case ID_LINK_TMPL_RENAME:
        Tree().EditLabel(GetItem());
        break;
    default:
        // Commands that act on the template's links rather than on the template are handled
        // separately.
        OnLinksCommand(command);
    }
}

void CLinkTmplItem::OnLinksCommand(int command)
{
    switch (command) {
    case ID_LINK_TMPL_SYNCHRONIZE:
        JexDlgSynchronizeLinks(Tree().GetOwner(), *GetPath());
        break;
    case ID_LINK_TMPL_LINK_SELECT:
        StartLinkSelect(Tree().GetOwner(), MakePathCurrent().get(), Document());
        break;
    case ID_LINK_TMPL_SHOW_LABELS:
    case ID_LINK_TMPL_HIDE_LABELS:
        CDrawingSection::ShowLabels(Links(), command == ID_LINK_TMPL_SHOW_LABELS);
        break;
    case ID_LINK_TMPL_DELETE_LINKS:
        if (Confirm(IDS_ASK_DELETE_LINKS))
            DeleteLinks(Links());
        break;
    default:
        break;
    }
}

int CLinkTmplItem::GetMenuResourceId() const
{
    return IDR_LINK_TEMPLATE_NODE_MENU;
}

void CLinkTmplItem::UpdateContextMenu(CMenu& popup) const
{
    // Set before the activation test, because connecting depends on the data source and not on the
    // drawing.
    UpdateConnectionItems(popup);
    if (!Activate()) {
        // Counts on the command numbers from ID_LINK_TMPL_DELETE to ID_LINK_TMPL_EDIT being
        // consecutive; a new number inside that range is disabled here as well.
        for (int command = ID_LINK_TMPL_DELETE; command <= ID_LINK_TMPL_EDIT; ++command)
            popup.EnableMenuItem(command, false);
        return;
    }
    // Besides supplying the template for the group test, this makes its path the engine's current
    // one while the menu is open. A template in a group cannot be copied.
    popup.EnableMenuItem(ID_LINK_TMPL_COPY, !static_cast<const CQelLTable&>(*MakePathCurrent()).isInGroup());
    popup.EnableMenuItem(ID_LINK_TMPL_VIEW_TABLE, IsConnected());
    popup.EnableMenuItem(ID_LINK_TMPL_EDIT_TABLE, AllowsUpdates());
    popup.EnableMenuItem(ID_LINK_TMPL_SYNCHRONIZE, IsConnected());
    // Links depend on the definition, so these three are offered only while HasLinks finds none.
    for (const int command : {ID_LINK_TMPL_EDIT, ID_LINK_TMPL_DELETE, ID_LINK_TMPL_RENAME})
        popup.EnableMenuItem(command, !HasLinks());
}

// ---- Label templates

NodeImage CLabelTmplItem::GetImageIndex() const
{
    return IsConnected() ? NodeImage::LabelTemplate : NodeImage::LabelTemplateDisconnected;
}

std::optional<CQelLLinkSel> CLabelTmplItem::Labels() const
{
    return qelUpiLSelFilterByLabelTemplate(GetDisplayText(), Document());
}

void CLabelTmplItem::Populate(bool /*connect*/)
{
    OnCommand(ID_LABEL_TMPL_EDIT);
}

bool CLabelTmplItem::IsButtonEnabled(int command) const
{
    // Editing the template needs no connection; viewing its table needs one, and editing the table
    // also needs a source that accepts writes.
    return command == ID_TOOL_LABEL_TEMPLATE || (command == ID_TOOL_VIEW_TABLE && IsConnected()) ||
           (command == ID_TOOL_EDIT_TABLE && AllowsUpdates());
}

void CLabelTmplItem::OnCommand(int command)
{
    switch (command) {
    case ID_TOOL_VIEW_TABLE:
    case ID_TOOL_EDIT_TABLE:
        OpenTable(command == ID_TOOL_EDIT_TABLE);
        break;
    case ID_TOOL_LABEL_TEMPLATE:
    case ID_LABEL_TMPL_EDIT:
        // The path is made current before the editor starts, and the cast relies on this node
        // holding a label template.
        StartEditLabelTemplate(static_cast<const CQelLLabelDef&>(*MakePathCurrent()));
        break;
    case ID_LABEL_TMPL_COPY:
        Drawing()->CloneChild(*this);
        break;
    case ID_LABEL_TMPL_RENAME:
        Tree().EditLabel(GetItem());
        break;
    case ID_LABEL_TMPL_SHOW_LABELS:
    case ID_LABEL_TMPL_HIDE_LABELS:
        CDrawingSection::ShowLabels(Labels(), command == ID_LABEL_TMPL_SHOW_LABELS);
        break;
    case ID_LABEL_TMPL_RELOAD_LABELS:
        CDrawingSection::ReloadLabels(Labels());
        break;
    case ID_LABEL_TMPL_DELETE_LABELS:
        if (Confirm(IDS_ASK_DELETE_LABELS))
            DeleteLinks(Labels());
        break;
    case ID_LABEL_TMPL_DELETE:
        Delete(IDS_ASK_DELETE_LABEL_TEMPLATE, IDS_CANNOT_DELETE_LABEL_TEMPLATE);
        break;
    default:
        break;
    }
}

int CLabelTmplItem::GetMenuResourceId() const
{
    return IDR_LABEL_TEMPLATE_NODE_MENU;
}

void CLabelTmplItem::UpdateContextMenu(CMenu& /*popup*/) const
{
    // Disables nothing; it only makes the template current, provided that its drawing can be
    // activated.
    if (Activate())
        MakePathCurrent();
}

// ---- Stored queries

NodeImage CQueryItem::GetImageIndex() const
{
    return IsConnected() ? NodeImage::Query : NodeImage::QueryDisconnected;
}

void CQueryItem::Populate(bool /*connect*/)
{
    // A double click takes the same route as the menu's execute command. OpenTable tries to
    // connect by itself, so this works from a disconnected node too.
    OnCommand(ID_QUERY_NODE_EXECUTE);
}

bool CQueryItem::IsButtonEnabled(int command) const
{
    return command == ID_TOOL_QUERY || (command == ID_TOOL_EXECUTE_QUERY && IsConnected());
}

void CQueryItem::OnCommand(int command)
{
    switch (command) {
    case ID_TOOL_EXECUTE_QUERY:
    case ID_QUERY_NODE_EXECUTE:
        OpenTable(!openReadOnlyDbTables());
        break;
    case ID_TOOL_QUERY:
    case ID_QUERY_NODE_EDIT:
        EditQuery();
        break;
    case ID_NODE_CONNECT:
        // The refresh follows only a connection made here; if the source was already connected,
        // nothing happens.
        if (!IsConnected() && ConnectOrRepair())
            Tree().RefreshDataSource(*GetPath());
        break;
    case ID_NODE_DISCONNECT:
        Disconnect();
        break;
    case ID_QUERY_NODE_DELETE:
        // The 0 means that a refusal by the engine shows no message.
        Delete(IDS_ASK_DELETE_QUERY, 0);
        break;
    case ID_QUERY_NODE_COPY:
        Drawing()->CloneChild(*this);
        break;
    case ID_QUERY_NODE_RENAME:
        Tree().EditLabel(GetItem());
        break;
    default:
        break;
    }
}

// What the editor stores comes back to the node as an engine event.
void CQueryItem::EditQuery()
{
    // Held in a local so that the query outlives the connection attempt and the editor call,
    // whatever happens to the node's copy.
    const auto query = MakePathCurrent();
    if (ConnectOrReport(*query))
        StartQueryEdit(Tree().GetOwner(), *query);
}

int CQueryItem::GetMenuResourceId() const
{
    return IDR_QUERY_NODE_MENU;
}

void CQueryItem::UpdateContextMenu(CMenu& popup) const
{
    // Only the current path depends on the drawing; the items below follow the session and are set
    // in either case.
    if (Activate())
        MakePathCurrent();
    UpdateConnectionItems(popup);
    popup.EnableMenuItem(ID_QUERY_NODE_EXECUTE, IsConnected());
}
