#pragma once

#include "engine/records/object.h"
#include "host/drawing/object_id.h"

#include <unordered_set>

enum EQelRedrawMode { kQelHighlight = 3, kQelUnhighlight = 4 };

// Objects of one drawing, without repeats, in the order of adding.
class CQelDEntSel : public QelClass<CQelDEntSel, kQelDEntSel> {
public:
    CQelDEntSel() = default;
    explicit CQelDEntSel(std::span<const YkDbObjectId> objects);

    void add(YkDbObjectId object);
    void add(const CQelDEntSel& other);
    void clear();

    int length() const { return static_cast<int>(m_objects.size()); }
    YkDbObjectId ssname(int position) const { return m_objects.at(static_cast<size_t>(position)); }
    const YkDbObjectIdArray& getIdArray() const { return m_objects; }

    // Makes the objects the pick-first set of their drawing; an object inside a block brings in the block.
    void erasePickfirst() const;
    void redrawPickfirst(EQelRedrawMode mode) const;

private:
    YkDbObjectIdArray m_objects;
    std::unordered_set<YkDbObjectId> m_members;
};

// One object of a drawing.
class CQelDEntity : public QelClass<CQelDEntity, kQelDEntity> {
public:
    explicit CQelDEntity(YkDbObjectId object) : m_object(object) {}

    // The object that carries the links: for the text or the leader of an attached label the labelled object, else
    // the object itself.
    YkDbObjectId getMainEnt() const;

private:
    YkDbObjectId m_object;
};
