/*
 * Answers questions about the links of an object and the templates of the working drawing, and
 * passes transactions on to the data source system. Questions about an object go to the drawing
 * that holds it, those about templates to the working one, so the two may concern different
 * drawings. The store is looked up anew on each call, and without one the answer is zero, null,
 * false or an empty list.
 */
#include "engine/links/link_system.h"

#include "engine/store/store.h"
#include "engine/system.h"

#include <algorithm>

namespace {

template <class Template>
CQelList<Template> OfTable(CQelList<Template> templates, const CQelPath& table)
{
    // The list was passed by value, so the caller's and the store's own lists stay whole. The
    // template's own name plays no part in the comparison.
    std::erase_if(templates, [&](const auto& candidate) { return !candidate->isSameTable(table); });
    return templates;
}

} // namespace

int CQelLMemory::getLinkCountFromEntity(YkDbObjectId object, EQelLinkType type) const
{
    const QelStore* store = QelStore::Of(object);
    // Without this test the text or leader of an attached label would count the link of the object
    // it points at, since linksWithin finds links by those as well.
    if (!store || store->linkOfComponent(object))
        return 0;
    const std::vector<QelLinkId> links = store->linksWithin(object);
    return static_cast<int>(std::count_if(links.begin(), links.end(), [&](QelLinkId id) {
        return type == EQelLinkType::Any || store->link(id)->type() == type;
    }));
}

bool CQelLMemory::isLeaderLinkComponent(YkDbObjectId object) const
{
    const QelStore* store = QelStore::Of(object);
    return store && store->linkOfComponent(object);
}

std::shared_ptr<const CQelLTable> CQelLSys::getTable(CStringView name) const
{
    const QelStore* store = QelStore::Working();
    return store ? store->linkTemplates.find(name) : nullptr;
}

std::shared_ptr<const CQelLLabelDef> CQelLSys::getLabel(CStringView name) const
{
    const QelStore* store = QelStore::Working();
    return store ? store->labelTemplates.find(name) : nullptr;
}

CQelList<CQelLTable> CQelLSys::getFullTabList() const
{
    const QelStore* store = QelStore::Working();
    return store ? store->linkTemplates.list() : CQelList<CQelLTable>();
}

CQelList<CQelLLabelDef> CQelLSys::getFullLabList() const
{
    const QelStore* store = QelStore::Working();
    return store ? store->labelTemplates.list() : CQelList<CQelLLabelDef>();
}

CQelList<CQelLTable> CQelLSys::getTabList(const CQelPath& table) const
{
    return OfTable(getFullTabList(), table);
}

CQelList<CQelLLabelDef> CQelLSys::getLabelList(const CQelPath& table) const
{
    return OfTable(getFullLabList(), table);
}

bool CQelLSys::TemplateHasLnkObjects(const CQelPath& linkTemplate) const
{
    const QelStore* store = QelStore::Working();
    // Only the name at level 5 is read; the table levels of the path are ignored.
    return store && store->hasLinks(store->linkTemplates.idOf(linkTemplate.getName(kQelRecordName)));
}

bool CQelLSys::startTrans()
{
    return getQelCSys().startTrans();
}

bool CQelLSys::commitTrans()
{
    return getQelCSys().commitTrans();
}

bool CQelLSys::rollbackTrans()
{
    return getQelCSys().rollbackTrans();
}
