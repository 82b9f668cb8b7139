// The SQL session of a data source, and statements that run on it without being kept.
#pragma once

#include "sqlsupport/sql_object.h"

#include <memory>
#include <unordered_set>

class CQorStm;

// Statements and cursors may outlive their session or its connection; they fail from then on.
class CQorSession : public CQorSQLObject {
public:
    CQorSession() = default;
    ~CQorSession() override;

    // Takes a connection (see platform/provider/connect.h), or with null lets go of the one it has.
    void Attach(std::shared_ptr<IDBSession> pProvider);

    // Also false once the server has been found gone.
    bool IsConnected() const { return m_pProvider && m_pProvider->IsConnected(); }
    bool InTransaction() const { return m_pProvider && m_pProvider->InTransaction(); }
    // The open one, or null.
    std::shared_ptr<const DbTransaction> Transaction() const
    {
        return m_pProvider ? m_pProvider->GetTransaction() : nullptr;
    }
    // Null while no connection is attached.
    IDBSession* Provider() const { return m_pProvider.get(); }

    // Chooses where unqualified table names are looked for. An empty name is the source's default.
    bool MakeCurrent(CStringView catalog, CStringView schema);

    std::optional<std::int64_t> GetProperty(QorProperty property) const override;

private:
    friend class CQorStm;

    std::shared_ptr<IDBSession> m_pProvider;
    std::unordered_set<CQorStm*> m_statements;
};

// Each runs one statement that yields no rows, and leaves its diagnostics on the session.
bool QorExecuteImmediate(CQorSession& session, CStringView sql);
bool QorCommitWork(CQorSession& session);
bool QorRollbackWork(CQorSession& session);
