/*
 * Keeps the links of one drawing in a vector by id and finds them through two indexes, one by
 * drawing object and one by template and key. Edits of links end in changeLink, which lets putLink
 * update the vector and both indexes together, records the inverse for undo and tells the
 * reactors. When the drawing is about to erase an object, objectToBeErased removes or reduces the
 * links that touch it. Links taken away for a time are kept aside with copies of their label and
 * leader.
 */
#include "engine/store/store.h"

#include "engine/system.h"
#include "host/api/documents.h"

#include <algorithm>
#include <utility>

namespace {

const std::string kApplication = "Qel";

// Answers a shared empty set for an unknown key, so callers get a reference in either case and a
// lookup adds no entry to the index.
template <class Index, class Key>
const QelStore::LinkSet& LinksAt(const Index& index, const Key& key)
{
    static const QelStore::LinkSet kNone;
    const auto found = index.find(key);
    return found == index.end() ? kNone : found->second;
}

template <class Index, class Key>
void RemoveFrom(Index& index, const Key& key, QelLinkId id)
{
    const auto found = index.find(key);
    if (found == index.end())
        return;
    found->second.erase(id);
    // Emptied sets are dropped because hasLinks takes a key entry as proof that a link exists.
    if (found->second.empty())
        index.erase(found);
}

std::optional<YkDbEntity> CopyOf(YkDbObjectId object)
{
    const YkDbEntity* entity = ykdbOpenYkDbEntity(object);
    return entity ? std::optional(*entity) : std::nullopt;
}

} // namespace

EQelLinkType QelLinkRecord::type() const
{
    if (!hasLabel())
        return EQelLinkType::Object;
    // With label 7 and object 7 the label stands free; with label 7 and object 3 it is attached.
    return label == object ? EQelLinkType::FreeLabel : EQelLinkType::AttachedLabel;
}

void QelStore::Register()
{
    ykdbRegisterRecordStore(kApplication, [](YkDbDatabase& drawing) { return std::make_unique<QelStore>(drawing); });
}

void QelStore::Unregister()
{
    ykdbUnregisterRecordStore(kApplication);
}

QelStore* QelStore::Of(YkDbDatabase* drawing)
{
    return drawing ? static_cast<QelStore*>(drawing->recordStore(kApplication)) : nullptr;
}

QelStore* QelStore::Of(const YkApDocument* document)
{
    return document ? Of(document->database()) : Working();
}

QelStore* QelStore::Working()
{
    return Of(getQelCSys().getWorkingYkDbDwg());
}

// The deleter of m_self does nothing, so weak pointers expire with the store without a second
// deletion. Slot 0 of m_links is filled with null, which keeps id 0 for "no link" and gives the
// first link id 1.
QelStore::QelStore(YkDbDatabase& drawing)
    : linkTemplates(drawing), labelTemplates(drawing), queries(drawing), attachedTables(drawing), m_drawing(drawing),
      m_self(this, [](QelStore* /*notOwned*/) {}), m_links(1)
{
}

QelStore::LinkPointer QelStore::link(QelLinkId id) const
{
    return id > 0 && id < std::ssize(m_links) ? m_links[static_cast<size_t>(id)] : nullptr;
}

CQelLLink QelStore::describe(QelLinkId id, const QelLinkRecord& link) const
{
    CQelLLink described;
    described.m_store = m_self;
    described.m_nId = id;
    described.m_type = link.type();
    described.m_object = link.object;
    described.m_label = link.label;
    described.m_key.emplace(linkTemplates.at(link.linkTemplate), link.key);
    described.m_pLabelTemplate = labelTemplates.at(link.labelTemplate);
    return described;
}

const QelStore::LinkSet& QelStore::linksTouching(YkDbObjectId object) const
{
    return LinksAt(m_byObject, object);
}

std::vector<QelLinkId> QelStore::linksWithin(YkDbObjectId object) const
{
    std::vector<QelLinkId> links;
    // A stack replaces recursion: the members of a block reference are pushed, so nested blocks
    // are searched too.
    for (YkDbObjectIdArray pending{object}; !pending.empty();) {
        const YkDbObjectId next = pending.back();
        pending.pop_back();
        const LinkSet& own = linksTouching(next);
        links.insert(links.end(), own.begin(), own.end());
        const YkDbEntity* entity = m_drawing.entity(next);
        if (const auto* block = entity ? entity->as<YkDbBlockReference>() : nullptr)
            pending.insert(pending.end(), block->members.begin(), block->members.end());
    }
    // A link turns up twice when, say, both its object and its label are in the block. Sorting
    // brings equal ids together for unique: 5, 2, 5 becomes 2, 5.
    std::sort(links.begin(), links.end());
    links.erase(std::unique(links.begin(), links.end()), links.end());
    return links;
}

const QelStore::LinkSet& QelStore::linksWithKey(QelRecordId linkTemplate, const QelKeyValues& key) const
{
    static const KeyIndex kNoKeys;
    const auto keys = m_byKey.find(linkTemplate);
    return LinksAt(keys == m_byKey.end() ? kNoKeys : keys->second, key);
}

std::vector<QelLinkId> QelStore::linksOfTemplate(QelRecordId linkTemplate) const
{
    std::vector<QelLinkId> links;
    if (const auto keys = m_byKey.find(linkTemplate); keys != m_byKey.end()) {
        for (const auto& [key, ids] : keys->second)
            links.insert(links.end(), ids.begin(), ids.end());
    }
    // The hash map has no useful order, so the ids are sorted. No duplicates can arise, as a link
    // is filed under one key.
    std::sort(links.begin(), links.end());
    return links;
}

bool QelStore::hasLinks(QelRecordId linkTemplate) const
{
    const auto keys = m_byKey.find(linkTemplate);
    // The entry of a template stays in m_byKey after its last link has gone, so finding it is not
    // enough.
    return keys != m_byKey.end() && !keys->second.empty();
}

std::vector<QelLinkId> QelStore::labelLinks(std::optional<QelRecordId> labelTemplate) const
{
    std::vector<QelLinkId> links;
    // No index covers label templates, so this walks all slots; the ids come out ascending.
    for (size_t id = 0; id < m_links.size(); ++id) {
        const LinkPointer& link = m_links[id];
        if (link && link->hasLabel() && (!labelTemplate || link->labelTemplate == labelTemplate))
            links.push_back(static_cast<QelLinkId>(id));
    }
    return links;
}

// A component is touched by its own link only, so the first link tells.
QelStore::LinkPointer QelStore::linkOfComponent(YkDbObjectId object) const
{
    const LinkSet& links = linksTouching(object);
    const LinkPointer first = links.empty() ? nullptr : link(*links.begin());
    return first && first->object != object ? first : nullptr;
}

QelLinkId QelStore::findPlainLink(const QelLinkRecord& like) const
{
    const LinkSet& ofObject = linksTouching(like.object);
    const LinkSet& ofKey = linksWithKey(like.linkTemplate, like.key);
    // The link must be in both sets, so the smaller one is walked and the other is asked. With 2
    // links on the object and 500 on the key, that takes two lookups.
    const bool fewerOfObject = ofObject.size() < ofKey.size();
    for (const QelLinkId id : fewerOfObject ? ofObject : ofKey) {
        if ((fewerOfObject ? ofKey : ofObject).contains(id) && !link(id)->hasLabel())
            return id;
    }
    return 0;
}

bool QelStore::isUpdatable(const QelLinkRecord& link) const
{
    const std::array objects{link.object, link.label, link.leader};
    return std::none_of(objects.begin(), objects.end(),
                        [this](YkDbObjectId object) { return !object.isNull() && m_drawing.isOnLockedLayer(object); });
}

QelLinkId QelStore::addLink(QelLinkRecord link)
{
    // The next id is the size of the vector, where putLink appends a slot. Removed links leave
    // their slots behind, so ids are not given out twice.
    const QelLinkId id = std::ssize(m_links);
    changeLink(id, std::make_shared<const QelLinkRecord>(std::move(link)));
    return id;
}

void QelStore::replaceLink(QelLinkId id, QelLinkRecord link)
{
    // The search can find the link itself, which is no reason to drop it. If link 4 takes the
    // object, template and key of plain link 2, link 4 goes and 2 stays.
    const QelLinkId twin = link.hasLabel() ? 0 : findPlainLink(link);
    changeLink(id, twin != 0 && twin != id ? nullptr : std::make_shared<const QelLinkRecord>(std::move(link)));
}

void QelStore::removeLabel(QelLinkId id)
{
    const LinkPointer before = link(id);
    // A free-standing label is its own linked object, so without it there is nothing left to link.
    if (before->type() == EQelLinkType::FreeLabel)
        changeLink(id, nullptr);
    else
        replaceLink(id, {before->object, before->linkTemplate, before->key});
    // The link has let go of these objects by now, so objectToBeErased no longer finds it through
    // them.
    eraseLabelObjects(*before);
}

void QelStore::removeLink(QelLinkId id)
{
    if (const LinkPointer before = link(id)) {
        changeLink(id, nullptr);
        eraseLabelObjects(*before);
    }
}

void QelStore::removeLinkForNow(QelLinkId id)
{
    const LinkPointer before = link(id);
    // The copies must be taken before removeLink, which erases the label and leader.
    m_removed.insert_or_assign(id, RemovedLink{*before, CopyOf(before->label), CopyOf(before->leader)});
    removeLink(id);
}

bool QelStore::unremoveLink(QelLinkId id)
{
    // The kept entry is taken out at once, so an attempt uses it up even when it fails.
    auto kept = m_removed.extract(id);
    if (!kept || link(id))
        return false;
    auto& [restored, label, leader] = kept.mapped();
    const bool freeStanding = restored.type() == EQelLinkType::FreeLabel;
    const auto linkTemplate = linkTemplates.at(restored.linkTemplate);
    // Templates and objects may have changed since the removal: the key must still convert to the
    // template's columns, and the object must exist and not have become part of another link's
    // label.
    if (!linkTemplate || !QelKeyConverter(linkTemplate->getColDsc()).convert(restored.key) ||
        (label && !labelTemplates.at(restored.labelTemplate)) ||
        (!freeStanding && (!m_drawing.entity(restored.object) || linkOfComponent(restored.object))))
        return false;
    if (label)
        restored.label = m_drawing.add(*label);
    if (leader)
        restored.leader = m_drawing.add(*leader);
    // The label has a new id now; with the old object id, type would answer AttachedLabel.
    if (freeStanding)
        restored.object = restored.label;
    // This goes through replaceLink because an equal plain link may have been added meanwhile;
    // then that one stands for both.
    replaceLink(id, std::move(restored));
    return true;
}

void QelStore::objectToBeErased(YkDbObjectId object)
{
    // The loop runs over a copy, since the changes below edit the set in the index.
    for (const QelLinkId id : LinkSet(linksTouching(object))) {
        const LinkPointer touched = link(id);
        if (!touched)
            continue;
        // This test comes first because a free-standing label is both object and label, and its
        // whole link has to go.
        if (object == touched->object) {
            removeLink(id);
        } else if (object == touched->label) {
            removeLabel(id);
        } else if (object == touched->leader) {
            QelLinkRecord withoutLeader = *touched;
            withoutLeader.leader = {};
            replaceLink(id, std::move(withoutLeader));
        }
    }
}

void QelStore::eraseLabelObjects(const QelLinkRecord& link)
{
    m_drawing.erase(link.leader);
    m_drawing.erase(link.label);
}

void QelStore::changeLink(QelLinkId id, const LinkPointer& after)
{
    const LinkPointer before = link(id);
    putLink(id, after);
    m_drawing.undoController().record([this, id, before] { changeLink(id, before); });

    // Describing a link takes copies and template lookups, so a first round merely finds out
    // whether a reactor listens to links.
    bool heard = false;
    getQelCSys().tellReactors(kQelLLink, [&heard](CQelObjReactor& /*reactor*/) { heard = true; });
    if (heard) {
        const CQelLLink was = before ? describe(id, *before) : CQelLLink();
        const CQelLLink is = after ? describe(id, *after) : CQelLLink();
        QelAnnounce(m_drawing, before ? &was : nullptr, after ? &is : nullptr);
    }
}

void QelStore::putLink(QelLinkId id, const LinkPointer& link)
{
    // An id equal to the size appends a slot; a smaller one must already have its slot.
    if (id == std::ssize(m_links))
        m_links.emplace_back();
    if (const LinkPointer earlier = std::exchange(m_links[static_cast<size_t>(id)], link)) {
        RemoveFrom(m_byKey[earlier->linkTemplate], earlier->key, id);
        // A free-standing label appears here twice; the second removal finds nothing and does no
        // harm.
        for (const YkDbObjectId object : {earlier->object, earlier->label, earlier->leader})
            RemoveFrom(m_byObject, object, id);
    }
    if (link) {
        m_byKey[link->linkTemplate][link->key].insert(id);
        for (const YkDbObjectId object : {link->object, link->label, link->leader}) {
            // Null ids stay out of the index, or all plain links would gather under the null
            // object.
            if (!object.isNull())
                m_byObject[object].insert(id);
        }
    }
}
