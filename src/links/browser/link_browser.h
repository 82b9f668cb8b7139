#pragma once

#include "engine/links/link_selection.h"
#include "links/browser/dialog_op.h"

inline constexpr EQelClassId kQelDlgLink{83};

// Holds some links of the working drawing, of which one is the current link. By itself it is the command-line form:
// it reports the links of a picked object and of the blocks around it.
class CQelDlgLink : public CQelDlgOp {
public:
    static constexpr int kNoLink = -1;

    EQelClassId isA() const override { return kQelDlgLink; }
    bool isKindOf(EQelClassId id) const override { return id == kQelDlgLink || CQelDlgOp::isKindOf(id); }

    bool init() override { return PickEntityLinks(); }
    EQelDlgStatus Run() override;

    // Each is false when there are no links.
    bool PickEntityLinks();
    bool InitFromSelection(const CQelLLinkSel& links);

    // The links that pass the filter.
    const CQelLLinkSel& Links() const { return m_links; }
    int CurrentIndex() const { return m_nIndex; }
    // Null when there is none.
    const CQelLLink* CurrentLink() const { return m_link ? &*m_link : nullptr; }

protected:
    // What the command-line form does after it has reported a link; it goes on while this answers "accepted". Here, it
    // moves on to the next link.
    virtual EQelDlgStatus RunStep();
    // May refuse to have the key of the row that meets the SQL condition edited.
    virtual bool AcceptKeyRow(const CQelPath& /*table*/, CStringView /*condition*/) { return true; }

    // Loads that link, to be shown. False, and no current link, when there is none at the index.
    bool MoveTo(int index);
    // Whether MoveTo has been called since this was last asked.
    bool TakeRefresh();
    // Keeps the links that match m_filter, and moves to the first.
    void FilterAgain();
    const CQelLLinkSel& AllLinks() const { return m_allLinks; }
    // The links of a picked object, level by level; null when they were given as a selection.
    CQelLSContainer* Nesting() { return m_nested ? &*m_nested : nullptr; }

    // Gives the current link the key, in the drawing. Reports a failure.
    bool WriteLinkKey(const CQelLKey& key);
    bool EraseLink(int index);
    // Answers how many links remain.
    int EraseAllLinks();
    // Brings back what the two above have erased.
    bool RestoreErasedLinks();

    CQelPath m_filter = CQelPath::Any();

private:
    void PrintLinkInfo();

    CQelLLinkSel m_links;
    CQelLLinkSel m_allLinks; // before filtering
    std::optional<CQelLSContainer> m_nested;
    CQelLLinkSel m_erasedLinks;
    int m_nIndex = kNoLink;
    std::optional<CQelLLink> m_link;
    bool m_bRefresh = false;
};
