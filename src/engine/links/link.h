#pragma once

#include "engine/links/key.h"

class QelStore;

// Numbers a link within its drawing, from 1.
using QelLinkId = std::int64_t;

enum class EQelLinkType {
    Any = 0,
    Object = 1,        // a plain link on an object
    FreeLabel = 2,     // the label is the linked object
    AttachedLabel = 3, // a link on an object, with a label that points at it
};

// A working copy of one link. To make a link: init(type), the setters, make(). To change one: init(id), setKey,
// update().
class CQelLLink : public QelClass<CQelLLink, kQelLLink> {
public:
    // Starts afresh.
    void init(EQelLinkType type);
    // Loads a link of the working drawing; false when there is none with this id.
    bool init(QelLinkId id);

    QelLinkId getLinkID() const { return m_nId; }
    EQelLinkType getLinkType() const { return m_type; }

    // The linked object; for a free-standing label the label.
    YkDbObjectId getDbId() const { return m_object; }
    void setDbId(YkDbObjectId object) { m_object = object; }
    void setEname(YkDbObjectId object) { setDbId(object); }
    // The label from CQelDSys::makeLabel that is to be attached.
    void setLeaderId(YkDbObjectId label) { m_label = label; }

    // Each is null when the link has none.
    const CQelLKey* getKey() const { return m_key ? &*m_key : nullptr; }
    const CQelLTable* getPath() const { return m_key ? &m_key->getPath() : nullptr; }
    const CQelLLabelDef* getLabel() const { return m_pLabelTemplate.get(); }
    void setKey(CQelLKey key) { m_key = std::move(key); }
    void setDaDsc(const CQelLLabelDef& labelTemplate);

    // Puts the link into the drawing of its object, which must have templates of the same names, and draws an attached
    // label's leader. A plain link that exists already counts as made. When it fails, the label is erased.
    bool make();
    // Writes the key back; a label follows when the data source is connected. A plain link takes the place of
    // another one that the object has to the same row.
    bool update();
    // Takes the link out of the drawing, with its label.
    bool remove();
    // Whether the link exists, and its object and label may be changed.
    bool isUpdatable() const;

private:
    friend class QelStore;

    bool makeIn(QelStore& store);

    std::weak_ptr<QelStore> m_store;
    QelLinkId m_nId = 0;
    EQelLinkType m_type = EQelLinkType::Object;
    YkDbObjectId m_object;
    YkDbObjectId m_label;
    std::optional<CQelLKey> m_key;
    std::shared_ptr<const CQelLLabelDef> m_pLabelTemplate;
};
