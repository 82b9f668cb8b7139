// The operations on labels.
#include "engine/labels/label_objects.h"
#include "engine/store/store.h"
#include "engine/tables/table_reader.h"
#include "engine/upi.h"

namespace {

// The host lets nobody change the members of a block.
bool CanChangeLabel(const QelStore& store, const QelLinkRecord& link)
{
    const YkDbDatabase& drawing = store.drawing();
    // A null id passes, so a label without a leader can be changed. One locked or block-held part
    // bars the whole label.
    const auto isFree = [&](YkDbObjectId part) {
        return part.isNull() || (!drawing.isOnLockedLayer(part) && drawing.ownerOf(part).isNull());
    };
    return isFree(link.label) && isFree(link.leader);
}

// QelChangeEach for the links that have a label.
template <class Change>
bool ChangeEachLabel(const CQelLLinkSel& labels, Change change)
{
    return QelChangeEach(labels, [&](QelStore& store, QelLinkId id, const QelLinkRecord& link) {
        // A link without a label counts as done, so it does not turn the result of a mixed
        // selection to false.
        return !link.hasLabel() || (CanChangeLabel(store, link) && change(store, id, link));
    });
}

// Stores a label's link with the leader that suits it.
void StoreWithLeader(QelStore& store, QelLinkId id, QelLinkRecord link)
{
    // Held past replaceLink, because the old leader's id is needed for the comparison and for the
    // erasing.
    const auto stored = store.link(id);
    QelFitLeader(store, link);
    // Any change of id counts, so this is also true when a first leader was added; the stored id
    // is null then.
    const bool lostLeader = link.leader != stored->leader;
    // A leader that was only redrawn keeps its id, and the record is not written again.
    if (lostLeader || link.object != stored->object || link.labelTemplate != stored->labelTemplate)
        store.replaceLink(id, std::move(link));
    // Comes after replaceLink, so that the stored link never names an erased leader.
    if (lostLeader)
        store.drawing().erase(stored->leader);
}

bool Restore(QelStore& store, QelLinkId id, const QelLinkRecord& link)
{
    // The text goes first: its new height and place decide where the leader ends.
    QelFitText(store, link);
    StoreWithLeader(store, id, link);
    return true;
}

void SetText(YkDbDatabase& drawing, YkDbObjectId label, CString text)
{
    const YkDbEntity& shown = *drawing.entity(label);
    if (shown.as<YkDbText>()->text == text)
        return;
    YkDbEntity changed = shown;
    changed.as<YkDbText>()->text = std::move(text);
    drawing.modify(label, std::move(changed));
}

void SetVisible(YkDbDatabase& drawing, YkDbObjectId object, bool visible)
{
    const YkDbEntity* entity = drawing.entity(object);
    // An object that is not there, such as the leader of a label that has none, is passed over.
    if (!entity || entity->visible == visible)
        return;
    YkDbEntity changed = *entity;
    changed.visible = visible;
    drawing.modify(object, std::move(changed));
}

bool ShowLabels(const CQelLLinkSel& labels, bool show)
{
    return ChangeEachLabel(labels, [show](QelStore& store, QelLinkId /*id*/, const QelLinkRecord& link) {
        SetVisible(store.drawing(), link.label, show);
        SetVisible(store.drawing(), link.leader, show);
        return true;
    });
}

// As the data view shows them, so that reloading a label gives the text that placing it gave.
CQelStringPack TextsOf(const QelRow& row, const QelTableReader& table, std::span<const CString> fields)
{
    std::vector<CString> texts;
    texts.reserve(row.size());
    for (size_t i = 0; i < row.size(); ++i) {
        // Values beyond the last field name have no column here and are shown by their plain text.
        const CQelColDsc* column = i < fields.size() ? table.findColumn(fields[i]) : nullptr;
        const auto placeholder = column ? QorBinaryPlaceholder(*column->toQorColDsc().getData()) : std::nullopt;
        // A NULL in a binary column gets the text of a NULL, not the placeholder, which would
        // suggest that there is data.
        texts.push_back(placeholder && !QorIsNull(row[i]) ? *placeholder : QorValueText(row[i]));
    }
    return texts;
}

using ApplyValues = std::function<bool(QelLinkId, const QelLinkRecord&, const CQelStringPack&)>;

// Reads the rows of the links for which labelTemplateOf(link) is not 0, a table at a time, and hands each link's
// display values to `apply`. All in one undo step.
QelReloadCount WithRowValues(const CQelLLinkSel& links,
                             const std::function<QelRecordId(const QelLinkRecord&)>& labelTemplateOf,
                             const ApplyValues& apply)
{
    // Each group costs one opened table and one lookup: 100 links that share a link template and
    // use two label templates take two lookups, not 100.
    std::map<std::pair<QelRecordId, QelRecordId>, std::vector<QelLinkId>> groups; // by link and label template
    // This pass only sorts the links into groups. A link with label template 0 is left out and
    // counts neither as reloaded nor as failed.
    QelChangeEach(links, [&](QelStore& /*store*/, QelLinkId id, const QelLinkRecord& link) {
        if (const QelRecordId labelTemplate = labelTemplateOf(link))
            groups[{link.linkTemplate, labelTemplate}].push_back(id);
        return true;
    });

    QelReloadCount count;
    const QelStore* store = links.store();
    const YkDbUndoGroup step(store ? &store->drawing() : nullptr);
    for (const auto& [group, ids] : groups) {
        const auto labelTemplate = store->labelTemplates.at(group.second);
        // When the table does not open or the lookup fails, each link of this group counts as
        // failed and the next group still gets its turn.
        const auto table = QelTableReader::Open(*labelTemplate);
        const std::vector<CString>& fields = labelTemplate->getDaCols().texts();
        const auto rows = table ? table->lookUp(*store, ids, fields) : std::nullopt;
        for (size_t i = 0; i < ids.size(); ++i) {
            // The rows lie in the order of `ids`; an empty one means that no row was found for
            // that link. With five links, one of them without a row, and four successful calls of
            // `apply`, the count is 4 reloaded and 1 failed.
            const bool applied =
                rows && (*rows)[i] && apply(ids[i], *store->link(ids[i]), TextsOf(*(*rows)[i], *table, fields));
            ++(applied ? count.reloaded : count.failed);
        }
    }
    return count;
}

// WithRowValues for the labelled or the plain links to the table of one label template. False when there is none.
bool ApplyTemplate(
    const CQelLLinkSel& links, const CQelLLabelDef& labelTemplate, bool toLabels,
    const std::function<bool(QelLinkId, QelLinkRecord, const CQelLLabelDef&, const CQelStringPack&)>& apply)
{
    const QelStore* store = links.store();
    // Looked up by name, because the caller's template need not be the stored object. From here on
    // the stored one is used.
    const QelRecordId id = store ? store->labelTemplates.idOf(labelTemplate.name()) : 0;
    if (id == 0)
        return false;
    const auto stored = store->labelTemplates.at(id);
    const QelReloadCount count = WithRowValues(
        links,
        [&](const QelLinkRecord& link) {
            // A link of the other kind or to another table gets 0, which makes WithRowValues skip
            // it without a failure.
            return link.hasLabel() == toLabels && store->linkTemplates.at(link.linkTemplate)->isSameTable(*stored) ? id
                                                                                                                   : 0;
        },
        [&](QelLinkId linkId, QelLinkRecord link, const CQelStringPack& values) {
            // Set only in this copy. The store still has the old template, and StoreWithLeader
            // sees the difference and writes the record.
            link.labelTemplate = id;
            return apply(linkId, std::move(link), *stored, values);
        });
    // False when no link matched, and also after a partial success: 3 applied and 1 failed gives
    // false, though the 3 stay changed.
    return count.reloaded > 0 && count.failed == 0;
}

} // namespace

bool qelUpiLabelReload(const QelLinks& labels, QelReloadCount& count)
{
    QelStore* store = labels.store();
    count = WithRowValues(
        labels, [](const QelLinkRecord& link) { return link.labelTemplate; },
        [store](QelLinkId /*id*/, const QelLinkRecord& link, const CQelStringPack& values) {
            // Checked here, since WithRowValues does not go through ChangeEachLabel, which does it
            // for the other operations.
            if (!CanChangeLabel(*store, link))
                return false;
            SetText(store->drawing(), link.label, store->labelTemplates.at(link.labelTemplate)->labelText(values));
            return true;
        });
    return count.failed == 0;
}

bool qelUpiLabelReload(CStringView labelTemplate, YkApDocument* document, QelReloadCount& count)
{
    // Cleared first, so that the caller reads zeros when no labels are found.
    count = {};
    const auto labels = qelUpiLSelFilterByLabelTemplate(labelTemplate, document);
    return labels && qelUpiLabelReload(*labels, count);
}

bool qelUpiLabelRestore(const QelLinks& labels)
{
    return ChangeEachLabel(labels, Restore);
}

bool qelUpiLabelRestore(CStringView labelTemplate, YkApDocument* document)
{
    const auto labels = qelUpiLSelFilterByLabelTemplate(labelTemplate, document);
    return labels && qelUpiLabelRestore(*labels);
}

bool qelUpiLabelShow(const QelLinks& labels)
{
    return ShowLabels(labels, true);
}

bool qelUpiLabelHide(const QelLinks& labels)
{
    return ShowLabels(labels, false);
}

bool qelUpiShowLeader(const QelLinks& labels, bool show)
{
    return ChangeEachLabel(labels, [show](QelStore& store, QelLinkId /*id*/, const QelLinkRecord& link) {
        // A leader is not shown beside a hidden text: with show true and the text hidden, it stays
        // hidden.
        SetVisible(store.drawing(), link.leader, show && store.drawing().entity(link.label)->visible);
        return true;
    });
}

bool qelUpiDetachFrom(const QelLinks& labels)
{
    return ChangeEachLabel(labels, [](QelStore& store, QelLinkId id, QelLinkRecord link) {
        if (!store.isUpdatable(link))
            return false;
        // With its own text as the object the link is no longer attached, so StoreWithLeader takes
        // the leader away. The text stays where it is.
        link.object = link.label;
        StoreWithLeader(store, id, std::move(link));
        return true;
    });
}

bool qelUpiAttachTo(YkDbObjectId object, const QelLinks& labels)
{
    const QelStore* owner = QelStore::Of(object);
    // The object must be in the labels' drawing, have a point for a leader to start from, and not
    // be part of a label itself.
    if (!owner || owner != labels.store() || !CQelLabelProps::getStartPoint(object) || owner->linkOfComponent(object))
        return false;
    return ChangeEachLabel(labels, [object](QelStore& store, QelLinkId id, QelLinkRecord link) {
        // A text that carries further links cannot become a part of another object's label.
        if (link.label == object || store.linksTouching(link.label).size() > 1 || !store.isUpdatable(link) ||
            store.drawing().isOnLockedLayer(object))
            return false;
        link.object = object;
        // Only the leader is drawn anew, to the new object; the text does not move until the label
        // is restored.
        StoreWithLeader(store, id, std::move(link));
        return true;
    });
}

bool qelUpiDeleteLabelsKeepLinks(const QelLinks& labels)
{
    return ChangeEachLabel(labels, [](QelStore& store, QelLinkId id, const QelLinkRecord& /*link*/) {
        store.removeLabel(id);
        return true;
    });
}

std::shared_ptr<const CQelLLabelDef> qelUpiGetLabelTemplate(const QelLinks& labels)
{
    const QelStore* store = labels.store();
    for (const QelLinkId id : labels.ids()) {
        // The first labelled link decides, even when the others use different templates.
        if (const auto link = store ? store->link(id) : nullptr; link && link->hasLabel())
            return store->labelTemplates.at(link->labelTemplate);
    }
    return nullptr;
}

bool qelUpiLabelTemplateChange(const CQelLLabelDef& labelTemplate, const QelLinks& labels)
{
    QelStore* store = labels.store();
    return ApplyTemplate(
        labels, labelTemplate, true,
        [store](QelLinkId id, const QelLinkRecord& link, const CQelLLabelDef& stored, const CQelStringPack& values) {
            if (!CanChangeLabel(*store, link))
                return false;
            // The new text has to be in the drawing before Restore, which measures it to place the
            // leader. The link already names the new template, so Restore takes height and colour
            // from that.
            SetText(store->drawing(), link.label, stored.labelText(values));
            return Restore(*store, id, link);
        });
}

bool qelUpiLabelLinks(const QelLinks& links, const CQelLLabelDef& labelTemplate)
{
    QelStore* store = links.store();
    return ApplyTemplate(
        links, labelTemplate, false,
        [store](QelLinkId id, QelLinkRecord link, const CQelLLabelDef& stored, const CQelStringPack& values) {
            const auto start = CQelLabelProps::getStartPoint(link.object);
            // When the object has no start point, the link is not updatable or the current layer
            // is locked, the link still has no label and counts as failed below.
            if (start && store->isUpdatable(link))
                link.label = QelAddLabelText(store->drawing(), stored, values, *start, true);
            if (!link.hasLabel())
                return false;
            // The label's id is not among the things StoreWithLeader compares; the template id set
            // by ApplyTemplate is what gets the new record written.
            StoreWithLeader(*store, id, std::move(link));
            return true;
        });
}
