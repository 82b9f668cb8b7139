#pragma once

#include "engine/records/object.h"

#include <map>

class CQelATable;
class YkDbDatabase;

// Numbers a record within its table, from 1. It stays through edits and renaming, which is how links keep their
// templates.
using QelRecordId = int;

// The records of one class in one drawing. It takes only sound records, with names that differ without regard to case;
// attached tables, whose names are their data source's, may differ in case alone.
// Every change can be undone and is told to the reactors.
template <class Record>
class QelRecordTable {
public:
    using Pointer = std::shared_ptr<const Record>;

    explicit QelRecordTable(YkDbDatabase& drawing) : m_drawing(drawing) {}

    // 0 or null when there is none.
    QelRecordId idOf(CStringView name) const;
    Pointer at(QelRecordId id) const;
    Pointer find(CStringView name) const { return at(idOf(name)); }
    // In order of creation.
    CQelList<Record> list() const;
    // The stem, made fit for a name, and the lowest number that no record has after it.
    CString freeName(CStringView stem) const;

    bool add(Record record);
    // The new record may have another name.
    bool replace(CStringView name, Record record);
    bool rename(CStringView name, CStringView newName);
    bool erase(CStringView name);

    // For reading a drawing: add, without undo or events.
    bool load(Record record);

private:
    using NameOrder = std::conditional_t<std::is_same_v<Record, CQelATable>, std::less<>, LessNoCase>;

    bool accepts(const Record& record, QelRecordId replaced) const;
    void change(QelRecordId id, const Pointer& after);
    void put(QelRecordId id, const Pointer& record);

    YkDbDatabase& m_drawing;
    std::map<QelRecordId, Pointer> m_records;
    std::map<CString, QelRecordId, NameOrder> m_ids;
    QelRecordId m_lastId = 0;
};

// Tells the reactors that `before` has become `after`; null stands for no object.
void QelAnnounce(YkDbDatabase& drawing, const CQelObj* before, const CQelObj* after);
