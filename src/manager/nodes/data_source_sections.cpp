/*
 * Shows the data sources and, below a connected one, its catalogs, schemas and tables. Containers
 * relist through ListChildren, which deletes the old children, adds those of the first level the
 * source can supply and descends into new containers. A source's node adds the handling of its
 * session and of connecting, while the branch's top node finds or makes one node per source.
 */
#include "manager/nodes/data_source_sections.h"

#include "commands/entries.h"
#include "dataview/entries.h"
#include "engine/engine.h"
#include "manager/entries.h"
#include "manager/manager_tree.h"
#include "manager/nodes/manager_section.h"
#include "manager/nodes/table_item.h"
#include "platform/base/resources.h"
#include "platform/ui/menu.h"
#include "res/menus/manager.h"
#include "res/strings/manager.h"

CString CDataSourceSection::GetDisplayText() const
{
    return LoadString(IDS_DATA_SOURCES_NODE);
}

void CDataSourceSection::Populate(bool /*connect*/)
{
    for (const CQelPath& source : CQelObj::getDb().getEnvList()) {
        if (!QelIsDataSourceName(source.getName(kQelEnvName)))
            continue;
        // An existing node is reused, so that listing again makes no duplicates.
        CEnvSection* node = FindDataSourceNode(source);
        if (!node)
            node = AddChild<CEnvSection>(source);
        if (node)
            node->Populate(false);
    }
}

void CDataSourceSection::OnCommand(int command)
{
    if (command == ID_NODE_CONFIGURE && ConfigureNewDataSource()) {
        Populate(true);
        Tree().Expand(GetItem());
    }
}

void CDataSourceSection::RefreshActive()
{
    for (const auto& child : Children()) {
        if (child->Activate())
            child->Populate(false);
    }
}

int CDataSourceSection::GetMenuResourceId() const
{
    return IDR_DATA_SOURCES_NODE_MENU;
}

void CContainerSection::Populate(bool connect)
{
    // The result can be ignored, because ListChildren tests the connection itself.
    if (connect)
        Connect();
    ListChildren();
}

void CContainerSection::OnCommand(int command)
{
    if (command == ID_NODE_CONNECT && !IsConnected() && Connect())
        Tree().RefreshDataSource(*GetPath());
    else if (command == ID_NODE_DISCONNECT)
        DisconnectOrReport();
}

template <class Node>
bool CContainerSection::AddChildren(const std::optional<std::vector<CQelPath>>& paths)
{
    // No value means that the source lacks this level, and the caller tries the next. An empty
    // list still counts as an answer and ends the search with no children.
    if (!paths)
        return false;
    for (const CQelPath& path : *paths) {
        [[maybe_unused]] Node* node = AddChild<Node>(path);
        if constexpr (std::derived_from<Node, CContainerSection>) {
            if (node)
                node->ListChildren();
        }
    }
    return true;
}

void CContainerSection::ListChildren()
{
    // Deleted before the connection is tested, so that a disconnected node ends up empty.
    DeleteAllChildren();
    if (!IsConnected())
        return;
    CQelDbSys& sources = CQelObj::getDb();
    const auto path = GetPath();
    // A source without catalogs gives no value here and goes on to schemas. A schema node skips
    // both tests and lists its tables.
    if (m_level < kQelCatName && AddChildren<CCatSection>(sources.getCatList(*path)))
        return;
    if (m_level < kQelSchemaName && AddChildren<CSchemaSection>(sources.getSchList(*path)))
        return;
    AddChildren<CTabItem>(sources.getTabList(*path));
}

int CContainerSection::GetMenuResourceId() const
{
    return IDR_CONTAINER_NODE_MENU;
}

CEnvSection::~CEnvSection()
{
    // CloseSession dereferences the path, so a node without one must not get there.
    if (GetPath())
        CloseSession();
}

NodeImage CEnvSection::GetImageIndex() const
{
    return IsConnected() ? NodeImage::DataSource : NodeImage::DataSourceDisconnected;
}

void CEnvSection::Populate(bool connect)
{
    // With `connect` set, a source that is already connected and a failed attempt both stop here.
    // So does a success in the palette; only the chooser goes on to list.
    if (connect && (IsConnected() || !ConnectOrRepair() || Tree().IsManager()))
        return;
    ListChildren();
    if (IsConnected())
        Tree().Expand(GetItem());
    Tree().Root().UpdateItem();
}

void CEnvSection::OnCommand(int command)
{
    switch (command) {
    case ID_NODE_CONNECT:
        if (!IsConnected() && ConnectOrRepair())
            Tree().Expand(GetItem());
        break;
    case ID_SOURCE_SYNCHRONIZE:
        PostPaletteCommand(PaletteCommand::Synchronize);
        break;
    case ID_NODE_CONFIGURE:
        ConfigureDataSource(NameAt(kQelEnvName));
        break;
    default:
        CContainerSection::OnCommand(command);
    }
}

CEnvSection* CEnvSection::FindDataSourceNode(const CQelPath& path)
{
    // Only the source's name is compared, without regard to case, so the path of a table leads to
    // its source as well.
    return EqualsNoCase(path.getName(kQelEnvName), NameAt(kQelEnvName)) ? this : nullptr;
}

CQelDbSession* CEnvSection::OpenSession() const
{
    return CQelObj::getDb().openSession(*GetPath());
}

void CEnvSection::CloseSession()
{
    // The data view of the source goes before the session does. The chooser leaves it alone.
    if (Tree().IsManager())
        CloseDataViewOfSource(*GetPath());
    if (CQelDbSession* session = CQelObj::getDb().getSession(*GetPath()))
        CQelObj::getDb().closeSession(session);
}

int CEnvSection::GetMenuResourceId() const
{
    return IDR_DATA_SOURCE_NODE_MENU;
}

void CEnvSection::UpdateContextMenu(CMenu& popup) const
{
    UpdateConnectionItems(popup);
    // The two items exclude each other: synchronizing needs a connection, configuring needs its
    // absence.
    popup.EnableMenuItem(ID_SOURCE_SYNCHRONIZE, IsConnected());
    popup.EnableMenuItem(ID_NODE_CONFIGURE, !IsConnected());
}
