/*
 * Keeps the documents shown in the tree and controls how long the reactors listen. Add, which Fill
 * uses too, refuses duplicates, and Remove finds a document by its address. Creating the Reactors
 * object attaches all its reactors and destroying it detaches them, so m_pReactors alone tells
 * whether they are attached.
 */
#include "manager/document_list.h"

#include "engine/system.h"
#include "manager/reactors.h"
#include "platform/base/files.h"

#include <algorithm>

namespace {

// A reactor that listens to its source for as long as it lives.
template <class Reactor, class Interface>
class Attached {
public:
    Attached(YkReactorList<Interface>* source, CManagerTree& tree) : m_reactor(tree), m_attachment(source, &m_reactor)
    {
    }

private:
    // Must stay ahead of the attachment, which takes its address: members are destroyed in reverse
    // order, so the reactor outlives its attachment.
    Reactor m_reactor;
    YkReactorAttachment<Interface> m_attachment;
};

} // namespace

struct CJexDocumentList::Reactors {
    // Must be the first member, because the initializers below use it and run in the order of
    // declaration.
    CManagerTree& tree;
    Attached<CJexDocManReactor, YkApDocManagerReactor> documents{ykDocManagerPtr(), tree};
    Attached<CJexEditorReactor, YkEditorReactor> editor{ykedEditor(), tree};
    Attached<CJexLinkTReactor, CQelObjReactor> linkTemplates{&getQelCSys(), tree};
    Attached<CJexLabelTReactor, CQelObjReactor> labelTemplates{&getQelCSys(), tree};
    Attached<CJexGroupTReactor, CQelObjReactor> groups{&getQelCSys(), tree};
    Attached<CJexQueryReactor, CQelObjReactor> queries{&getQelCSys(), tree};
    Attached<CJexATabReactor, CQelObjReactor> attachedTables{&getQelCSys(), tree};

    explicit Reactors(CManagerTree& managerTree) : tree(managerTree) {}
};

CString CJexDocument::GetFileName() const
{
    return Host().fileName().empty() ? Host().title() : FromPath(Host().fileName());
}

CJexDocumentList::CJexDocumentList() = default;

CJexDocumentList::~CJexDocumentList()
{
    DetachReactors();
}

void CJexDocumentList::Fill()
{
    for (YkApDocument* document : ykDocManagerPtr()->documents())
        Add(*document);
}

bool CJexDocumentList::Add(YkApDocument& document)
{
    if (std::ranges::count(m_documents, CJexDocument(document)) > 0)
        return false;
    m_documents.emplace_back(document);
    return true;
}

void CJexDocumentList::Remove(const YkApDocument& document)
{
    std::erase_if(m_documents, [&](const CJexDocument& listed) { return &listed.Host() == &document; });
}

void CJexDocumentList::AttachReactors(CManagerTree& tree)
{
    // While reactors are attached a further call changes nothing, even with another tree; detach
    // first to switch.
    if (!m_pReactors)
        m_pReactors = std::make_unique<Reactors>(tree);
}

void CJexDocumentList::DetachReactors()
{
    m_pReactors.reset();
}
