#include "host/drawing/database.h"

#include "host/drawing/record_store.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <unordered_set>

namespace {

constexpr std::size_t kObjectsForAGrid = 4096;
constexpr double kObjectsInACell = 4;

std::map<std::uint32_t, YkDbDatabase*>& OpenDrawings()
{
    static std::map<std::uint32_t, YkDbDatabase*> drawings;
    return drawings;
}

std::map<std::string, YkDbRecordStoreFactory>& StoreFactories()
{
    static std::map<std::string, YkDbRecordStoreFactory> factories;
    return factories;
}

std::uint32_t NextSerial()
{
    static std::uint32_t last = 0;
    return ++last;
}

bool ReadInto(YkDbRecordStore& store, const std::string& text)
{
    try {
        return store.read(nlohmann::json::parse(text));
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

YkDbDatabase* YkDbObjectId::database() const
{
    const auto found = OpenDrawings().find(m_drawing);
    return found == OpenDrawings().end() ? nullptr : found->second;
}

void ykdbRegisterRecordStore(const std::string& application, YkDbRecordStoreFactory factory)
{
    StoreFactories()[application] = std::move(factory);
}

void ykdbUnregisterRecordStore(const std::string& application)
{
    StoreFactories().erase(application);
}

YkDbDatabase::YkDbDatabase() : m_serial(NextSerial()), m_layers{{u"0"}}, m_undo(std::make_shared<YkDbUndoController>())
{
    OpenDrawings()[m_serial] = this;
}

YkDbDatabase::~YkDbDatabase()
{
    OpenDrawings().erase(m_serial);
}

YkDbObjectId YkDbDatabase::add(YkDbEntity entity)
{
    if (entity.as<YkDbBlockReference>())
        return {};
    const YkDbUndoGroup step(this);
    entity.layer = ensureLayer(entity.layer);
    Slot& slot = append(m_lastNumber + 1, std::move(entity));
    recordCreation(slot);
    return idOf(slot.number);
}

YkDbObjectId YkDbDatabase::makeBlock(std::span<const YkDbObjectId> members)
{
    const YkDbEntity block{.shape = YkDbBlockReference{{members.begin(), members.end()}}, .layer = clayer().name};
    Slot* slot = members.empty() ? nullptr : appendBlock(m_lastNumber + 1, block);
    if (!slot)
        return {};
    recordCreation(*slot);
    return idOf(slot->number);
}

bool YkDbDatabase::modify(YkDbObjectId id, YkDbEntity entity)
{
    Slot* slot = find(id);
    if (!slot)
        return false;
    if (slot->entity.as<YkDbBlockReference>())
        entity.shape = slot->entity.shape;
    else if (entity.as<YkDbBlockReference>())
        return false;

    const YkDbUndoGroup step(this);
    entity.layer = entity.layer.empty() ? slot->entity.layer : ensureLayer(entity.layer);
    m_undo->record([this, slot, before = slot->entity] { replace(*slot, before); });
    replace(*slot, std::move(entity));
    return true;
}

bool YkDbDatabase::erase(YkDbObjectId id)
{
    Slot* slot = find(id);
    if (!slot)
        return false;
    if (slot->state == State::BeingErased)
        return true;

    const YkDbUndoGroup step(this);
    slot->state = State::BeingErased;
    warnStoresOfErasing(id);
    if (const auto* block = slot->entity.as<YkDbBlockReference>()) {
        for (const YkDbObjectId member : YkDbObjectIdArray(block->members))
            erase(member);
    }
    setState(*slot, State::Erased);
    m_undo->record([this, slot] { setState(*slot, State::Live); });
    return true;
}

const YkDbEntity* YkDbDatabase::entity(YkDbObjectId id) const
{
    const Slot* slot = find(id);
    return slot ? &slot->entity : nullptr;
}

YkDbObjectId YkDbDatabase::objectId(std::uint32_t number) const
{
    return find(idOf(number)) ? idOf(number) : YkDbObjectId();
}

YkDbObjectIdArray YkDbDatabase::objects() const
{
    return objects(1, std::numeric_limits<std::uint32_t>::max());
}

YkDbObjectIdArray YkDbDatabase::objects(std::uint32_t first, std::uint32_t last) const
{
    YkDbObjectIdArray ids;
    for (auto slot = std::ranges::lower_bound(m_slots, first, {}, &Slot::number);
         slot != m_slots.end() && slot->number <= last; ++slot) {
        if (slot->state != State::Erased && slot->owner == 0)
            ids.push_back(idOf(slot->number));
    }
    return ids;
}

YkDbObjectId YkDbDatabase::ownerOf(YkDbObjectId id) const
{
    const Slot* slot = find(id);
    return slot && slot->owner != 0 ? idOf(slot->owner) : YkDbObjectId();
}

YkDbObjectId YkDbDatabase::outermost(YkDbObjectId id) const
{
    const YkDbObjectId owner = ownerOf(id);
    return owner.isNull() ? id : outermost(owner);
}

void YkDbDatabase::forEachVisible(const YkDbExtents& area, const Visitor& visit) const
{
    const auto visitSlot = [&](const Slot& slot) {
        if (slot.extents.intersects(area) && !slot.extents.isEmpty() && isShown(slot))
            visit(idOf(slot.number), slot.entity, slot.extents);
    };
    std::vector<std::uint32_t> places;
    if (const SpatialGrid* near = grid(); near && near->Find(area, places)) {
        std::ranges::sort(places);
        for (const std::uint32_t place : places)
            visitSlot(m_slots[place]);
        return;
    }
    for (const Slot& slot : m_slots)
        visitSlot(slot);
}

// Made again whenever the drawing has doubled, so that the cells fit its objects.
const SpatialGrid* YkDbDatabase::grid() const
{
    if (m_slots.size() < kObjectsForAGrid)
        return nullptr;
    if (m_grid && m_slots.size() <= 2 * m_gridMadeFor)
        return &*m_grid;
    m_gridMadeFor = m_slots.size();
    YkDbExtents all;
    std::size_t boxes = 0;
    for (const Slot& slot : m_slots) {
        if (!slot.extents.isEmpty()) {
            all.add(slot.extents);
            ++boxes;
        }
    }
    const double perObject = std::max(all.width() * all.height(),
                                      std::pow(std::max(all.width(), all.height()), 2) / static_cast<double>(boxes)) /
                             static_cast<double>(boxes);
    m_grid.emplace(perObject > 0 ? std::sqrt(perObject * kObjectsInACell) : 1.0);
    for (std::size_t place = 0; place < m_slots.size(); ++place) {
        if (!m_slots[place].extents.isEmpty())
            m_grid->Insert(static_cast<std::uint32_t>(place), m_slots[place].extents);
    }
    return &*m_grid;
}

std::uint32_t YkDbDatabase::placeOf(const Slot& slot) const
{
    return static_cast<std::uint32_t>(std::ranges::lower_bound(m_slots, slot.number, {}, &Slot::number) -
                                      m_slots.begin());
}

// A block reference is drawn as its members.
YkDbExtents YkDbDatabase::drawnArea(const Slot& slot)
{
    return slot.entity.as<YkDbBlockReference>() ? slot.entity.extents() : slot.extents;
}

void YkDbDatabase::notify(const YkDbExtents& area) const
{
    if (onObjectsChanged)
        onObjectsChanged(area);
}

const YkDbLayer* YkDbDatabase::layer(std::u16string_view name) const
{
    const auto found =
        std::ranges::find_if(m_layers, [&](const YkDbLayer& each) { return EqualsNoCase(each.name, name); });
    return found == m_layers.end() ? nullptr : &*found;
}

void YkDbDatabase::setClayer(const YkDbLayer& wanted)
{
    const YkDbUndoGroup step(this);
    const bool locked = wanted.locked;
    const YkDbLayer* existing = layer(ensureLayer(wanted.name));
    const std::size_t index = existing - m_layers.data();
    if (index == m_currentLayer && existing->locked == locked)
        return;
    m_undo->record([this, index, wasLocked = existing->locked, wasCurrent = m_currentLayer] {
        m_layers[index].locked = wasLocked;
        m_currentLayer = wasCurrent;
    });
    m_layers[index].locked = locked;
    m_currentLayer = index;
}

bool YkDbDatabase::isOnLockedLayer(YkDbObjectId id) const
{
    const Slot* slot = find(id);
    const YkDbLayer* own = slot ? layer(slot->entity.layer) : nullptr;
    return own && (own->locked || isOnLockedLayer(ownerOf(id)));
}

YkDbRecordStore* YkDbDatabase::recordStore(const std::string& application)
{
    Records& records = m_records[application];
    if (!records.store) {
        auto store = makeStore(application);
        if (store && (records.unread.empty() || ReadInto(*store, records.unread)))
            records = {std::move(store), {}};
    }
    return records.store.get();
}

std::unique_ptr<YkDbRecordStore> YkDbDatabase::makeStore(const std::string& application)
{
    const auto factory = StoreFactories().find(application);
    return factory == StoreFactories().end() ? nullptr : factory->second(*this);
}

CString YkDbDatabase::ensureLayer(const CString& name)
{
    if (name.empty())
        return clayer().name;
    if (const YkDbLayer* existing = layer(name))
        return existing->name;
    m_layers.push_back({name});
    m_undo->record([this] { m_layers.pop_back(); });
    return m_layers.back().name;
}

YkDbDatabase::Slot& YkDbDatabase::append(std::uint32_t number, YkDbEntity entity)
{
    m_lastNumber = number;
    const YkDbExtents extents = entity.as<YkDbBlockReference>() ? YkDbExtents() : entity.extents();
    if (m_grid && !extents.isEmpty())
        m_grid->Insert(static_cast<std::uint32_t>(m_slots.size()), extents);
    return m_slots.emplace_back(Slot{.number = number, .extents = extents, .entity = std::move(entity)});
}

YkDbDatabase::Slot* YkDbDatabase::appendBlock(std::uint32_t number, YkDbEntity block)
{
    std::unordered_set<Slot*> members;
    int depth = 1;
    for (const YkDbObjectId id : block.as<YkDbBlockReference>()->members) {
        Slot* member = find(id);
        if (!member || member->owner != 0 || member->blockDepth >= kMaxBlockDepth || !members.insert(member).second)
            return nullptr;
        depth = std::max(depth, member->blockDepth + 1);
    }
    for (Slot* member : members)
        member->owner = number;
    Slot& slot = append(number, std::move(block));
    slot.blockDepth = depth;
    return &slot;
}

void YkDbDatabase::recordCreation(Slot& slot)
{
    m_undo->record([this, &slot] {
        if (const auto* block = slot.entity.as<YkDbBlockReference>()) {
            for (const YkDbObjectId id : block->members) {
                if (Slot* member = find(id))
                    member->owner = 0;
            }
        }
        setState(slot, State::Erased);
    });
    setState(slot, State::Live);
}

const YkDbDatabase::Slot* YkDbDatabase::find(YkDbObjectId id) const
{
    if (id.m_drawing != m_serial || id.isNull())
        return nullptr;
    // Until a drawing with gaps in its numbers is reopened, the number is the position.
    const std::size_t position = id.number() - 1;
    const auto slot = position < m_slots.size() && m_slots[position].number == id.number()
                          ? m_slots.begin() + static_cast<std::ptrdiff_t>(position)
                          : std::ranges::lower_bound(m_slots, id.number(), {}, &Slot::number);
    return slot != m_slots.end() && slot->number == id.number() && slot->state != State::Erased ? &*slot : nullptr;
}

YkDbDatabase::Slot* YkDbDatabase::find(YkDbObjectId id)
{
    return const_cast<Slot*>(std::as_const(*this).find(id));
}

bool YkDbDatabase::isShown(const Slot& slot) const
{
    if (slot.state == State::Erased || !slot.entity.visible)
        return false;
    const Slot* owner = find(idOf(slot.owner));
    return !owner || isShown(*owner);
}

void YkDbDatabase::replace(Slot& slot, YkDbEntity entity)
{
    YkDbExtents area = drawnArea(slot);
    const YkDbExtents before = slot.extents;
    slot.entity = std::move(entity);
    if (!slot.entity.as<YkDbBlockReference>())
        slot.extents = slot.entity.extents();
    if (m_grid) {
        if (!before.isEmpty())
            m_grid->Remove(placeOf(slot), before);
        if (!slot.extents.isEmpty())
            m_grid->Insert(placeOf(slot), slot.extents);
    }
    area.add(drawnArea(slot));
    notify(area);
}

void YkDbDatabase::setState(Slot& slot, State state)
{
    slot.state = state;
    notify(drawnArea(slot));
}

void YkDbDatabase::warnStoresOfErasing(YkDbObjectId id)
{
    for (const auto& [application, records] : m_records) {
        if (YkDbRecordStore* store = records.store ? records.store.get() : recordStore(application))
            store->objectToBeErased(id);
    }
}
