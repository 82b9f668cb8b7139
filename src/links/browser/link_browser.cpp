/*
 * Keeps a full set of links, the filtered part of it and one current link, and implements picking,
 * filtering, writing, erasing and restoring on them. Changes of position go through MoveTo, which
 * also raises the refresh flag; Run and the dialog take that flag to decide when to show the link
 * again. FilterAgain rebuilds the filtered set from the nested level, if an object was picked, or
 * else from the full set.
 */
#include "links/browser/link_browser.h"

#include "engine/system.h"
#include "host/api/selection.h"
#include "links/browser/catalogue.h"
#include "links/browser/key_text.h"

#include <utility>

bool CQelDlgLink::PickEntityLinks()
{
    const auto picked = ykedNEntSelP(CatalogueText(LinkMessage::PickObject));
    if (!picked)
        return false;
    YkDbObjectIdArray nesting{picked.value.object, CQelDEntity(picked.value.object).getMainEnt()};
    nesting.insert(nesting.end(), picked.value.containers.begin(), picked.value.containers.end());
    CQelLSContainer links;
    links.init(nesting);
    if (!InitFromSelection(links)) {
        ShowMessage(CatalogueText(LinkMessage::ObjectNotLinked));
        return false;
    }
    // A dialog can step outwards through the blocks; the command line cannot, and so gets all levels at once.
    links.setMode(isA() == kQelDlgLink);
    // Set only now, because InitFromSelection clears the nesting. FilterAgain then replaces the
    // links it had loaded with those of the nested level.
    m_nested = std::move(links);
    FilterAgain();
    return true;
}

bool CQelDlgLink::InitFromSelection(const CQelLLinkSel& links)
{
    m_links = m_allLinks = links;
    m_nested.reset();
    m_erasedLinks.clear();
    m_filter = CQelPath::Any();
    MoveTo(0);
    return m_links.length() > 0;
}

EQelDlgStatus CQelDlgLink::Run()
{
    if (m_allLinks.length() == 0) {
        if (!PickEntityLinks())
            return kQelDlgNothingToDo;
        if (const CQelPath* current = getQelCSys().getCurrent())
            ShowMessage(CatalogueText(GeneralMessage::CurrentPath, current->getPath()));
    }
    m_filter = CQelPath::Any();
    FilterAgain();
    // Ends without a return only when there is no current link, which is what the message below
    // reports. After the last link, RunStep itself ends the run.
    while (m_link) {
        if (TakeRefresh())
            PrintLinkInfo();
        if (const EQelDlgStatus status = RunStep(); status != kQelDlgAccepted)
            return status;
    }
    ShowMessage(CatalogueText(LinkMessage::NoLinksOnPath, m_filter.getPath()));
    return kQelDlgNothingToDo;
}

EQelDlgStatus CQelDlgLink::RunStep()
{
    // The bound is tested first, so the last link stays current instead of being cleared by a
    // failed move.
    return m_nIndex + 1 < m_links.length() && MoveTo(m_nIndex + 1) ? kQelDlgAccepted : kQelDlgNothingToDo;
}

void CQelDlgLink::PrintLinkInfo()
{
    ShowMessage(CatalogueText(LinkMessage::Position, m_nIndex + 1, m_links.length()));
    ShowMessage(CatalogueText(LinkMessage::Template, m_link->getPath()->getPath()));
    if (const CQelLLabelDef* labelTemplate = m_link->getLabel()) {
        ShowMessage(CatalogueText(LinkMessage::LabelColumns));
        for (const CString& column : labelTemplate->getDaCols().texts())
            ShowValue(u"\n%s", column);
    }
    ShowMessage(CatalogueText(LinkMessage::KeyValues));
    for (const KeyCell& cell : KeyCellsOf(*m_link->getKey()))
        ykutPrintf(u'\n' + KeyLine(cell));
}

bool CQelDlgLink::MoveTo(int index)
{
    m_link = m_links.getPosLink(index);
    // Index and link change together: either both are set or there is no link and the index is
    // kNoLink. The refresh is requested in both cases, so that a lost link also disappears from
    // view.
    m_nIndex = m_link ? index : kNoLink;
    m_bRefresh = true;
    return m_link.has_value();
}

bool CQelDlgLink::TakeRefresh()
{
    return std::exchange(m_bRefresh, false);
}

void CQelDlgLink::FilterAgain()
{
    if (m_nested)
        m_nested->setDepth(m_nested->getDepth(true)); // reads the level's links anew
    m_links = m_nested ? *m_nested : m_allLinks;
    m_links.filter(m_filter);
    MoveTo(0);
}

bool CQelDlgLink::WriteLinkKey(const CQelLKey& key)
{
    // Works on a copy, so a failed update leaves the current link with its old key.
    CQelLLink changed = m_link.value_or(CQelLLink());
    changed.setKey(key);
    if (!changed.update()) {
        ShowMessage(changed.isUpdatable() ? CatalogueText(GeneralMessage::KeyUnreadable)
                                          : CatalogueText(LinkMessage::Locked));
        return false;
    }
    m_link = std::move(changed);
    return true;
}

bool CQelDlgLink::EraseLink(int index)
{
    auto link = m_links.getPosLink(index);
    if (!link || !link->remove())
        return false;
    // A label may take further links with it.
    CQelLLinkSel gone = m_allLinks;
    m_allLinks.check();
    m_links.check();
    // What was there before the check and is missing after it has gone with this erasure. If 5
    // links shrink to 3, both lost links are kept for RestoreErasedLinks.
    gone.subtract(m_allLinks);
    m_erasedLinks.add(gone);
    return true;
}

int CQelDlgLink::EraseAllLinks()
{
    // The index advances only past links that cannot be erased, since erasing moves the next one
    // into its place. Of three links with the middle one locked, the first goes, the index steps
    // from 0 to 1, the last goes, and 1 remains.
    for (int index = 0; index < m_links.length();) {
        if (!EraseLink(index))
            ++index;
    }
    return m_links.length();
}

bool CQelDlgLink::RestoreErasedLinks()
{
    if (!m_erasedLinks.unErase())
        return false;
    // The full set must have the links back before FilterAgain derives the filtered set from it.
    m_allLinks.add(m_erasedLinks);
    m_erasedLinks.clear();
    FilterAgain();
    return true;
}
