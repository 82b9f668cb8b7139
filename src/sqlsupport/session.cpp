/*
 * Ties a provider's connection to the session's properties and diagnostics, and runs single
 * statements through a command that lives for one call. Commit, rollback and the choice of catalog
 * and schema all go through QorExecuteImmediate.
 */
#include "sqlsupport/session.h"

#include "sqlsupport/statement.h"

CQorSession::~CQorSession()
{
    // Starts from the beginning each time, as it relies on SetSession taking the statement out of
    // this set.
    while (!m_statements.empty())
        (*m_statements.begin())->SetSession(nullptr);
}

void CQorSession::Attach(std::shared_ptr<IDBSession> pProvider)
{
    ResetDiag();
    m_pProvider = std::move(pProvider);
    // Without a connection the defaults remain, with no capabilities.
    m_properties = {};
    if (!m_pProvider)
        return;
    m_properties = {kQorCanTransact | kQorCanScroll, kQorExecuteInWorker, kQorReadTransactions};
    if (m_pProvider->GetCapabilities().writable) {
        m_properties.capabilities |= kQorCanChangeRows;
        m_properties.transactionModes |= kQorWriteTransactions;
    }
}

bool CQorSession::MakeCurrent(CStringView catalog, CStringView schema)
{
    // If the catalog fails, the schema is not tried; its call would reset the diagnostics of that
    // failure.
    return QorExecuteImmediate(*this, u"SET CATALOG " + QorQuote(catalog)) &&
           QorExecuteImmediate(*this, u"SET SCHEMA " + QorQuote(schema));
}

std::optional<std::int64_t> CQorSession::GetProperty(QorProperty property) const
{
    if (property == kQorPropTransactionState)
        return InTransaction() ? 1 : 0;
    return CQorSQLObject::GetProperty(property);
}

bool QorExecuteImmediate(CQorSession& session, CStringView sql)
{
    session.ResetDiag();
    if (sql.empty())
        return session.Fail(kQorInvalidArguments);
    if (!session.Provider())
        return session.Fail(kQorNoConnection);

    const auto pCommand = session.Provider()->CreateCommand();
    std::int64_t rowsAffected = 0;
    // CheckResult only records a failure; Fail then raises it. A failed Prepare skips Execute.
    return (session.CheckResult(pCommand->Prepare(sql)) && session.CheckResult(pCommand->Execute({}, rowsAffected))) ||
           session.Fail();
}

bool QorCommitWork(CQorSession& session)
{
    return QorExecuteImmediate(session, u"COMMIT WORK");
}

bool QorRollbackWork(CQorSession& session)
{
    return QorExecuteImmediate(session, u"ROLLBACK WORK");
}
