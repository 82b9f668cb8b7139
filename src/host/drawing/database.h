#pragma once

#include "host/drawing/entity.h"
#include "host/drawing/spatial_grid.h"
#include "host/drawing/undo.h"

#include <deque>
#include <map>
#include <memory>
#include <span>
#include <string>

class YkDbRecordStore;

struct YkDbLayer {
    CString name; // unique without regard to case
    bool locked = false;
};

// A drawing: its objects, its layers, the records that applications keep in it, and its undo
// history. Every change made through this class can be undone. User-interface thread only.
//
// A lock on a layer is for the callers to respect (see isOnLockedLayer); nothing here refuses.
class YkDbDatabase {
public:
    YkDbDatabase();
    ~YkDbDatabase();
    YkDbDatabase(const YkDbDatabase&) = delete;
    YkDbDatabase& operator=(const YkDbDatabase&) = delete;

    // --- Objects

    // Not for block references; see makeBlock. A layer that does not exist is made.
    YkDbObjectId add(YkDbEntity entity);

    // False when the object does not exist. A block reference keeps its members, and no other
    // object can become one.
    bool modify(YkDbObjectId id, YkDbEntity entity);

    // Erases the object, and with a block reference its members. False when it does not exist.
    bool erase(YkDbObjectId id);

    // Gathers objects into a new block reference. Null unless all exist, once each, in no block yet,
    // and blocks would lie at most kMaxBlockDepth deep.
    static constexpr int kMaxBlockDepth = 64;
    YkDbObjectId makeBlock(std::span<const YkDbObjectId> members);

    // Null when the object is erased or belongs to another drawing.
    const YkDbEntity* entity(YkDbObjectId id) const;

    // The id of the existing object with this number, else the null id.
    YkDbObjectId objectId(std::uint32_t number) const;

    // Whether an object of this number has existed, and has been erased.
    bool wasErased(std::uint32_t number) const
    {
        return number >= 1 && number <= m_lastNumber && objectId(number).isNull();
    }

    // The objects that are in no block, in order of creation.
    YkDbObjectIdArray objects() const;
    // Those of them numbered from `first` to `last`. It costs what lies in that range, not what the drawing holds.
    YkDbObjectIdArray objects(std::uint32_t first, std::uint32_t last) const;

    // The block reference that directly holds the object; null when it is in no block.
    YkDbObjectId ownerOf(YkDbObjectId id) const;

    // The outermost block reference that holds the object, or the object itself.
    YkDbObjectId outermost(YkDbObjectId id) const;

    // Calls visit(id, entity, extents) for each visible object that is no block reference, members
    // of blocks included, whose extents touch the area, in order of creation. It costs what it finds,
    // not what the drawing holds.
    using Visitor = std::function<void(YkDbObjectId, const YkDbEntity&, const YkDbExtents&)>;
    void forEachVisible(const YkDbExtents& area, const Visitor& visit) const;

    // --- Layers. Layer "0" always exists.

    const std::vector<YkDbLayer>& layers() const { return m_layers; }
    const YkDbLayer* layer(std::u16string_view name) const;

    // The current layer, on which new objects are put.
    const YkDbLayer& clayer() const { return m_layers[m_currentLayer]; }

    // Creates or changes the layer of that name and makes it current.
    void setClayer(const YkDbLayer& layer);

    bool isOnLockedLayer(YkDbObjectId id) const;

    // --- Records of applications; see record_store.h

    // Made on first use. Null when there is none yet and the application is not registered, or was
    // not when the drawing was opened and finds its records damaged.
    YkDbRecordStore* recordStore(const std::string& application);

    // --- History

    YkDbUndoController& undoController() { return *m_undo; }

    // Whether the drawing differs from what was last read or saved.
    bool isModified() const { return m_undo->revision() != m_savedRevision; }

    // Called after every change of an object, with the area that may look different, so that a view
    // can repaint it.
    std::function<void(const YkDbExtents& area)> onObjectsChanged;

private:
    friend class DrawingFile;
    friend class YkDbUndoGroup;

    enum class State { Live, BeingErased, Erased };
    struct Slot {
        std::uint32_t number = 0;
        std::uint32_t owner = 0;
        int blockDepth = 0; // how many levels of members lie below
        State state = State::Live;
        YkDbExtents extents; // not kept for block references
        YkDbEntity entity;
    };
    struct Records {
        std::unique_ptr<YkDbRecordStore> store;
        std::string unread; // JSON text from the file, while the application is absent
    };

    CString ensureLayer(const CString& name);
    Slot& append(std::uint32_t number, YkDbEntity entity);
    Slot* appendBlock(std::uint32_t number, YkDbEntity block);
    void recordCreation(Slot& slot);
    const Slot* find(YkDbObjectId id) const;
    Slot* find(YkDbObjectId id);
    YkDbObjectId idOf(std::uint32_t number) const { return {m_serial, number}; }
    void replace(Slot& slot, YkDbEntity entity);
    void setState(Slot& slot, State state);
    bool isShown(const Slot& slot) const;
    // Null while there are too few objects for a grid to pay.
    const SpatialGrid* grid() const;
    std::uint32_t placeOf(const Slot& slot) const;
    static YkDbExtents drawnArea(const Slot& slot);
    void notify(const YkDbExtents& area) const;
    std::unique_ptr<YkDbRecordStore> makeStore(const std::string& application);
    void warnStoresOfErasing(YkDbObjectId id);

    std::uint32_t m_serial;
    std::uint32_t m_lastNumber = 0;
    std::deque<Slot> m_slots;                  // by rising number; erased objects stay, for undo
    mutable std::optional<SpatialGrid> m_grid; // of the slots' places in m_slots, made when first needed
    mutable std::size_t m_gridMadeFor = 0;
    std::vector<YkDbLayer> m_layers;
    std::size_t m_currentLayer = 0;
    std::map<std::string, Records> m_records;
    std::shared_ptr<YkDbUndoController> m_undo;
    std::uint64_t m_savedRevision = 0;
};
