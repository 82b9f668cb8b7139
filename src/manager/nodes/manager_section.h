#pragma once

#include "manager/document_list.h"
#include "manager/nodes/section.h"

class CDataSourceSection;
class CDrawingSection;
class YkDbDatabase;

// The root of the tree. It has no item, so its children are the top level: the open drawings, in the palette only, and
// then the data sources.
class CManagerSection final : public CSection {
public:
    explicit CManagerSection(CManagerTree& tree);

    // Lists the drawings and the data sources. Called once.
    void InsertIntoTree();

    CString GetDisplayText() const override { return {}; }
    CEnvSection* FindDataSourceNode(const CQelPath& path) override;

    CDataSourceSection& DataSources() const { return *m_pDataSources; }
    const CJexDocumentList& Documents() const { return m_documents; }

    // Null when there is none. The name is that of CJexDocument::GetFileName, and its letter case matters.
    CDrawingSection* FindDrawingByFileName(CStringView name) const;
    CDrawingSection* FindDrawingByDatabase(const YkDbDatabase* drawing) const;

    void AddDocument(YkApDocument& document);
    void RemoveDocument(const YkApDocument& document);
    // A template or query has come into the drawing.
    void OnObjectAppended(const YkDbDatabase* drawing, const CQelObj& object);

private:
    void PopulateDocuments();
    CDrawingSection* AddDrawingNode(const CJexDocument& document);

    std::shared_ptr<CDataSourceSection> m_pDataSources;
    CJexDocumentList m_documents;
};
