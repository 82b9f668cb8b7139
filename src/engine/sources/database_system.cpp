#include "engine/sources/database_system.h"

#include "engine/records/record_lists.h"
#include "engine/sources/provider_calls.h"
#include "engine/system.h"
#include "engine/upi.h"
#include "platform/provider/connect.h"

#include <algorithm>

namespace {

IDBSession* ProviderOf(const CQelPath& path)
{
    const CQelDbSession* session = CQelObj::getDb().getSession(path);
    return session ? session->getProvider() : nullptr;
}

// The objects at `level` below the parent. A schema rowset has one column for each level from the catalog down to that
// one; after a table's name comes its type.
std::optional<CQelDbSys::PathList> ReadList(IDBSession& provider, DBSCHEMA schema, const CQelPath& parent,
                                            EQelDoNameCode level)
{
    const DbCapabilities has = provider.GetCapabilities();
    const CStringView catalog = has.catalogs && level > kQelCatName ? parent.getName(kQelCatName) : CStringView();
    const CStringView owner = has.schemas && level > kQelSchemaName ? parent.getName(kQelSchemaName) : CStringView();
    const auto isWanted = [](CStringView wanted, const CString& name) {
        return wanted.empty() || wanted == kQelAnyName || wanted == name;
    };

    CQelDbSys::PathList list;
    const auto addRow = [&](const QelRow& row) {
        CQelPath path(parent.getName(kQelEnvName));
        for (int column = 0; column <= level - kQelCatName; ++column)
            path.setName(static_cast<EQelDoNameCode>(kQelCatName + column),
                         QorValueText(row[static_cast<size_t>(column)]));
        if (isWanted(catalog, path.getName(kQelCatName)) && isWanted(owner, path.getName(kQelSchemaName)) &&
            !(level == kQelTableName && QorValueText(row.back()) == u"SYSTEM TABLE"))
            list.push_back(std::move(path));
    };
    std::shared_ptr<IRowset> rowset;
    getQelCSys().errClear();
    if (!QelCheck(provider.GetSchemaRowset(schema, rowset)) || !QelForEachRow(*rowset, addRow))
        return std::nullopt;
    return list;
}

} // namespace

QelOpenStats GetOpenStats()
{
    return CQelObj::getDb().m_stats;
}

CQelDbSession* CQelDbSys::getSession(const CQelPath& path) const
{
    const auto found = m_sources.find(path.getName(kQelEnvName));
    if (found == m_sources.end() || !found->second.session)
        return nullptr;
    const Source& source = found->second;
    return source.open || source.session->isConnected() ? source.session.get() : nullptr;
}

CQelDbSession* CQelDbSys::openSession(const CQelPath& path)
{
    const CString& name = path.getName(kQelEnvName);
    if (!QelIsDataSourceName(name))
        return nullptr;
    Source& source = m_sources[name];
    if (!source.session)
        source.session = std::make_unique<CQelDbSession>(name);
    source.open = true;
    return source.session.get();
}

bool CQelDbSys::closeSession(CQelDbSession* session)
{
    if (session && !session->isConnected())
        m_sources[session->getName()].open = false;
    return session != nullptr;
}

CQelDbSession* CQelDbSys::connectedSession(const CQelPath& path)
{
    CQelDbSession* session = openSession(path);
    return session && session->connect() ? session : nullptr;
}

void CQelDbSys::rememberLogin(CStringView dataSource, CStringView password, CStringView user)
{
    m_sources[CString(dataSource)].login = {CString(user), CString(password)};
}

CString CQelDbSys::rememberedPassword(CStringView dataSource) const
{
    const auto found = m_sources.find(dataSource);
    return found == m_sources.end() ? CString() : found->second.login.password;
}

CQelDbSys::PathList CQelDbSys::getEnvList() const
{
    PathList list;
    for (const CString& name : QelDataSourceNames())
        list.emplace_back(name);
    return list;
}

std::optional<CQelDbSys::PathList> CQelDbSys::getCatList(const CQelPath& parent)
{
    const QelStopwatch stopwatch(m_stats.listMilliseconds);
    IDBSession* provider = ProviderOf(parent);
    if (!provider || !provider->GetCapabilities().catalogs)
        return std::nullopt;
    return ReadList(*provider, DBSCHEMA_CATALOGS, parent, kQelCatName);
}

std::optional<CQelDbSys::PathList> CQelDbSys::getSchList(const CQelPath& parent)
{
    const QelStopwatch stopwatch(m_stats.listMilliseconds);
    IDBSession* provider = ProviderOf(parent);
    if (!provider || !provider->GetCapabilities().schemas)
        return std::nullopt;
    return ReadList(*provider, DBSCHEMA_SCHEMATA, parent, kQelSchemaName);
}

std::optional<CQelDbSys::PathList> CQelDbSys::getTabList(const CQelPath& parent)
{
    const QelStopwatch stopwatch(m_stats.listMilliseconds);
    IDBSession* provider = ProviderOf(parent);
    auto tables = provider ? ReadList(*provider, DBSCHEMA_TABLES, parent, kQelTableName) : std::nullopt;
    if (tables) {
        const CQelDwgATables attached;
        for (CQelPath& table : *tables)
            table.SetStatus(attached.FindATable(table) ? kQelStatusAttached : 0);
    }
    return tables;
}

bool CQelDbSys::checkList(const CQelPath& path, EQelDoNameCode level)
{
    std::optional<PathList> list;
    level = std::min(level, kQelTableName);
    if (level == kQelEnvName)
        list = getEnvList();
    else if (level == kQelCatName)
        list = getCatList(path);
    else if (level == kQelSchemaName)
        list = getSchList(path);
    else if (level == kQelTableName)
        list = getTabList(path);
    return list && std::any_of(list->begin(), list->end(),
                               [&](const CQelPath& listed) { return listed.compareName(path, level) == kQelEqual; });
}

bool CQelDbSys::checkExist(const CQelPath& path)
{
    return checkList(path, path.pathCode());
}

std::vector<CString> CQelDbSys::MakeProviderFilter()
{
    return ProviderNames();
}

void CQelDbSys::reset()
{
    for (auto& [name, source] : m_sources) {
        if (source.session)
            source.session->disconnect();
    }
    m_sources.clear();
    m_stats = {};
}

bool qelUpiGetTransactionState(const CQelPath& path)
{
    const IDBSession* provider = ProviderOf(path);
    return provider && provider->InTransaction();
}

bool qelUpiEndTransaction(const CQelPath& path, bool wasOpen, bool commit)
{
    return wasOpen || !qelUpiGetTransactionState(path) ||
           QelExecute(*ProviderOf(path), commit ? u"COMMIT WORK" : u"ROLLBACK WORK");
}
