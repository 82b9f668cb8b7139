/*
 * Hands the user's input on the tree to the nodes. Events bring item handles, which NodeOf turns
 * into nodes through a map of weak pointers, and RunOnNode activates a node before acting on it.
 * RefusesInput guards the actions that must not run while the drawing is busy or in a long
 * transaction. The selection and the host's current drawing follow each other, with
 * m_bSwitchingDocument keeping one from setting off the other. A drag exists as long as m_hDragged
 * holds an item.
 */
#include "manager/manager_tree.h"

#include "host/api/application.h"
#include "host/api/command_line.h"
#include "host/api/variables.h"
#include "manager/entries.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/drawing_section.h"
#include "manager/nodes/manager_section.h"
#include "manager/working_drawing_scope.h"
#include "platform/base/resources.h"
#include "platform/base/scope_guard.h"
#include "res/menus/manager.h"
#include "res/strings/manager.h"
#include "shell/names.h"

#include <map>

namespace {

// Some commands of the nodes answer to a second number as well.
int PrimaryCommand(int command)
{
    static const std::map<int, int> primaryOf = {
        {ID_DRAWING_EXPORT_TEMPLATES_ALT, ID_DRAWING_EXPORT_TEMPLATES},
        {ID_DRAWING_IMPORT_TEMPLATES_ALT, ID_DRAWING_IMPORT_TEMPLATES},
        {ID_DRAWING_EXPORT_QUERIES_ALT, ID_DRAWING_EXPORT_QUERIES},
        {ID_TABLE_VIEW_ALT, ID_TABLE_VIEW},
        {ID_TABLE_EDIT_ALT, ID_TABLE_EDIT},
        {ID_TABLE_NEW_LINK_TEMPLATE_ALT, ID_TABLE_NEW_LINK_TEMPLATE},
        {ID_TABLE_NEW_LABEL_TEMPLATE_ALT, ID_TABLE_NEW_LABEL_TEMPLATE},
        {ID_TABLE_NEW_QUERY_ALT, ID_TABLE_NEW_QUERY},
        {ID_NODE_CONNECT_ALT, ID_NODE_CONNECT},
        {ID_NODE_DISCONNECT_ALT, ID_NODE_DISCONNECT},
        {ID_LINK_TMPL_EDIT_ALT, ID_LINK_TMPL_EDIT},
        {ID_LINK_TMPL_DELETE_LINKS_ALT, ID_LINK_TMPL_DELETE_LINKS},
        {ID_LINK_TMPL_SYNCHRONIZE_ALT, ID_LINK_TMPL_SYNCHRONIZE},
        {ID_LABEL_TMPL_SHOW_LABELS_ALT, ID_LABEL_TMPL_SHOW_LABELS},
        {ID_LABEL_TMPL_HIDE_LABELS_ALT, ID_LABEL_TMPL_HIDE_LABELS},
        {ID_LABEL_TMPL_DELETE_LABELS_ALT, ID_LABEL_TMPL_DELETE_LABELS},
        {ID_LABEL_TMPL_RELOAD_LABELS_ALT, ID_LABEL_TMPL_RELOAD_LABELS},
        {ID_QUERY_NODE_EXECUTE_ALT, ID_QUERY_NODE_EXECUTE},
        {ID_QUERY_NODE_EDIT_ALT, ID_QUERY_NODE_EDIT},
    };
    // A number missing from the table passes through unchanged: ID_TABLE_VIEW_ALT and
    // ID_TABLE_VIEW both give ID_TABLE_VIEW, so a node needs a case for the primary number only.
    const auto found = primaryOf.find(command);
    return found != primaryOf.end() ? found->second : command;
}

} // namespace

void PrintNotice(CStringView text)
{
    ykutPrintf(Format(u"\n%s", text));
    ykedPostCommandPrompt();
}

void FocusHost()
{
    if (CWnd* commandLine = ykedGetKrvnDockCmdLine())
        commandLine->SetFocus();
}

// The root exists from here on, but gets its item only in Init, when there is a window to insert
// it into.
CManagerTree::CManagerTree(Mode mode) : m_mode(mode), m_pRoot(std::make_unique<CManagerSection>(*this))
{
    onDoubleClick = [this](HTREEITEM item) { RunOnNode(item, [](CItem& node) { node.Populate(true); }); };
    onItemExpanding = [this](HTREEITEM item) {
        if (const auto section = std::dynamic_pointer_cast<CSection>(NodeOf(item)))
            section->OnItemExpanding();
    };
    onBeginDrag = [this](HTREEITEM item) { BeginDrag(item); };
    onEndLabelEdit = [this](HTREEITEM item, const CString& text) { OnEndLabelEdit(item, text); };
}

CManagerTree::~CManagerTree()
{
    DestroyWindow(); // so that no event reaches a node that is going
}

void CManagerTree::Init(CWnd* owner)
{
    // Set before the root goes in, so that nodes made during the insertion already find the owner.
    m_pOwner = owner;
    m_pRoot->InsertIntoTree();
}

std::shared_ptr<CItem> CManagerTree::NodeOf(HTREEITEM item) const
{
    // An entry whose node has been destroyed gives null, just as an unknown handle does.
    const auto found = m_nodes.find(item);
    return found != m_nodes.end() ? found->second.lock() : nullptr;
}

HTREEITEM CManagerTree::InsertNode(const std::shared_ptr<CItem>& node, HTREEITEM parent, HTREEITEM before)
{
    const HTREEITEM item = InsertItem(parent, before);
    // A failed insertion is not recorded, so None is never a key and NodeOf gives null for it.
    // CurrentNode relies on that when nothing is selected.
    if (item != HTREEITEM::None)
        m_nodes[item] = node;
    return item;
}

void CManagerTree::RunOnNode(HTREEITEM item, const std::function<void(CItem&)>& action) const
{
    // Opened before Activate, because activating a drawing's node changes the engine's working
    // drawing. If Activate fails, the action is skipped.
    const WorkingDrawingScope working;
    if (const auto node = NodeOf(item); node && node->Activate())
        action(*node);
}

void CManagerTree::RunCommand(int command)
{
    if (!RefusesInput())
        RunOnNode(GetSelectedItem(), [command](CItem& node) { node.OnCommand(PrimaryCommand(command)); });
}

bool CManagerTree::OnCmdMsg(int id)
{
    RunCommand(id);
    // The command counts as handled even if it was refused or the node ignored it.
    return true;
}

void CManagerTree::SelectCurrentDrawing(const YkApDocument* document)
{
    if (m_bSwitchingDocument || !document || ykedGetShortVar(kYkVarStartupToday) == 1)
        return;
    if (const CDrawingSection* node = Root().FindDrawingByDatabase(document->database()))
        SelectWithoutSwitching(*node);
}

void CManagerTree::SelectWithoutSwitching(const CItem& node)
{
    // Selecting leads through the frame's OnSelChanged and the drawing node's UpdateToolbarState
    // to SwitchToDocument, which returns at once while this flag is up.
    const ScopedValue switching(m_bSwitchingDocument, true);
    SelectItem(node.GetItem());
    // Comes after the selection, since the frame's handler for it puts the focus on the tree.
    FocusHost();
}

void CManagerTree::SwitchToDocument(YkApDocument* document)
{
    if (m_bSwitchingDocument || !document || document == ykDocManagerPtr()->curDocument())
        return;
    // While the host activates the document, a call to SelectCurrentDrawing returns without moving
    // the selection.
    const ScopedValue switching(m_bSwitchingDocument, true);
    ykDocManagerPtr()->activateDocument(document);
}

void CManagerTree::RefreshDataSource(const CQelPath& path)
{
    CEnvSection* node = Root().FindDataSourceNode(path);
    // A connected source keeps its children. For another, the node is collapsed and
    // Populate(false) then empties it, as ListChildren stops after deleting when there is no
    // connection.
    if (!node || node->IsConnected())
        return;
    Expand(node->GetItem(), false);
    node->Populate(false);
}

std::vector<CString> CManagerTree::GetDrawingFileNames() const
{
    std::vector<CString> names;
    for (const CJexDocument& document : Root().Documents().Elements())
        names.push_back(document.GetFileName());
    return names;
}

bool CManagerTree::IsDrawingBusy() const
{
    const YkApDocument* document = ykDocManagerPtr()->curDocument();
    // The chooser is never busy. In the palette, having no current document counts as busy too.
    return IsManager() && !(document && document->isQuiescent());
}

bool CManagerTree::RefusesInput() const
{
    // A busy drawing refuses in silence; only the long transaction below prints its reason.
    if (IsDrawingBusy())
        return true;
    if (!IsLongTransactionActive())
        return false;
    PrintLongTransactionMessage(true);
    return true;
}

bool CManagerTree::OnKeyDown(const KeyEvent& /*key*/)
{
    return RefusesInput();
}

bool CManagerTree::OnLButtonDown(const MouseEvent& /*mouse*/)
{
    return RefusesInput();
}

bool CManagerTree::OnLButtonDblClk(const MouseEvent& /*mouse*/)
{
    // The same two conditions as in RefusesInput, but without the message, which the first click
    // of the pair has already printed.
    return IsDrawingBusy() || IsLongTransactionActive();
}

bool CManagerTree::OnRButtonDown(const MouseEvent& mouse)
{
    if (!IsManager() || RefusesInput())
        return true;
    // During a drag the right button cancels it and opens no menu.
    if (m_hDragged != HTREEITEM::None) {
        EndDrag();
        return true;
    }
    const HTREEITEM item = HitTest(mouse.point);
    // A click beside the items gives None, for which RunOnNode later finds no node, so no menu
    // appears.
    SelectItem(item);
    // Selecting may have brought another drawing to the front.
    if (RefusesInput())
        FocusHost();
    else
        RunOnNode(item, [&](CItem& node) { node.ShowContextMenu(ClientToScreen(mouse.point)); });
    return true;
}

void CManagerTree::OnEndLabelEdit(HTREEITEM item, const CString& text)
{
    const CString name = Trim(text);
    // The trimmed text is compared, so typing " Plan " over "Plan" is no change and ends here.
    if (name.empty() || name == GetItemText(item) || RefusesInput())
        return;
    // An empty refusal means that the name is valid; otherwise it holds the reason that goes into
    // the notice.
    if (const CString refusal = JexNameRefusal(name); refusal.empty())
        RunOnNode(item, [&](CItem& node) { node.Rename(name); });
    else
        PrintNotice(FormatString(IDS_NODE_NAME_NOT_VALID, name, refusal));
}

void CManagerTree::BeginDrag(HTREEITEM item)
{
    if (const auto node = NodeOf(item); node && node->GetDragEffects() != DROPEFFECT_NONE)
        m_hDragged = item;
}

// The section around the item at that point, if it takes the dragged node and is not where that comes from.
HTREEITEM CManagerTree::DropTargetAt(CPoint point) const
{
    const auto dragged = NodeOf(m_hDragged);
    const auto node = NodeOf(HitTest(point));
    if (!dragged || !node)
        return HTREEITEM::None;
    // An item that is no section stands for the one holding it, so a drop on a template counts as
    // a drop on its drawing.
    const auto* section = dynamic_cast<const CSection*>(node.get());
    if (!section)
        section = node->GetParentNode();
    return section != dragged->GetParentNode() && section->CanDrop(*dragged) ? section->GetItem() : HTREEITEM::None;
}

bool CManagerTree::OnMouseMove(const MouseEvent& mouse)
{
    if (m_hDragged == HTREEITEM::None)
        return false;
    if (mouse.leftButtonDown)
        ShowDrag(m_hDragged, mouse.point, DropTargetAt(mouse.point));
    else
        EndDrag(); // the release went elsewhere
    return false;
}

bool CManagerTree::OnLButtonUp(const MouseEvent& mouse)
{
    if (m_hDragged == HTREEITEM::None)
        return IsDrawingBusy();
    // Both nodes are looked up before EndDrag clears the handle they are found by, and the shared
    // pointers keep them alive until the drop is done.
    const auto dragged = NodeOf(m_hDragged);
    const auto target = std::dynamic_pointer_cast<CSection>(NodeOf(DropTargetAt(mouse.point)));
    EndDrag();
    // DropTargetAt gives None when the dragged node is gone, so a target here means that `dragged`
    // is not null either.
    if (target && !IsDrawingBusy()) {
        // The target comes to the front first: it may be in a reference edit of its own.
        SelectItem(target->GetItem());
        // Asked again because the selection may have changed the current document, which
        // IsDrawingBusy looks at.
        if (!RefusesInput())
            target->DropChild(*dragged);
    }
    return true;
}

void CManagerTree::EndDrag()
{
    m_hDragged = HTREEITEM::None;
    HideDrag();
}
