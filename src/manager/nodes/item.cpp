/*
 * Implements what all tree nodes share: painting an item, opening its context menu, and reaching
 * the data source its path names. Unless a subclass overrides the lookup, a node finds its session
 * through the root on each call, using its own copy of the engine object. A node without that copy
 * therefore has no session and counts as disconnected. A successful connect or disconnect repaints
 * from the root down, because other nodes may show the state of the same session.
 */
#include "manager/nodes/item.h"

#include "commands/entries.h"
#include "dataview/entries.h"
#include "dataview/query_executor.h"
#include "engine/engine.h"
#include "links/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/manager_section.h"
#include "platform/ui/menu.h"
#include "res/menus/manager.h"
#include "res/strings/manager.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "sqlsupport/session.h"

#include <utility>

namespace {

// Indexed by NodeImage, so the order must follow the enum: NodeImage::Query is 6 and picks
// "query".
constexpr CStringView kIconNames[] = {
    u"drawing",        u"drawing_read_only",
    u"link_template",  u"link_template_disconnected",
    u"label_template", u"label_template_disconnected",
    u"query",          u"query_disconnected",
    u"data_sources",   u"schema",
    u"table",          u"table_attached",
    u"catalog",        u"data_source_disconnected",
    u"data_source",
};
// Compares the counts only (14 + 1 = 15); two swapped names would still compile.
static_assert(std::size(kIconNames) == static_cast<size_t>(NodeImage::DataSource) + 1);

} // namespace

bool ConnectOrReport(const CQelPath& path)
{
    if (CQelObj::getDb().connectedSession(path))
        return true;
    JexDlgMessageBox(nullptr, IDS_CANNOT_CONNECT_TO_SOURCE, kDefaultCaption, MB_OK, path.getName(kQelEnvName));
    return false;
}

void CItem::UpdateItem()
{
    // The root answers an empty text, so a repaint that starts there never touches its missing
    // item.
    const CString text = GetDisplayText();
    if (text.empty())
        return;
    Tree().SetItemText(m_hItem, text);
    Tree().SetItemImage(m_hItem, kIconNames[static_cast<size_t>(GetImageIndex())]);
}

void CItem::UpdateToolbarState()
{
    Tree().EnableLabelEditing(false);
}

void CItem::ShowContextMenu(CPoint screenPoint)
{
    const CTemporaryResourceOverride resources;
    auto popup = CMenu::LoadMenu(GetMenuResourceId());
    if (!popup)
        return;
    UpdateContextMenu(*popup);
    popup->TrackPopupMenu(screenPoint, Tree());
}

CQelDbSession* CItem::GetDbSession() const
{
    const CEnvSection* source = m_pCopy ? Tree().Root().FindDataSourceNode(*m_pCopy) : nullptr;
    return source ? source->GetDbSession() : nullptr;
}

bool CItem::IsConnected() const
{
    const CQelDbSession* session = GetDbSession();
    return session && session->isConnected();
}

bool CItem::Connect()
{
    CQelDbSession* session = GetDbSession();
    if (!session)
        return false;
    // Cleared even when already connected, so that errors found after a failure belong to this
    // attempt. ConnectOrRepair hands the same session to the repair offer.
    session->errClear();
    if (session->isConnected())
        return true;
    if (!session->connect())
        return false;
    Tree().Root().UpdateItem();
    return true;
}

bool CItem::Disconnect()
{
    if (!IsConnected())
        return true;
    // The data view must close first; if it refuses, the session stays connected.
    if (!CloseDataViewOfSource(*GetPath()) || !GetDbSession()->disconnect())
        return false;
    Tree().Root().UpdateItem();
    return true;
}

void CItem::OpenTable(bool editable)
{
    // Holding the pointer keeps the path valid even if connecting makes the node drop or replace
    // its copy.
    const auto path = GetPath();
    if (ConnectOrReport(*path))
        ShowInDataView(*path, editable);
}

CString CItem::NameAt(EQelDoNameCode level) const
{
    return m_pCopy ? m_pCopy->getName(level) : u"???";
}

std::shared_ptr<const CQelPath> CItem::MakePathCurrent() const
{
    // The node must have its object copy here; unlike NameAt, there is no fallback for null.
    getQelCSys().setCurrent(*m_pCopy);
    return m_pCopy;
}

void CItem::DefineLabelTemplate() const
{
    CString newName;
    StartNewLabelTemplate(*MakePathCurrent(), newName);
}

bool CItem::AllowsUpdates() const
{
    if (!IsConnected())
        return false;
    // A source that does not report its transaction modes yields 0 and so counts as read-only.
    const auto modes = GetDbSession()->getQorSession()->GetProperty(kQorPropTransactionModes);
    return (modes.value_or(0) & kQorWriteTransactions) != 0;
}

void CItem::UpdateConnectionItems(CMenu& popup) const
{
    popup.EnableMenuItem(ID_NODE_CONNECT, !IsConnected());
    popup.EnableMenuItem(ID_NODE_DISCONNECT, IsConnected());
}

bool CItem::ConnectOrRepair()
{
    return Connect() || (OfferToRepairDataSource(NameAt(kQelEnvName), GetDbSession()) && Connect());
}

void CItem::DisconnectOrReport()
{
    if (!Disconnect())
        DbNxsMessageBox(nullptr, IDS_CANNOT_DISCONNECT);
}

void CItem::InitObject(const CQelPath* object)
{
    // A copy adopted before insertion wins over the object passed in.
    if (object && !m_pCopy)
        SetObjectCopy(*object);
}

void CItem::OnRemoved()
{
    // The handle is cleared before the tree is told. m_pTree stays set, so a command still running
    // on the removed node can go on using Tree().
    Tree().ForgetNode(std::exchange(m_hItem, HTREEITEM::None));
    m_pParent = nullptr;
}
