#pragma once

#include "engine/records/path.h"
#include "platform/provider/result.h"

#include <filesystem>

class CQorSession;
class DataLink;
class IDBSession;

// Bit for checkOp: the data source has transactions.
inline constexpr std::uint32_t kQelOpTransactions = 0x200000;

// The one connection to a data source, shared by all who use it. Made by CQelDbSys, and valid until the engine stops.
// After a failed connect the diagnostics say why.
class CQelDbSession : public QelClass<CQelDbSession, kQelDbSession, CQelErr> {
public:
    explicit CQelDbSession(CStringView dataSource);
    ~CQelDbSession() override;
    CQelDbSession(const CQelDbSession&) = delete;
    CQelDbSession& operator=(const CQelDbSession&) = delete;

    const CString& getName() const { return m_strName; }

    // Reads the data link anew and connects; true at once when connected. An empty user or password stands for the one
    // that is remembered or in the file. When the login is refused and `mayAsk` is set, asks for it: in a dialog while
    // CMDDIA is not 0, and otherwise, as in a script, once on the command line. A login that works is remembered until
    // the engine stops, and never written.
    bool connect(CStringView user = {}, CStringView password = {}, bool mayAsk = true);
    // Rolls back what is not committed.
    bool disconnect();
    // Also false once the server has gone away.
    bool isConnected() const;
    // The server has gone away since the session connected, which disconnect does not count as.
    bool isLost() const;

    // Null while not connected. The object lives as long as the session does, through every disconnect.
    CQorSession* getQorSession() const;
    // The provider's side of the same connection; null while not connected.
    IDBSession* getProvider() const;
    // Whether the source is connected and can do this. Every source has transactions.
    bool checkOp(std::uint32_t capability) const;

    // Makes the path's catalog and schema those in which bare table names are looked up.
    void useSchemaOf(const CQelPath& path);

private:
    bool logIn(const DataLink& link, const std::filesystem::path& folder, CStringView user, CStringView password,
               bool mayAsk);
    HRESULT attach(const DataLink& link, const std::filesystem::path& folder);

    CString m_strName;
    std::unique_ptr<CQorSession> m_pQorSession;
};
