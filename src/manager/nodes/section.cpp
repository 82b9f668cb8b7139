/*
 * Keeps a section's child list and the items in the tree control in step, and finds children by
 * their engine objects. The list owns the nodes, and a null parent pointer marks a child as
 * removed. Insertion creates the tree item before the node joins the list; removal deletes the
 * item, lets the node clear its links and then drops it from the list. Records are matched by
 * class, then by name, then by full comparison.
 */
#include "manager/nodes/section.h"

#include "manager/manager_tree.h"
#include "manager/nodes/manager_section.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

void CSection::UpdateItem()
{
    // The recursion lets one call on the root repaint the whole tree.
    for (const auto& child : m_children)
        child->UpdateItem();
    CItem::UpdateItem();
}

CEnvSection* CSection::FindDataSourceNode(const CQelPath& path)
{
    for (const auto& child : m_children) {
        if (CEnvSection* found = child->FindDataSourceNode(path))
            return found;
    }
    return nullptr;
}

CItem* CSection::FindChild(const CQelObj& object) const
{
    const EQelClassId classId = object.isA();
    // Only these three classes are looked up as records, which is what makes the cast below valid.
    if (classId != kQelLTable && classId != kQelLLabelDef && classId != kQelQuery)
        return nullptr;
    const auto& record = static_cast<const CQelPath&>(object);
    const auto found = std::ranges::find_if(m_children, [&](const auto& child) {
        // The class test comes first because a node without an object reports kQelNoClass; past
        // it, the copy can be dereferenced.
        return child->GetClassId() == classId && NamesMayMatch(*child->GetPath(), record) &&
               *child->GetObject() == object;
    });
    return found != m_children.end() ? found->get() : nullptr;
}

bool CSection::NamesMayMatch(const CQelPath& a, const CQelPath& b)
{
    const CString& first = a.getName(kQelRecordName);
    const CString& second = b.getName(kQelRecordName);
    // A cheap filter before the full comparison: "Pipes" and "PIPES" pass, "Pipes" and "Valves" do
    // not, and kQelAnyName on either side passes with any name.
    return first == kQelAnyName || second == kQelAnyName || EqualsNoCase(first, second);
}

bool CSection::RemoveChild(const CQelObj& object)
{
    CItem* child = FindChild(object);
    if (child)
        RemoveNode(*child);
    return child != nullptr;
}

void CSection::DeleteAllChildren()
{
    Tree().DeleteChildItems(GetItem());
    // The list is emptied before the nodes are told, while the exchanged copy keeps them alive
    // through the loop.
    for (const auto& child : std::exchange(m_children, {}))
        child->OnRemoved();
}

bool CSection::InsertIntoTree(const std::shared_ptr<CItem>& node, const CQelPath* object, HTREEITEM before)
{
    // The root has no item but is a valid parent; any other section without one has been removed
    // and takes no children.
    const bool removed = GetItem() == HTREEITEM::None && this != &Tree().Root();
    node->m_hItem = removed ? HTREEITEM::None : Tree().InsertNode(node, GetItem(), before);
    if (node->m_hItem == HTREEITEM::None)
        return false;
    node->m_pTree = m_pTree;
    node->m_pParent = this;
    node->InitObject(object);
    m_children.push_back(node);
    // Comes last because the text and image need the tree pointer and object copy set above.
    node->UpdateItem();
    return true;
}

void CSection::RemoveNode(CItem& child)
{
    CItem* const only = &child;
    RemoveNodes({&only, 1});
}

void CSection::RemoveNodes(std::span<CItem* const> children)
{
    for (CItem* child : children) {
        // The item goes first, since OnRemoved clears the handle. The list still owns each child
        // until the erase below.
        Tree().DeleteItem(child->GetItem());
        child->OnRemoved();
    }
    std::erase_if(m_children, [](const auto& node) { return node->GetParentNode() == nullptr; });
}

// See NamesMayMatch: only records of the same name, or of any name, are compared.
void CSection::RemoveStaleChildren(EQelClassId classId, const CQelList<CQelPath>& list)
{
    const auto nameOf = [](const CQelPath& record) -> const CString& { return record.getName(kQelRecordName); };
    // Upper-case keys give the same case-blind match as NamesMayMatch: a copy named "pipes" is
    // compared with the listed "Pipes" and the any-name records, not with "Valves". Several
    // records may share a name.
    std::unordered_multimap<CString, const CQelPath*> named;
    std::vector<const CQelPath*> anyName;
    for (const auto& object : list) {
        if (nameOf(*object) == kQelAnyName)
            anyName.push_back(object.get());
        else
            named.emplace(ToUpper(nameOf(*object)), object.get());
    }
    const auto isListed = [&](const CQelPath& copy) {
        const auto isCopy = [&](const CQelPath* object) { return *object == copy; };
        // A copy with the any-name value could equal a record of whatever name, so the index
        // cannot narrow the search.
        if (nameOf(copy) == kQelAnyName)
            return std::ranges::any_of(list, [&](const auto& object) { return isCopy(object.get()); });
        const auto [first, last] = named.equal_range(ToUpper(nameOf(copy)));
        return std::any_of(first, last, [&](const auto& entry) { return isCopy(entry.second); }) ||
               std::ranges::any_of(anyName, isCopy);
    };
    // Collected first, because RemoveNodes changes the list being walked.
    std::vector<CItem*> stale;
    for (const auto& child : m_children) {
        if (child->GetClassId() == classId && !isListed(*child->GetPath()))
            stale.push_back(child.get());
    }
    RemoveNodes(stale);
}

void CSection::OnRemoved()
{
    // Descendants are detached before the section itself, so nodes still held elsewhere lose their
    // parent too.
    for (const auto& child : std::exchange(m_children, {}))
        child->OnRemoved();
    CItem::OnRemoved();
}
