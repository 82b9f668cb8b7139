#pragma once

#include "engine/records/path.h"
#include "platform/ui/controls/tree_ctrl.h"
#include "platform/ui/drag_drop.h"

class CEnvSection;
class CManagerTree;
class CMenu;
class CQelDbSession;
class CSection;

// An index into the list of the nodes' icons.
enum class NodeImage {
    Drawing,
    DrawingReadOnly,
    LinkTemplate,
    LinkTemplateDisconnected,
    LabelTemplate,
    LabelTemplateDisconnected,
    Query,
    QueryDisconnected,
    DataSources,
    Schema,
    Table,
    TableAttached,
    Catalog,
    DataSourceDisconnected,
    DataSource,
};

// A node of the manager tree: what one item stands for, and what the user can do with it.
//
// A section owns its nodes, and the tree shares that ownership while it runs one of them, because a node's own command
// may remove it. A removed node has no item and no parent, and all its operations stay safe.
class CItem {
public:
    CItem() = default;
    virtual ~CItem() = default;
    CItem(const CItem&) = delete;
    CItem& operator=(const CItem&) = delete;

    HTREEITEM GetItem() const { return m_hItem; }
    // The root for a node at the top level.
    CSection* GetParentNode() const { return m_pParent; }

    // The node's own copy of its engine object, or null. Hold on to it across a call that may change the engine.
    std::shared_ptr<const CQelPath> GetPath() const { return m_pCopy; }
    const CQelObj* GetObject() const { return m_pCopy.get(); }
    EQelClassId GetClassId() const { return m_pCopy ? m_pCopy->isA() : kQelNoClass; }
    void SetObjectCopy(const CQelPath& object) { AdoptObject(QelClone(object)); }
    void AdoptObject(std::shared_ptr<const CQelPath> object) { m_pCopy = std::move(object); }

    // ---- Appearance

    // An empty text leaves the item as it is.
    virtual CString GetDisplayText() const = 0;
    virtual NodeImage GetImageIndex() const { return NodeImage::Drawing; }
    // Gives the item its text and image.
    virtual void UpdateItem();
    void Refresh() { UpdateItem(); }

    // ---- What the user does

    // Lists what lies below a section; on any node, the action of a double click. Connects only when told to.
    virtual void Populate(bool /*connect*/) {}
    // The node has been selected.
    virtual void UpdateToolbarState();
    virtual bool IsButtonEnabled(int /*command*/) const { return false; }
    void ShowContextMenu(CPoint screenPoint);
    virtual void OnCommand(int /*command*/) {}
    virtual bool Rename(CStringView /*newName*/) { return false; }
    virtual DROPEFFECT GetDragEffects() const { return DROPEFFECT_NONE; }

    void SetState(bool active) { m_bActive = active; }
    // Makes the node's drawing, if it has one, the engine's working drawing; see WorkingDrawingScope. False for a node
    // that cannot take commands.
    virtual bool Activate() const { return m_bActive; }

    // ---- The node's data source

    // Null when the tree has no node for the path's data source.
    virtual CEnvSection* FindDataSourceNode(const CQelPath& /*path*/) { return nullptr; }
    // Opens the session if need be. Null when the data source is not in the tree.
    virtual CQelDbSession* GetDbSession() const;
    bool IsConnected() const;
    // With the login that the data source remembers. Reports nothing.
    bool Connect();
    // Commits and closes a data view of this data source first; false when that refuses.
    bool Disconnect();
    // Connects, and shows the node's table, or the result of its query, in the data view.
    void OpenTable(bool editable);

protected:
    CManagerTree& Tree() const { return *m_pTree; }

    virtual int GetMenuResourceId() const { return 0; }
    virtual void UpdateContextMenu(CMenu& /*popup*/) const {}

    // The name at one level of the node's path.
    CString NameAt(EQelDoNameCode level) const;
    // Makes the node's path the engine's current one, and answers it.
    std::shared_ptr<const CQelPath> MakePathCurrent() const;
    // A new label template for the node's table.
    void DefineLabelTemplate() const;
    // Connected, to a source that can be written.
    bool AllowsUpdates() const;
    // Enables whichever of "Connect" and "Disconnect" applies.
    void UpdateConnectionItems(CMenu& popup) const;
    // After a failure, shows the reasons and lets the user repair the data source and try once more.
    bool ConnectOrRepair();
    // Tells the user when the data source stays connected.
    void DisconnectOrReport();

private:
    friend class CSection;
    friend class CManagerSection;

    // Takes a copy of the object, if there is one and the node has none yet.
    void InitObject(const CQelPath* object);
    virtual void OnRemoved();

    CManagerTree* m_pTree = nullptr;
    CSection* m_pParent = nullptr;
    HTREEITEM m_hItem = HTREEITEM::None;
    std::shared_ptr<const CQelPath> m_pCopy;
    bool m_bActive = true;
};

// Connects the path's data source, or tells the user that it cannot.
bool ConnectOrReport(const CQelPath& path);
