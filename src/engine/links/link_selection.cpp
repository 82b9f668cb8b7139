/*
 * Keeps sets of link ids and resolves them against a drawing's store on demand. The constructor
 * sorts the ids and drops repeats, and the set operations rely on that order and keep it. The
 * store is held weakly, so once the drawing is closed the look-ups find nothing. The variant for
 * nested objects builds its set anew from the chosen levels whenever the nesting, level or mode is
 * set.
 */
#include "engine/links/link_selection.h"

#include "engine/store/store.h"

#include <algorithm>

namespace {

std::set<QelRecordId> TemplatesMatching(const QelStore& store, const CQelPath& pattern)
{
    // A link template is known by its name, even when the copy at hand still names a table that it has left.
    if (pattern.isA() == kQelLTable)
        return {store.linkTemplates.idOf(pattern.linkTemplateName())};
    // An empty name equals no filled one, so a path that names just a table would match no named
    // template; "*" stands in for it.
    const CString name = pattern.linkTemplateName();
    const CQelPath wanted = pattern.withName(kQelRecordName, name.empty() ? kQelAnyName : name);
    std::set<QelRecordId> ids;
    for (const auto& linkTemplate : store.linkTemplates.list()) {
        if (*linkTemplate == wanted)
            ids.insert(store.linkTemplates.idOf(linkTemplate->name()));
    }
    return ids;
}

// Calls visit(link) for those links of the selection that exist.
template <class Visit>
void ForEachLink(const CQelLLinkSel& selection, Visit visit)
{
    const QelStore* store = selection.store();
    for (const QelLinkId id : selection.ids()) {
        if (const auto link = store ? store->link(id) : nullptr)
            visit(*link);
    }
}

} // namespace

CQelLLinkSel::CQelLLinkSel(const QelStore& store, std::vector<QelLinkId> links)
    : m_store(store.weak()), m_links(std::move(links))
{
    // Must stay sorted and unique: set_union and set_difference need sorted input, and positions
    // count in this order.
    std::sort(m_links.begin(), m_links.end());
    m_links.erase(std::unique(m_links.begin(), m_links.end()), m_links.end());
}

bool CQelLLinkSel::init(const CQelPath& linkTemplate)
{
    clear();
    const QelStore* working = QelStore::Working();
    if (!working)
        return false;
    m_store = working->weak();
    for (const QelRecordId id : TemplatesMatching(*working, linkTemplate))
        add(CQelLLinkSel(*working, working->linksOfTemplate(id)));
    return true;
}

bool CQelLLinkSel::initByIdArray(std::span<const YkDbObjectId> objects)
{
    clear();
    // The first object that exists decides the drawing for the whole list; the others are looked
    // up in that same store.
    const auto existing = std::find_if(objects.begin(), objects.end(), ykdbOpenYkDbEntity);
    const QelStore* owner = existing == objects.end() ? nullptr : QelStore::Of(*existing);
    if (!owner)
        return false;
    std::vector<QelLinkId> links;
    for (const YkDbObjectId object : objects) {
        const std::vector<QelLinkId> found = owner->linksWithin(object);
        links.insert(links.end(), found.begin(), found.end());
    }
    // Several objects may lead to the same link, such as an object and its label; the constructor
    // drops the repeats.
    return add(CQelLLinkSel(*owner, std::move(links)));
}

// An empty selection goes with any drawing, whatever store it still refers to.
bool CQelLLinkSel::isCompatible(const CQelLLinkSel& other) const
{
    return m_links.empty() || other.m_links.empty() || store() == other.store();
}

bool CQelLLinkSel::add(const CQelLLinkSel& other)
{
    if (!isCompatible(other))
        return false;
    // Only an empty selection changes its drawing here; otherwise both stores are known to be the
    // same.
    if (m_links.empty())
        m_store = other.m_store;
    std::vector<QelLinkId> all;
    std::set_union(m_links.begin(), m_links.end(), other.m_links.begin(), other.m_links.end(), std::back_inserter(all));
    m_links = std::move(all);
    return true;
}

// Works by two subtractions: {1, 2, 3} with {2, 3, 4} gives onlyHere {1}, and taking that away
// leaves {2, 3}. For another drawing the first one fails and this selection stays unchanged.
bool CQelLLinkSel::intersec(const CQelLLinkSel& other)
{
    CQelLLinkSel onlyHere(*this);
    return onlyHere.subtract(other) && subtract(onlyHere);
}

bool CQelLLinkSel::subtract(const CQelLLinkSel& other)
{
    if (!isCompatible(other))
        return false;
    std::vector<QelLinkId> rest;
    std::set_difference(m_links.begin(), m_links.end(), other.m_links.begin(), other.m_links.end(),
                        std::back_inserter(rest));
    m_links = std::move(rest);
    return true;
}

int CQelLLinkSel::filter(const CQelPath& linkTemplate)
{
    // Must come first: the filter below dereferences each link without a test. Without a store it
    // empties the selection, so the answer is 0.
    check();
    if (const QelStore* owner = store()) {
        const std::set<QelRecordId> wanted = TemplatesMatching(*owner, linkTemplate);
        std::erase_if(m_links, [&](QelLinkId id) { return !wanted.contains(owner->link(id)->linkTemplate); });
    }
    return length();
}

void CQelLLinkSel::check()
{
    const QelStore* owner = store();
    std::erase_if(m_links, [owner](QelLinkId id) { return !owner || !owner->link(id); });
}

void CQelLLinkSel::addId(QelLinkId id)
{
    // When ids of a closed drawing are still held, the working store differs from the expired one
    // and add refuses the id.
    if (const QelStore* owner = store() ? store() : QelStore::Working())
        add(CQelLLinkSel(*owner, {id}));
}

void CQelLLinkSel::delId(QelLinkId id)
{
    std::erase(m_links, id);
}

QelLinkId CQelLLinkSel::getId(int position) const
{
    // Link ids start at 1, so del() with a position out of range passes on -1 and removes nothing.
    return position >= 0 && position < length() ? m_links[static_cast<size_t>(position)] : -1;
}

std::optional<CQelLLink> CQelLLinkSel::getPosLink(int position) const
{
    const QelStore* owner = store();
    const auto link = owner ? owner->link(getId(position)) : nullptr;
    return link ? std::optional(owner->describe(getId(position), *link)) : std::nullopt;
}

std::optional<CQelLKey> CQelLLinkSel::getPosKey(int position) const
{
    const auto link = getPosLink(position);
    // The key is copied out, as the link it belongs to ends with this call.
    return link ? std::optional(*link->getKey()) : std::nullopt;
}

CString CQelLLinkSel::getPosName(int position) const
{
    const auto link = getPosLink(position);
    return link ? link->getPath()->name() : CString();
}

CQelList<CQelLTable> CQelLLinkSel::getPaths() const
{
    CQelList<CQelLTable> templates;
    // The set only tells which templates have been met; the list keeps them in order of first
    // appearance.
    std::set<QelRecordId> seen;
    ForEachLink(*this, [&](const QelLinkRecord& link) {
        if (seen.insert(link.linkTemplate).second)
            templates.push_back(store()->linkTemplates.at(link.linkTemplate));
    });
    return templates;
}

CQelDEntSel CQelLLinkSel::select() const
{
    CQelDEntSel objects;
    ForEachLink(*this, [&](const QelLinkRecord& link) { objects.add(link.object); });
    return objects;
}

bool CQelLLinkSel::isUpdatable() const
{
    // Stays true when there are no links to ask, so erasing an empty selection succeeds.
    bool updatable = true;
    ForEachLink(*this, [&](const QelLinkRecord& link) { updatable = updatable && store()->isUpdatable(link); });
    return updatable;
}

bool CQelLLinkSel::erase()
{
    // Tested for the whole selection before the first removal, so a refusal leaves every link in
    // place.
    if (!isUpdatable())
        return false;
    if (QelStore* owner = store()) {
        const YkDbUndoGroup step(&owner->drawing());
        for (const QelLinkId id : m_links)
            owner->removeLink(id);
    }
    clear();
    return true;
}

bool CQelLLinkSel::unErase()
{
    QelStore* owner = store();
    if (!owner)
        return false;
    const YkDbUndoGroup step(&owner->drawing());
    // Counting visits every id and so restores each link it can; a search for the first success
    // would stop there.
    return std::count_if(m_links.begin(), m_links.end(), [owner](QelLinkId id) { return owner->unremoveLink(id); }) > 0;
}

bool CQelLSContainer::init(std::span<const YkDbObjectId> nesting, const CQelPath& linkTemplate)
{
    m_nesting = CQelDEntSel(nesting).getIdArray();
    m_filter.copyFrom(linkTemplate);
    // Set directly rather than through the setters, so that the selection is filled once, with all
    // the new values.
    m_nDepth = 0;
    m_bOuterLevels = true;
    refill();
    return !m_nesting.empty();
}

// With three levels, false gives 3, while the highest level that setDepth takes is 2.
std::int64_t CQelLSContainer::getDepth(bool chosen) const
{
    return chosen ? m_nDepth : std::ssize(m_nesting);
}

bool CQelLSContainer::setDepth(std::int64_t level)
{
    if (level < 0 || level >= std::ssize(m_nesting))
        return false;
    m_nDepth = level;
    refill();
    return true;
}

void CQelLSContainer::setMode(bool outerLevels)
{
    m_bOuterLevels = outerLevels;
    refill();
}

void CQelLSContainer::refill()
{
    clear();
    // With three levels and depth 1, the mode set takes levels 1 and 2; without it the loop ends
    // after level 1.
    for (std::int64_t level = m_nDepth; level < std::ssize(m_nesting) && (m_bOuterLevels || level == m_nDepth);
         ++level) {
        const YkDbObjectId object = m_nesting[static_cast<size_t>(level)];
        if (const QelStore* owner = QelStore::Of(object)) {
            const QelStore::LinkSet& links = owner->linksTouching(object);
            add(CQelLLinkSel(*owner, {links.begin(), links.end()}));
        }
    }
    filter(m_filter);
}
