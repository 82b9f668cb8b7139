#pragma once

#include "platform/base/text.h"

#include <memory>

class CManagerTree;
class YkApDocument;

// A host document that the tree shows. It must not outlive that document.
class CJexDocument {
public:
    explicit CJexDocument(YkApDocument& document) : m_pDocument(&document) {}

    YkApDocument& Host() const { return *m_pDocument; }
    // The full path, or the title of a drawing that has not been saved yet.
    CString GetFileName() const;

    bool operator==(const CJexDocument&) const = default;

private:
    YkApDocument* m_pDocument;
};

// The documents of the palette's tree, in the order of their nodes, and the reactors that keep that tree and the
// palette in step with the host and the engine.
class CJexDocumentList {
public:
    CJexDocumentList();
    ~CJexDocumentList();

    const std::vector<CJexDocument>& Elements() const { return m_documents; }
    // Adds the open documents.
    void Fill();
    // False when it is in the list already.
    bool Add(YkApDocument& document);
    void Remove(const YkApDocument& document);

    // The tree must outlive the attachment.
    void AttachReactors(CManagerTree& tree);
    void DetachReactors();

private:
    struct Reactors;

    std::vector<CJexDocument> m_documents;
    std::unique_ptr<Reactors> m_pReactors;
};
