#pragma once

#include "engine/links/link.h"

// A set of links of one drawing, in order of creation. It holds only their ids: it is cheap to copy, needs no release,
// and is safe to keep after links are erased (see check) or the drawing is closed. Positions count from 0.
class CQelLLinkSel : public QelClass<CQelLLinkSel, kQelLLinkSel> {
public:
    // Empty; it takes the drawing of what is put into it.
    CQelLLinkSel() = default;
    CQelLLinkSel(const QelStore& store, std::vector<QelLinkId> links);

    // The links of the working drawing whose template matches the path: a link template, or a pattern with "*".
    // False without a drawing.
    bool init(const CQelPath& linkTemplate);
    // The links that the objects carry, also inside blocks, and those whose label or leader is among the objects.
    // False when none of the objects exists.
    bool initByIdArray(std::span<const YkDbObjectId> objects);
    bool init(YkDbObjectId object) { return initByIdArray({&object, 1}); }
    bool init(const CQelDEntSel& objects) { return initByIdArray(objects.getIdArray()); }
    void clear() { m_links.clear(); }
    void lsfree() { clear(); }

    // False, and no change, for links of another drawing.
    bool add(const CQelLLinkSel& other);
    bool intersec(const CQelLLinkSel& other);
    bool subtract(const CQelLLinkSel& other);
    // Keeps the links whose template matches the path, and answers how many those are.
    int filter(const CQelPath& linkTemplate);
    // Drops the links that no longer exist.
    void check();

    // A selection without a drawing takes the working one.
    void addId(QelLinkId id);
    void delId(QelLinkId id);
    void del(int position) { delId(getId(position)); }

    int length() const { return static_cast<int>(m_links.size()); }
    const std::vector<QelLinkId>& ids() const { return m_links; }
    // -1 for a position out of range.
    QelLinkId getId(int position) const;
    // Nothing, or empty, for a position out of range and for a link that is gone.
    std::optional<CQelLLink> getPosLink(int position) const;
    std::optional<CQelLKey> getPosKey(int position) const;
    CString getPosName(int position) const;

    // The link templates that occur, in order of their first link.
    CQelList<CQelLTable> getPaths() const;
    // The linked objects.
    CQelDEntSel select() const;
    YkDbObjectIdArray getIdArray() const { return select().getIdArray(); }
    int countEnts() const { return select().length(); }

    bool isUpdatable() const;
    // Takes all the links out of the drawing, with their labels, or none when one is not updatable.
    bool erase();
    // Brings back the links of this selection that CQelLLink::remove took out. False when there was none.
    bool unErase();

    // Null when the selection has no drawing, or that is closed.
    QelStore* store() const { return m_store.lock().get(); }

private:
    bool isCompatible(const CQelLLinkSel& other) const;

    std::weak_ptr<QelStore> m_store;
    std::vector<QelLinkId> m_links; // sorted
};

// The links of a picked object and of the block references around it.
class CQelLSContainer : public QelClass<CQelLSContainer, kQelLSContainer, CQelLLinkSel> {
public:
    // `nesting` holds the object, then its containers from the inside out; repeats are dropped. Starts at depth 0 with
    // the mode set.
    bool init(std::span<const YkDbObjectId> nesting, const CQelPath& linkTemplate = CQelPath::Any());

    // True asks for the chosen level, false for the number of levels.
    std::int64_t getDepth(bool chosen) const;
    // False for a level that does not exist.
    bool setDepth(std::int64_t level);
    // With the mode set, the levels outside the chosen one count as well.
    bool getMode() const { return m_bOuterLevels; }
    void setMode(bool outerLevels);

private:
    void refill();

    YkDbObjectIdArray m_nesting;
    CQelPath m_filter;
    std::int64_t m_nDepth = 0;
    bool m_bOuterLevels = true;
};
