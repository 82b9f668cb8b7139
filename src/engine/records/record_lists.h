// The stored queries and the attached tables of one drawing.
//
// Both are views: they always show what the drawing holds now, and changes go straight into it, with undo and events.
// Without a drawing, or once it is closed, they are empty and refuse every change.
#pragma once

#include "engine/records/query.h"

class QelStore;
class YkDbDatabase;

class CQelDwgQueries {
public:
    // Null stands for the engine's working drawing of this moment.
    explicit CQelDwgQueries(YkDbDatabase* drawing = nullptr);

    // In order of creation.
    CQelList<CQelQuery> getList() const;
    // Without regard to case; null when there is none.
    std::shared_ptr<const CQelQuery> FindQuery(CStringView name) const;

    // False for a name that is taken or not valid.
    bool AddQuery(const CQelQuery& query);
    // These find the stored query by the name of the one given.
    bool UpdateQuery(const CQelQuery& query);
    bool DeleteQuery(const CQelQuery& query);
    bool RenameQuery(const CQelQuery& query, CStringView newName);

private:
    std::weak_ptr<QelStore> m_store;
};

class CQelDwgATables {
public:
    // Null stands for the engine's working drawing of this moment.
    explicit CQelDwgATables(YkDbDatabase* drawing = nullptr);

    CQelList<CQelATable> getList() const;
    std::shared_ptr<const CQelATable> FindATable(const CQelPath& table) const;
    // False when it is attached already, or is no table.
    bool AddATable(const CQelATable& table);
    bool DeleteATable(const CQelPath& table);

private:
    std::weak_ptr<QelStore> m_store;
};
