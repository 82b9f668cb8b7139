/*
 * Looks up and changes the stored queries and attached tables of one drawing through a weak
 * pointer to its store. Each call locks that pointer first and, without a store, answers with an
 * empty list, null or false. Queries are found by name alone and shed their link template before
 * they go in.
 */
#include "engine/records/record_lists.h"

#include "engine/store/store.h"

namespace {

std::weak_ptr<QelStore> StoreOrWorking(YkDbDatabase* drawing)
{
    const QelStore* store = drawing ? QelStore::Of(drawing) : QelStore::Working();
    return store ? store->weak() : std::weak_ptr<QelStore>();
}

// Without the link template that it may be bound to.
CQelQuery Unbound(CQelQuery query)
{
    // InitQelPath puts the query's own name back at level 5 and clears the template, so the SQL
    // and settings stay as they are.
    query.InitQelPath(query.getTablePath());
    return query;
}

} // namespace

CQelDwgQueries::CQelDwgQueries(YkDbDatabase* drawing) : m_store(StoreOrWorking(drawing)) {}

CQelList<CQelQuery> CQelDwgQueries::getList() const
{
    const auto store = m_store.lock();
    return store ? store->queries.list() : CQelList<CQelQuery>();
}

std::shared_ptr<const CQelQuery> CQelDwgQueries::FindQuery(CStringView name) const
{
    const auto store = m_store.lock();
    return store ? store->queries.find(name) : nullptr;
}

bool CQelDwgQueries::AddQuery(const CQelQuery& query)
{
    const auto store = m_store.lock();
    return store && store->queries.add(Unbound(query));
}

bool CQelDwgQueries::UpdateQuery(const CQelQuery& query)
{
    const auto store = m_store.lock();
    return store && store->queries.replace(query.GetQueryName(), Unbound(query));
}

bool CQelDwgQueries::DeleteQuery(const CQelQuery& query)
{
    const auto store = m_store.lock();
    return store && store->queries.erase(query.GetQueryName());
}

bool CQelDwgQueries::RenameQuery(const CQelQuery& query, CStringView newName)
{
    const auto store = m_store.lock();
    return store && store->queries.rename(query.GetQueryName(), newName);
}

CQelDwgATables::CQelDwgATables(YkDbDatabase* drawing) : m_store(StoreOrWorking(drawing)) {}

CQelList<CQelATable> CQelDwgATables::getList() const
{
    const auto store = m_store.lock();
    return store ? store->attachedTables.list() : CQelList<CQelATable>();
}

std::shared_ptr<const CQelATable> CQelDwgATables::FindATable(const CQelPath& table) const
{
    const auto store = m_store.lock();
    if (auto exact = store ? store->attachedTables.find(CQelATable(table).GetName()) : nullptr)
        return exact;
    // The table may be attached under a path spelled differently, for instance with its catalog
    // left to the connection, so isSameTable decides here. The first match wins.
    for (auto& attached : getList()) {
        if (attached->isSameTable(table))
            return std::move(attached);
    }
    return nullptr;
}

bool CQelDwgATables::AddATable(const CQelATable& table)
{
    const auto store = m_store.lock();
    return store && !FindATable(table) && store->attachedTables.add(table);
}

bool CQelDwgATables::DeleteATable(const CQelPath& table)
{
    // Erases under the stored name, which may differ from that of the path given.
    const auto attached = FindATable(table);
    return attached && m_store.lock()->attachedTables.erase(attached->GetName());
}
