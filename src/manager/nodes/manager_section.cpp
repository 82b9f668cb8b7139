/*
 * Builds the top level of the tree and routes document and engine events to the right drawing
 * node. The data sources go in first, because their item marks the place ahead of which each
 * drawing is inserted. Drawings are matched by their database, and a file name is first resolved
 * to a database through the document list.
 */
#include "manager/nodes/manager_section.h"

#include "host/api/documents.h"
#include "manager/manager_tree.h"
#include "manager/nodes/data_source_sections.h"
#include "manager/nodes/drawing_section.h"

CManagerSection::CManagerSection(CManagerTree& tree) : m_pDataSources(std::make_shared<CDataSourceSection>())
{
    // No section inserts the root, so it sets its own tree pointer; InsertIntoTree later hands
    // that pointer down to the children.
    m_pTree = &tree;
}

void CManagerSection::InsertIntoTree()
{
    // Qualified because this class's own InsertIntoTree hides the inherited one.
    if (!CSection::InsertIntoTree(m_pDataSources, nullptr))
        return;
    m_pDataSources->Populate(false);
    Tree().Expand(m_pDataSources->GetItem());
    if (Tree().IsManager())
        PopulateDocuments();
}

void CManagerSection::PopulateDocuments()
{
    m_documents.Fill();
    m_documents.AttachReactors(Tree());
    for (const CJexDocument& document : m_documents.Elements())
        AddDrawingNode(document);
}

CEnvSection* CManagerSection::FindDataSourceNode(const CQelPath& path)
{
    return m_pDataSources->FindDataSourceNode(path);
}

CDrawingSection* CManagerSection::FindDrawingByFileName(CStringView name) const
{
    for (const CJexDocument& document : m_documents.Elements()) {
        if (document.GetFileName() == name)
            return FindDrawingByDatabase(document.Host().database());
    }
    return nullptr;
}

CDrawingSection* CManagerSection::FindDrawingByDatabase(const YkDbDatabase* drawing) const
{
    for (const auto& child : Children()) {
        // The children include the data source section, so the cast can fail and that child is
        // skipped.
        auto* node = dynamic_cast<CDrawingSection*>(child.get());
        if (node && node->GetDocument() && node->GetDocument()->database() == drawing)
            return node;
    }
    return nullptr;
}

void CManagerSection::AddDocument(YkApDocument& document)
{
    if (!m_documents.Add(document))
        return;
    if (const CDrawingSection* node = AddDrawingNode(CJexDocument(document)))
        Tree().SelectWithoutSwitching(*node);
}

CDrawingSection* CManagerSection::AddDrawingNode(const CJexDocument& document)
{
    const auto node = std::make_shared<CDrawingSection>(document);
    if (!CSection::InsertIntoTree(node, nullptr, m_pDataSources->GetItem()))
        return nullptr;
    node->Populate(true);
    Tree().Expand(node->GetItem());
    return node.get();
}

void CManagerSection::RemoveDocument(const YkApDocument& document)
{
    if (CDrawingSection* node = FindDrawingByDatabase(document.database()))
        RemoveNode(*node);
    // Runs even if no node was found, so the list does not keep a document that never got one.
    m_documents.Remove(document);
}

void CManagerSection::OnObjectAppended(const YkDbDatabase* drawing, const CQelObj& object)
{
    // Only a copy made through CloneChild goes on to label editing; other additions just get their
    // node.
    CDrawingSection* node = FindDrawingByDatabase(drawing);
    const CItem* child = node ? node->OnChildAdded(object) : nullptr;
    if (!child || !node->IsCopying())
        return;
    // The user names the copy at once.
    const HTREEITEM item = child->GetItem();
    // Selection comes first, since a record node's UpdateToolbarState is what turns label editing
    // on.
    Tree().SelectItem(item);
    Tree().EditLabel(item);
}
