/*
 * Keeps named records under numeric ids, with a second map from name to id, and makes edits
 * undoable. An edit is checked by accepts and goes through change, which swaps the record in both
 * maps, records the inverse and tells the reactors; load makes the same check but goes straight to
 * put. Stored records are immutable and shared, so an edit stores a new object while the undo step
 * keeps the old one alive.
 */
#include "engine/store/record_table.h"

#include "engine/records/validation.h"
#include "engine/system.h"
#include "host/api/application.h"
#include "host/drawing/database.h"

namespace {

// Leaves room for the number within the longest name.
constexpr size_t kLongestStem = 240;

CString NameOf(const CQelPath& record)
{
    return record.getName(kQelRecordName);
}

CString NameOf(const CQelATable& table)
{
    return table.GetName();
}

} // namespace

void QelAnnounce(YkDbDatabase& drawing, const CQelObj* before, const CQelObj* after)
{
    const CQelObj* object = after ? after : before;
    if (!object)
        return;
    // An object that returns through undo is reported by erased with false, not as appended.
    const bool undoing = drawing.undoController().isUndoing();
    getQelCSys().tellReactors(object->isA(), [&](CQelObjReactor& reactor) {
        if (before && after)
            reactor.modified(&drawing, *before, *after);
        else if (before || undoing)
            reactor.erased(&drawing, *object, before != nullptr);
        else
            reactor.appended(&drawing, *object);
    });
}

template <class Record>
QelRecordId QelRecordTable<Record>::idOf(CStringView name) const
{
    const auto found = m_ids.find(name);
    return found == m_ids.end() ? 0 : found->second;
}

template <class Record>
auto QelRecordTable<Record>::at(QelRecordId id) const -> Pointer
{
    const auto found = m_records.find(id);
    return found == m_records.end() ? nullptr : found->second;
}

template <class Record>
CQelList<Record> QelRecordTable<Record>::list() const
{
    CQelList<Record> records;
    for (const auto& [id, record] : m_records)
        records.push_back(record);
    return records;
}

template <class Record>
CString QelRecordTable<Record>::freeName(CStringView stem) const
{
    CString base = TrimLeft(stem.substr(0, kLongestStem));
    for (char16_t& c : base) {
        // Each character is tried between two letters, so it is judged as an inner character and
        // not as the first or last.
        if (!ykdbSNValid(CString{u'a', c, u'a'}))
            c = u'_';
    }
    // Gaps are filled: with Plan1 and Plan3 taken, the stem Plan gives Plan2.
    int number = 1;
    while (idOf(base + ToText(number)) != 0)
        ++number;
    return base + ToText(number);
}

template <class Record>
bool QelRecordTable<Record>::add(Record record)
{
    if (!accepts(record, 0))
        return false;
    // Undo does not wind m_lastId back, so the id of an undone record stays free for its redo.
    change(++m_lastId, std::make_shared<const Record>(std::move(record)));
    return true;
}

template <class Record>
bool QelRecordTable<Record>::replace(CStringView name, Record record)
{
    const QelRecordId id = idOf(name);
    if (id == 0 || !accepts(record, id))
        return false;
    change(id, std::make_shared<const Record>(std::move(record)));
    return true;
}

template <class Record>
bool QelRecordTable<Record>::rename(CStringView name, CStringView newName)
{
    const Pointer record = find(name);
    if (!record || !ykdbSNValid(newName))
        return false;
    Record renamed = *record;
    renamed.setName(kQelRecordName, newName);
    return replace(name, std::move(renamed));
}

template <class Record>
bool QelRecordTable<Record>::erase(CStringView name)
{
    const QelRecordId id = idOf(name);
    if (id != 0)
        change(id, nullptr);
    return id != 0;
}

template <class Record>
bool QelRecordTable<Record>::load(Record record)
{
    if (!accepts(record, 0))
        return false;
    put(++m_lastId, std::make_shared<const Record>(std::move(record)));
    return true;
}

template <class Record>
bool QelRecordTable<Record>::accepts(const Record& record, QelRecordId replaced) const
{
    const QelRecordId namesake = idOf(NameOf(record));
    // For a new record, replaced is 0 and a namesake refuses it. An edit of record 5 may keep the
    // name that 5 already has.
    return QelIsSound(record) && (namesake == 0 || namesake == replaced);
}

template <class Record>
void QelRecordTable<Record>::change(QelRecordId id, const Pointer& after)
{
    const Pointer before = at(id);
    put(id, after);
    // Undo calls change again, which records its own inverse in turn.
    m_drawing.undoController().record([this, id, before] { change(id, before); });
    QelAnnounce(m_drawing, before.get(), after.get());
}

template <class Record>
void QelRecordTable<Record>::put(QelRecordId id, const Pointer& record)
{
    if (const Pointer earlier = at(id)) {
        // The old name has to go before the new one is entered, since emplace leaves an existing
        // entry as it is.
        m_ids.erase(NameOf(*earlier));
        m_records.erase(id);
    }
    if (record) {
        m_ids.emplace(NameOf(*record), id);
        m_records.emplace(id, record);
    }
}

// The member bodies are in this source file, so a further record class needs its own line here to
// link.
template class QelRecordTable<CQelLTable>;
template class QelRecordTable<CQelLLabelDef>;
template class QelRecordTable<CQelQuery>;
template class QelRecordTable<CQelATable>;
