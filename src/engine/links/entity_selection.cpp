/*
 * Keeps drawing objects as a list for the order and a set that refuses repeats, and passes them to
 * the host as what a user can pick. It also leads from a part of a label to the object that the
 * label belongs to.
 */
#include "engine/links/entity_selection.h"

#include "engine/store/store.h"
#include "host/api/documents.h"
#include "host/api/selection.h"

namespace {

// Each object, or the block that holds it: what the user can select.
CQelDEntSel Selectable(const YkDbObjectIdArray& objects)
{
    CQelDEntSel selectable;
    for (const YkDbObjectId object : objects) {
        // Objects that do not open are left out. Two members of one block give that block once,
        // since add refuses repeats.
        if (ykdbOpenYkDbEntity(object))
            selectable.add(object.database()->outermost(object));
    }
    return selectable;
}

} // namespace

CQelDEntSel::CQelDEntSel(std::span<const YkDbObjectId> objects)
{
    for (const YkDbObjectId object : objects)
        add(object);
}

void CQelDEntSel::add(YkDbObjectId object)
{
    if (m_members.insert(object).second)
        m_objects.push_back(object);
}

void CQelDEntSel::add(const CQelDEntSel& other)
{
    // Adding a selection to itself pushes nothing, so the list does not grow under this loop.
    for (const YkDbObjectId object : other.m_objects)
        add(object);
}

void CQelDEntSel::clear()
{
    m_objects.clear();
    m_members.clear();
}

void CQelDEntSel::erasePickfirst() const
{
    const CQelDEntSel objects = Selectable(m_objects);
    YkApDocManager& documents = *ykDocManagerPtr();
    // The first object tells the drawing. An empty selection goes to the current document and
    // empties its pick-first set.
    YkApDocument* document =
        objects.length() > 0 ? documents.document(objects.ssname(0).database()) : documents.curDocument();
    if (document)
        document->setPickfirst(objects.getIdArray());
}

void CQelDEntSel::redrawPickfirst(EQelRedrawMode mode) const
{
    ykedHighlight(Selectable(m_objects).getIdArray(), mode == kQelHighlight);
}

YkDbObjectId CQelDEntity::getMainEnt() const
{
    const QelStore* store = QelStore::Of(m_object);
    const auto link = store ? store->linkOfComponent(m_object) : nullptr;
    return link ? link->object : m_object;
}
