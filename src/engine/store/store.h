// All that the engine keeps in one drawing.
#pragma once

#include "engine/links/key_values.h"
#include "engine/links/link_selection.h"
#include "engine/records/query.h"
#include "engine/store/record_table.h"
#include "host/drawing/database.h"
#include "host/drawing/record_store.h"

#include <set>
#include <unordered_map>

class YkApDocument;

// A link as it is stored. Its objects exist, its templates are the drawing's, and its key fits the template.
struct QelLinkRecord {
    YkDbObjectId object;
    QelRecordId linkTemplate = 0;
    QelKeyValues key;
    QelRecordId labelTemplate = 0; // these three are empty for a plain link
    YkDbObjectId label{};          // a text; the object itself for a free-standing label
    YkDbObjectId leader{};         // of an attached label that has one

    bool hasLabel() const { return !label.isNull(); }
    EQelLinkType type() const;
};

// Owned by its drawing. Every change can be undone and is told to the reactors.
class QelStore : public YkDbRecordStore {
public:
    using LinkPointer = std::shared_ptr<const QelLinkRecord>;
    using LinkSet = std::set<QelLinkId>;

    // Between these two calls drawings have stores.
    static void Register();
    static void Unregister();

    // Each is null when there is no such drawing. A null document stands for the working drawing.
    static QelStore* Of(YkDbDatabase* drawing);
    static QelStore* Of(const YkApDocument* document);
    static QelStore* Of(YkDbObjectId object) { return Of(object.database()); }
    static QelStore* Working();

    explicit QelStore(YkDbDatabase& drawing);
    QelStore(const QelStore&) = delete;
    QelStore& operator=(const QelStore&) = delete;

    YkDbDatabase& drawing() const { return m_drawing; }
    // Expires when the drawing is closed; it owns nothing.
    std::weak_ptr<QelStore> weak() const { return m_self; }

    QelRecordTable<CQelLTable> linkTemplates;
    QelRecordTable<CQelLLabelDef> labelTemplates;
    QelRecordTable<CQelQuery> queries;
    QelRecordTable<CQelATable> attachedTables;

    // --- Finding links. A set that is answered by reference holds until the next change.

    // Null when there is none.
    LinkPointer link(QelLinkId id) const;
    // The link as modules see it.
    CQelLLink describe(QelLinkId id, const QelLinkRecord& link) const;
    // Those of which the object is the linked object, the label or the leader.
    const LinkSet& linksTouching(YkDbObjectId object) const;
    // The same with, for a block reference, those of all objects inside it.
    std::vector<QelLinkId> linksWithin(YkDbObjectId object) const;
    const LinkSet& linksWithKey(QelRecordId linkTemplate, const QelKeyValues& key) const;
    std::vector<QelLinkId> linksOfTemplate(QelRecordId linkTemplate) const;
    bool hasLinks(QelRecordId linkTemplate) const;
    // Those with a label of the template, or with any label.
    std::vector<QelLinkId> labelLinks(std::optional<QelRecordId> labelTemplate = {}) const;
    // The link of which the object is the attached label or the leader; null when it is neither.
    LinkPointer linkOfComponent(YkDbObjectId object) const;
    // A plain link with the same object, template and key; 0 when there is none.
    QelLinkId findPlainLink(const QelLinkRecord& like) const;
    // Whether none of the link's objects lies on a locked layer.
    bool isUpdatable(const QelLinkRecord& link) const;

    // --- Changing links

    QelLinkId addLink(QelLinkRecord link);
    // A plain link that would repeat another one goes instead.
    void replaceLink(QelLinkId id, QelLinkRecord link);
    // Erases label and leader, and leaves a plain link unless the label was free-standing.
    void removeLabel(QelLinkId id);
    // Erases label and leader too.
    void removeLink(QelLinkId id);
    // The same, keeping what unremoveLink needs to bring it back.
    void removeLinkForNow(QelLinkId id);
    bool unremoveLink(QelLinkId id);

    // --- YkDbRecordStore

    nlohmann::json write() const override;
    bool read(const nlohmann::json& records) override;
    void objectToBeErased(YkDbObjectId object) override;

private:
    struct RemovedLink {
        QelLinkRecord link;
        std::optional<YkDbEntity> label;
        std::optional<YkDbEntity> leader;
    };
    using KeyIndex = std::unordered_map<QelKeyValues, LinkSet, QelKeyHash, QelKeyEqual>;

    void changeLink(QelLinkId id, const LinkPointer& after);
    void putLink(QelLinkId id, const LinkPointer& link);
    void eraseLabelObjects(const QelLinkRecord& link);

    YkDbDatabase& m_drawing;
    std::shared_ptr<QelStore> m_self;
    std::vector<LinkPointer> m_links; // by id; null where there is none
    std::unordered_map<YkDbObjectId, LinkSet> m_byObject;
    std::map<QelRecordId, KeyIndex> m_byKey;
    std::map<QelLinkId, RemovedLink> m_removed;
};

// Calls change(store, id, link) for each link of the selection that exists when its turn comes, all in one undo step.
// True when every call was.
template <class Change>
bool QelChangeEach(const CQelLLinkSel& links, Change change)
{
    QelStore* store = links.store();
    const YkDbUndoGroup step(store ? &store->drawing() : nullptr);
    bool allChanged = true;
    for (const QelLinkId id : links.ids()) {
        if (const auto link = store ? store->link(id) : nullptr)
            allChanged = change(*store, id, *link) && allChanged;
    }
    return allChanged;
}
