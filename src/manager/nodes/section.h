#pragma once

#include "manager/nodes/item.h"

#include <span>

// A node with nodes below it, which it owns.
class CSection : public CItem {
public:
    // The children first.
    void UpdateItem() override;
    // Asks the children in order.
    CEnvSection* FindDataSourceNode(const CQelPath& path) override;
    void OnItemExpanding() { UpdateItem(); }

    // The child that holds this link template, label template or query; null for anything else.
    CItem* FindChild(const CQelObj& object) const;
    // Removes the node of the object, not the object itself. False when there is none.
    bool RemoveChild(const CQelObj& object);
    void DeleteAllChildren();

    // Whether the node may be dropped here, and the copying of its object when it is.
    virtual bool CanDrop(const CItem& /*node*/) const { return false; }
    virtual bool DropChild(const CItem& /*node*/) { return false; }

protected:
    // In the order of their items, except where a child was inserted ahead of another.
    const std::vector<std::shared_ptr<CItem>>& Children() const { return m_children; }

    // Gives the node a copy of the object, if there is one, and an item ahead of `before` or last. False, and the node
    // is not kept, when no item can be made.
    bool InsertIntoTree(const std::shared_ptr<CItem>& node, const CQelPath* object, HTREEITEM before = HTREEITEM::None);
    // The same for a new node of that kind; null on failure.
    template <class Node>
    Node* AddChild(const CQelPath& object, HTREEITEM before = HTREEITEM::None)
    {
        const auto node = std::make_shared<Node>();
        return InsertIntoTree(node, &object, before) ? node.get() : nullptr;
    }

    // Records that compare equal have the same name without regard to case, unless one of them has any name ("*"). Far
    // cheaper than the comparison, which may ask the data source how it compares names.
    static bool NamesMayMatch(const CQelPath& a, const CQelPath& b);

    void RemoveNode(CItem& child);
    void RemoveNodes(std::span<CItem* const> children);
    // Removes the children of that class whose objects are not in the list.
    void RemoveStaleChildren(EQelClassId classId, const CQelList<CQelPath>& list);

private:
    void OnRemoved() override;

    std::vector<std::shared_ptr<CItem>> m_children;
};
