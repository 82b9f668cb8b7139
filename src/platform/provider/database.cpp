#include "platform/provider/database.h"

#include "platform/base/scope_guard.h"

namespace {

thread_local const DbWaiter* t_pWaiter = nullptr;
thread_local int t_nUsing = 0; // the depth of Use on this thread

// For cleaning up after a failure, which is the one to report.
void IgnoringFailure(const std::function<void()>& work)
{
    try {
        work();
    } catch (const DbError&) {
    }
}

} // namespace

DbWaitScope::DbWaitScope(DbWaiter waiter) : m_waiter(std::move(waiter)), m_pOuter(std::exchange(t_pWaiter, &m_waiter))
{
}

DbWaitScope::~DbWaitScope()
{
    t_pWaiter = m_pOuter;
}

Database::Database(std::unique_ptr<DriverConnection> driver)
    : m_driver(std::move(driver)), m_capabilities(m_driver->Capabilities())
{
}

void Database::Use(const Work& work)
{
    const std::lock_guard lock(m_mutex);
    if (!m_driver->IsOpen())
        throw DbError(E_FAIL, "08003", u"The data source is no longer connected. Connect it again.");
    ++t_nUsing;
    const ScopeGuard used([] { --t_nUsing; });
    if (m_inUse)
        return work(*m_driver);

    const ScopedValue inUse(m_inUse, true);
    const ScopeGuard publishState([this] { PublishState(); });
    try {
        work(*m_driver);
    } catch (DbError& error) {
        if (m_inTransaction && !m_driver->InTransaction())
            error.Add("40000", u"The changes that were not yet committed have been rolled back.");
        throw;
    }
}

// A transaction that is gone without having been committed was rolled back, whoever did it.
void Database::PublishState()
{
    m_connected = m_driver->IsOpen();
    m_inTransaction = m_driver->InTransaction();
    if (m_inTransaction && !m_transaction) {
        m_transaction = std::make_shared<DbTransaction>();
    } else if (!m_inTransaction && m_transaction) {
        EndTransaction(DbTransaction::State::RolledBack);
        NoteChange();
    }
}

void Database::Commit()
{
    m_driver->Commit();
    EndTransaction(DbTransaction::State::Committed);
}

void Database::EndTransaction(DbTransaction::State how)
{
    if (const auto ended = std::exchange(m_transaction, nullptr))
        ended->state = how;
}

std::shared_ptr<const DbTransaction> Database::Transaction()
{
    const std::lock_guard lock(m_mutex);
    return m_transaction;
}

void Database::Read(const Work& work)
{
    Use([&](DriverConnection& driver) { driver.InTransaction() ? UnderSavepoint(work) : work(driver); });
}

void Database::Write(const Work& work)
{
    // A driver may let a cancelled write run to its end; it is undone here.
    const Work unlessCancelled = [&](DriverConnection& driver) {
        work(driver);
        if (m_cancelled)
            throw DbError(DB_E_CANCELED);
    };
    Use([&](DriverConnection& driver) {
        if (!m_capabilities.writable)
            throw DbError(DB_SEC_E_PERMISSIONDENIED, "25006", u"This data source is read-only.");
        if (driver.InTransaction()) {
            UnderSavepoint(unlessCancelled);
        } else {
            driver.Begin();
            ScopeGuard undo([&] { IgnoringFailure([&] { driver.Rollback(); }); });
            unlessCancelled(driver);
            undo.Dismiss();
        }
        NoteChange();
    });
}

void Database::UnderSavepoint(const Work& work)
{
    const auto release = [this] { m_driver->Control(u"RELEASE SAVEPOINT dbnexus_guard"); };
    m_driver->Control(u"SAVEPOINT dbnexus_guard");
    ScopeGuard undo([&] {
        IgnoringFailure([&] {
            m_driver->Control(u"ROLLBACK TO SAVEPOINT dbnexus_guard");
            release();
        });
    });
    work(*m_driver);
    undo.Dismiss();
    release();
}

void Database::Cancellable(const void* owner, const std::function<void()>& work)
{
    Use([&](DriverConnection&) {
        SetRunning(owner);
        const ScopeGuard ended([this] { SetRunning(nullptr); });
        work();
    });
}

void Database::Waited(const void* owner, const std::function<void()>& work)
{
    // Inside other work this thread holds the connection, which the waiter's thread would wait for.
    if (t_pWaiter == nullptr || t_nUsing > 0)
        return Cancellable(owner, work);
    std::exception_ptr failure;
    const bool ran = (*t_pWaiter)(
        [&] {
            try {
                Cancellable(owner, work);
            } catch (...) {
                failure = std::current_exception();
            }
        },
        [this, owner] { Cancel(owner); });
    if (!ran)
        throw DbError(E_PENDING, "HYT00", u"The rows are read once the window has been painted.");
    if (failure)
        std::rethrow_exception(failure);
}

void Database::SetRunning(const void* owner)
{
    const std::lock_guard lock(m_cancelMutex);
    m_running = owner;
    if (m_cancelled.exchange(false))
        m_driver->SetInterrupted(false);
}

void Database::Cancel(const void* owner)
{
    const std::lock_guard lock(m_cancelMutex);
    if (m_running == owner) {
        m_cancelled = true;
        m_driver->SetInterrupted(true);
    }
}

void Database::Close()
{
    const std::lock_guard lock(m_mutex);
    m_driver->Close();
    PublishState();
    NoteChange();
}
