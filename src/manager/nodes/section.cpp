#include "manager/nodes/section.h"

#include "manager/manager_tree.h"
#include "manager/nodes/manager_section.h"

#include <algorithm>
#include <utility>

void CSection::UpdateItem()
{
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
    if (classId != kQelLTable && classId != kQelLLabelDef && classId != kQelQuery)
        return nullptr;
    const auto found = std::ranges::find_if(
        m_children, [&](const auto& child) { return child->GetClassId() == classId && *child->GetObject() == object; });
    return found != m_children.end() ? found->get() : nullptr;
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
    for (const auto& child : std::exchange(m_children, {}))
        child->OnRemoved();
}

bool CSection::InsertIntoTree(const std::shared_ptr<CItem>& node, const CQelPath* object, HTREEITEM before)
{
    const bool removed = GetItem() == HTREEITEM::None && this != &Tree().Root();
    node->m_hItem = removed ? HTREEITEM::None : Tree().InsertNode(node, GetItem(), before);
    if (node->m_hItem == HTREEITEM::None)
        return false;
    node->m_pTree = m_pTree;
    node->m_pParent = this;
    node->InitObject(object);
    m_children.push_back(node);
    node->UpdateItem();
    return true;
}

void CSection::RemoveNode(CItem& child)
{
    Tree().DeleteItem(child.GetItem());
    child.OnRemoved();
    std::erase_if(m_children, [](const auto& node) { return node->GetParentNode() == nullptr; });
}

void CSection::RemoveStaleChildren(EQelClassId classId, const CQelList<CQelPath>& list)
{
    for (const auto& child : std::vector(m_children)) {
        const auto isChilds = [&](const auto& object) { return *object == *child->GetObject(); };
        if (child->GetClassId() == classId && std::ranges::none_of(list, isChilds))
            RemoveNode(*child);
    }
}

void CSection::OnRemoved()
{
    for (const auto& child : std::exchange(m_children, {}))
        child->OnRemoved();
    CItem::OnRemoved();
}
