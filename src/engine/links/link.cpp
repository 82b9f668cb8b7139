/*
 * Creates, changes and removes one link of a drawing, working on a detached copy. init fills or
 * empties the copy, the setters change it, and the store sees it only when make or update runs;
 * both first convert the key to the types of the store's own template. make finds its store
 * through the linked object, while update and remove use the store and id that the copy holds, and
 * refuse when these lead to no link.
 */
#include "engine/links/link.h"

#include "engine/labels/label_objects.h"
#include "engine/store/store.h"
#include "engine/system.h"
#include "engine/upi.h"

namespace {

// Gives the record the store's template of the key's name, and the values in that template's types.
bool TakeKey(const QelStore& store, const CQelLKey& key, QelLinkRecord& link)
{
    link.linkTemplate = store.linkTemplates.idOf(key.getPath().name());
    const auto linkTemplate = store.linkTemplates.at(link.linkTemplate);
    auto values = linkTemplate ? QelKeyConverter(linkTemplate->getColDsc()).convert(key.values()) : std::nullopt;
    // On false the template id has already been overwritten, so callers must pass a record they
    // can throw away.
    if (values)
        link.key = std::move(*values);
    return values.has_value();
}

bool IsUnusedText(const QelStore& store, YkDbObjectId object)
{
    const YkDbEntity* entity = store.drawing().entity(object);
    return entity && entity->as<YkDbText>() && store.linksTouching(object).empty();
}

} // namespace

void CQelLLink::init(EQelLinkType type)
{
    *this = {};
    m_type = type;
}

// A failed load leaves the copy as it was.
bool CQelLLink::init(QelLinkId id)
{
    const QelStore* store = QelStore::Working();
    const auto link = store ? store->link(id) : nullptr;
    if (link)
        *this = store->describe(id, *link);
    return link != nullptr;
}

void CQelLLink::setDaDsc(const CQelLLabelDef& labelTemplate)
{
    m_pLabelTemplate = std::make_shared<const CQelLLabelDef>(labelTemplate);
}

bool CQelLLink::make()
{
    // A plain link drops a label set earlier, so the failure path below has no text of it to
    // erase.
    if (m_type != EQelLinkType::AttachedLabel)
        m_label = m_type == EQelLinkType::FreeLabel ? m_object : YkDbObjectId();
    const YkDbUndoGroup step(m_object.database());
    if (QelStore* store = QelStore::Of(m_object); store && makeIn(*store))
        return true;
    if (const QelStore* store = QelStore::Of(m_label); store && IsUnusedText(*store, m_label))
        store->drawing().erase(m_label);
    return false;
}

bool CQelLLink::makeIn(QelStore& store)
{
    QelLinkRecord link;
    link.object = m_object;
    if (!m_key || !TakeKey(store, *m_key, link) || !getDwg().isUpdatable(m_object) || store.linkOfComponent(m_object))
        return false;
    if (m_type != EQelLinkType::Object) {
        link.label = m_label;
        link.labelTemplate = m_pLabelTemplate ? store.labelTemplates.idOf(m_pLabelTemplate->name()) : 0;
        if (link.labelTemplate == 0 || !IsUnusedText(store, m_label))
            return false;
        QelFitLeader(store, link);
    }
    m_store = store.weak();
    // An equal plain link is reused by taking over its id; ids start at 1, so 0 means there is
    // none yet.
    m_nId = link.hasLabel() ? 0 : store.findPlainLink(link);
    if (m_nId == 0)
        m_nId = store.addLink(std::move(link));
    return true;
}

bool CQelLLink::update()
{
    // isUpdatable proves that the store is open and the link exists, which the two dereferences
    // below rely on.
    if (!m_key || !isUpdatable())
        return false;
    QelStore& store = *m_store.lock();
    QelLinkRecord link = *store.link(m_nId);
    if (!TakeKey(store, *m_key, link))
        return false;
    const YkDbUndoGroup step(&store.drawing());
    // Looked up before the record is moved into the store.
    const auto labelTemplate = store.labelTemplates.at(link.labelTemplate);
    // If the object has plain links 3 and 7, and 7 gets the key of 3, then 3 goes and 7 stays. An
    // unchanged key finds 7 itself.
    if (const QelLinkId twin = link.hasLabel() ? 0 : store.findPlainLink(link); twin != m_nId)
        store.removeLink(twin);
    store.replaceLink(m_nId, std::move(link));
    if (labelTemplate && getQelCSys().isConnected(*labelTemplate)) {
        QelReloadCount count; // a key without a row is the user's to set; synchronising reports it
        qelUpiLabelReload(CQelLLinkSel(store, {m_nId}), count);
    }
    return true;
}

bool CQelLLink::remove()
{
    if (!isUpdatable())
        return false;
    QelStore& store = *m_store.lock();
    const YkDbUndoGroup step(&store.drawing());
    store.removeLinkForNow(m_nId);
    return true;
}

bool CQelLLink::isUpdatable() const
{
    const auto store = m_store.lock();
    const auto link = store ? store->link(m_nId) : nullptr;
    return link && store->isUpdatable(*link);
}
