/*
 * Runs work on one driver connection, one thread at a time, and handles reconnecting, transactions
 * and cancelling. Read, Write, Cancellable and, through it, Waited lead to Use, which holds
 * m_mutex for the whole of the work and passes the driver on through Attempt. The outermost Use
 * publishes the connection's state when the work ends, whether or not it failed. Cancel takes only
 * m_cancelMutex, so it can reach the driver while work is running.
 */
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

// t_pWaiter points into this object, so scopes must stay in place and end in reverse order, on the
// thread that made them.
DbWaitScope::DbWaitScope(DbWaiter waiter) : m_waiter(std::move(waiter)), m_pOuter(std::exchange(t_pWaiter, &m_waiter))
{
}

DbWaitScope::~DbWaitScope()
{
    t_pWaiter = m_pOuter;
}

// The capabilities are read through m_driver, since the parameter is empty after the move;
// m_driver must therefore be declared before them.
Database::Database(std::unique_ptr<DriverConnection> driver, Connector connectAgain)
    : m_driver(std::move(driver)), m_connectAgain(std::move(connectAgain)), m_capabilities(m_driver->Capabilities())
{
}

void Database::Use(const Work& work, const Repeatable& repeatable)
{
    const std::lock_guard lock(m_mutex);
    if (!m_driver->IsOpen())
        throw DbError(E_FAIL, "08003", u"The data source is no longer connected. Connect it again.");
    ++t_nUsing;
    const ScopeGuard used([] { --t_nUsing; });
    // With the mutex held, m_inUse can only have been set further up this thread's stack. A nested
    // call leaves publishing the state to the outermost one.
    if (m_inUse)
        return Attempt(work, repeatable);

    const ScopedValue inUse(m_inUse, true);
    const ScopeGuard publishState([this] { PublishState(); });
    try {
        Attempt(work, repeatable);
    } catch (DbError& error) {
        // m_inTransaction still tells how things stood before this work, because PublishState runs
        // only when the guard above is unwound.
        if (m_inTransaction && !m_driver->InTransaction())
            error.Add("40000", u"The changes that were not yet committed have been rolled back.");
        if (!m_driver->IsOpen())
            ConnectAgain(); // for whatever comes next
        throw;
    }
}

// A lost transaction is not begun again: its changes are gone.
void Database::Attempt(const Work& work, const Repeatable& repeatable)
{
    const bool inTransaction = m_driver->InTransaction();
    try {
        return work(*m_driver);
    } catch (const DbError&) {
        // Work is repeated once at most, and only when the connection was lost, no transaction was
        // open beforehand and the caller allows it.
        if (m_driver->IsOpen() || inTransaction || !repeatable || !repeatable() || !ConnectAgain())
            throw;
    }
    work(*m_driver);
}

bool Database::ConnectAgain()
{
    if (!m_connectAgain || m_closed)
        return false;
    // The new connection is set up completely before it replaces the old one, so a failure leaves
    // m_driver as it was.
    std::unique_ptr<DriverConnection> driver;
    try {
        driver = m_connectAgain();
        if (m_catalog)
            driver->SetCatalog(*m_catalog);
        if (m_schema)
            driver->SetSchema(*m_schema);
    } catch (const DbError&) {
        return false;
    }
    {
        const std::lock_guard cancelLock(m_cancelMutex);
        // The old driver is kept because work further up the stack may still hold a reference to
        // it. The lock keeps Cancel off m_driver during the swap, and a cancel already requested
        // is passed on to the new driver.
        m_lost.push_back(std::exchange(m_driver, std::move(driver)));
        m_driver->SetInterrupted(m_cancelled);
    }
    m_lost.back()->Close();
    ++m_connection;
    NoteChange();
    return true;
}

void Database::SetCatalog(CStringView name)
{
    // The name is remembered only once the driver has accepted it; ConnectAgain then sets it on a
    // new connection.
    m_driver->SetCatalog(name);
    m_catalog = name;
}

void Database::SetSchema(CStringView name)
{
    m_driver->SetSchema(name);
    m_schema = name;
}

// A transaction that is gone without having been committed was rolled back, whoever did it.
void Database::PublishState()
{
    m_connected = m_driver->IsOpen();
    m_inTransaction = m_driver->InTransaction();
    // Commit clears m_transaction, so a commit followed by a new transaction within the same work
    // gets a fresh object here.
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

void Database::Read(const Work& work, const Repeatable& repeatable)
{
    // Inside a transaction, a failed read goes back to the savepoint, and earlier uncommitted
    // changes stay.
    Use([&](DriverConnection& driver) { driver.InTransaction() ? UnderSavepoint(work) : work(driver); }, repeatable);
}

void Database::Write(const Work& work, const Repeatable& repeatable)
{
    // A driver may let a cancelled write run to its end; it is undone here.
    const Work unlessCancelled = [&](DriverConnection& driver) {
        work(driver);
        if (m_cancelled)
            throw DbError(DB_E_CANCELED);
    };
    Use(
        [&](DriverConnection& driver) {
            if (!m_capabilities.writable)
                throw DbError(DB_SEC_E_PERMISSIONDENIED, "25006", u"This data source is read-only.");
            if (driver.InTransaction()) {
                UnderSavepoint(unlessCancelled);
            } else {
                // The first write opens a transaction and, if it succeeds, leaves it open for
                // Commit; later writes get a savepoint each.
                driver.Begin();
                ScopeGuard undo([&] { IgnoringFailure([&] { driver.Rollback(); }); });
                unlessCancelled(driver);
                undo.Dismiss();
            }
            NoteChange();
        },
        repeatable);
}

void Database::UnderSavepoint(const Work& work)
{
    const auto release = [this] { m_driver->Control(u"RELEASE SAVEPOINT dbnexus_guard"); };
    m_driver->Control(u"SAVEPOINT dbnexus_guard");
    // Rolling back to a savepoint does not remove it, hence the release that follows. The guard is
    // made after the savepoint, so it has one to return to.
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
        // The owner is registered only once the connection is held; a Cancel that comes earlier
        // does nothing.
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
    // Carries an exception out of the waiter, which may run the work on another thread. The waiter
    // must not return before the work has ended, because the work writes to this frame.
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
    // Clearing the flag at both start and end keeps a late cancel from stopping the next work.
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
    // From here on ConnectAgain refuses, so closing is final.
    m_closed = true;
    m_driver->Close();
    PublishState();
    NoteChange();
}
