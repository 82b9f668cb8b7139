#pragma once

#include "engine/sources/data_sources.h"
#include "engine/sources/session.h"

#include <map>

// What the engine has spent on opening things since it started.
struct QelOpenStats {
    double connectMilliseconds = 0; // on connecting to data sources
    double listMilliseconds = 0;    // on reading their catalogs, schemas and tables
    int connections = 0;            // made successfully
};

QelOpenStats GetOpenStats();

// The data sources and their sessions. Of a path, the session calls read only level 1.
class CQelDbSys : public QelClass<CQelDbSys, kQelDbSys> {
public:
    using PathList = std::vector<CQelPath>;

    CQelDbSys() = default;
    CQelDbSys(const CQelDbSys&) = delete;
    CQelDbSys& operator=(const CQelDbSys&) = delete;

    // Null unless the session has been opened.
    CQelDbSession* getSession(const CQelPath& path) const;
    // The session, opened if need be but not connected. Null for a name that fails QelIsDataSourceName.
    CQelDbSession* openSession(const CQelPath& path);
    // For one who is done with a session. Others may still hold it: it stays valid, and if connected, connected.
    bool closeSession(CQelDbSession* session);
    // Opens and connects as needed. Null on failure; getSession then gives the session with its diagnostics.
    CQelDbSession* connectedSession(const CQelPath& path);

    // Keeps a login in memory, until the engine stops, for connecting to that source. An empty password forgets it.
    void rememberLogin(CStringView dataSource, CStringView password, CStringView user = {});
    CString rememberedPassword(CStringView dataSource) const;

    // Each list is read afresh and sorted by name. Catalogs, schemas and tables need a connected session; they are
    // nothing without one, and where the source has no such level. Empty levels of `parent` stand for the current
    // catalog and for every schema. System tables are left out.
    PathList getEnvList() const;
    std::optional<PathList> getCatList(const CQelPath& parent);
    std::optional<PathList> getSchList(const CQelPath& parent);
    std::optional<PathList> getTabList(const CQelPath& parent);

    // Whether the object that the path names down to `level` exists; below level 1 that needs a connected session.
    bool checkList(const CQelPath& path, EQelDoNameCode level);
    // The same at the path's own deepest level, a table at most.
    bool checkExist(const CQelPath& path);

    // The providers that a data link may name.
    static std::vector<CString> MakeProviderFilter();

private:
    friend class CQelCSys;
    friend class CQelDbSession;
    friend QelOpenStats GetOpenStats();

    struct Login {
        CString user;
        CString password;
    };
    struct Source {
        std::unique_ptr<CQelDbSession> session;
        bool open = false;
        Login login;
    };

    void reset();

    std::map<CString, Source, LessNoCase> m_sources;
    QelOpenStats m_stats;
};
