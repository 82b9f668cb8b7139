#pragma once

#include "platform/provider/drivers/driver.h"

#include <atomic>
#include <mutex>

// Runs `work`, which may take a while, where the user can stop it with `cancel`, and returns when the work has ended.
// The work runs on another thread, which has sole use of the connection until then; it must not throw. Answers false,
// having run nothing, when the thread cannot wait now; the read then fails with E_PENDING.
using DbWaiter = std::function<bool(const std::function<void()>& work, const std::function<void()>& cancel)>;

// While it lives, the calling thread hands its long reads to the waiter (see Database::Waited). Scopes nest.
class DbWaitScope {
public:
    explicit DbWaitScope(DbWaiter waiter);
    DbWaitScope(const DbWaitScope&) = delete;
    DbWaitScope& operator=(const DbWaitScope&) = delete;
    ~DbWaitScope();

private:
    DbWaiter m_waiter;
    const DbWaiter* m_pOuter;
};

// One connection, shared by a session and its commands and rowsets. It makes them take turns, and keeps the rule
// that a statement which fails costs no earlier work. Failures are thrown as DbError.
//
// A server that has gone away, as one does that restarts, is connected to again at once, with the same catalog and
// schema current. Work that found it gone runs once more on the new connection where that cannot do anything twice:
// where no transaction was open when it began, and it has handed nothing over that it cannot take back (see Use).
// Inside a transaction the work fails, and the transaction is lost; whoever kept its DbTransaction can see that.
// Statements and cursors made earlier belong to the lost connection: see IsCurrent.
class Database {
public:
    template <class T>
    struct Deleter {
        Database* database = nullptr;
        std::uint64_t connection = 0; // the one it was made on
        void operator()(T* object) const
        {
            const std::lock_guard lock(database->m_mutex);
            delete object;
        }
    };
    // Each may be destroyed from any thread, but before its Database; a cursor also before its statement.
    using Statement = std::unique_ptr<DriverStatement, Deleter<DriverStatement>>;
    using Cursor = std::unique_ptr<DriverCursor, Deleter<DriverCursor>>;
    using Work = std::function<void(DriverConnection&)>;
    // Makes a connection like the first one.
    using Connector = std::function<std::unique_ptr<DriverConnection>()>;
    // Answers, after work has found the server gone, whether it may run once more: whether all that it has done so far
    // can be done again without harm, in the database and in what it has handed over.
    using Repeatable = std::function<bool()>;
    static bool Always() { return true; }

    // Without `connectAgain`, a connection that is lost stays lost.
    explicit Database(std::unique_ptr<DriverConnection> driver, Connector connectAgain = nullptr);

    template <class T>
    std::unique_ptr<T, Deleter<T>> Own(std::unique_ptr<T> object)
    {
        return {object.release(), {this, m_connection}};
    }
    // Whether it was made on the connection now in use; one made on a lost connection is of no more use. Inside Use.
    template <class T>
    bool IsCurrent(const std::unique_ptr<T, Deleter<T>>& object) const
    {
        return object && object.get_deleter().connection == m_connection;
    }

    // Gives the work sole use of the connection. Calls may nest. Work that `repeatable` allows to run again does so
    // where it has found the server gone; work that a transaction holds never does.
    void Use(const Work& work, const Repeatable& repeatable = nullptr);
    // The same, for work that only reads; inside a transaction, work that fails is undone and leaves the transaction
    // usable.
    void Read(const Work& work, const Repeatable& repeatable = Always);
    // The same, but always inside a transaction. One opened for work that then fails is ended again; the work may
    // therefore run again where that one was lost with the server.
    void Write(const Work& work, const Repeatable& repeatable = Always);

    // While `work` runs, Cancel with the same owner makes it fail with DB_E_CANCELED.
    void Cancellable(const void* owner, const std::function<void()>& work);
    // The same, but on a thread inside a DbWaitScope, and outside other work, the scope's waiter runs it. A failure
    // is thrown on the calling thread all the same.
    void Waited(const void* owner, const std::function<void()>& work);
    void Cancel(const void* owner);

    // Inside Use, with a transaction open.
    void Commit();
    // Inside Use. They stay current on a new connection.
    void SetCatalog(CStringView name);
    void SetSchema(CStringView name);
    // The open one, or null.
    std::shared_ptr<const DbTransaction> Transaction();

    void Close();

    // These never wait.
    DbCapabilities Capabilities() const { return m_capabilities; }
    bool IsConnected() const { return m_connected; }
    bool InTransaction() const { return m_inTransaction; }
    // Changes whenever rows read earlier may have been changed through this connection.
    std::uint64_t Generation() const { return m_generation; }
    void NoteChange() { ++m_generation; }

private:
    // Inside Use.
    void Attempt(const Work& work, const Repeatable& repeatable);
    // False, having changed nothing, where the server cannot be reached.
    bool ConnectAgain();
    void UnderSavepoint(const Work& work);
    void PublishState();
    void EndTransaction(DbTransaction::State how);
    void SetRunning(const void* owner);

    std::recursive_mutex m_mutex;
    std::unique_ptr<DriverConnection> m_driver;
    const Connector m_connectAgain;
    std::uint64_t m_connection = 0;                        // how many times it was made anew
    std::vector<std::unique_ptr<DriverConnection>> m_lost; // kept for the statements that were made on them
    std::optional<CString> m_catalog;                      // last set
    std::optional<CString> m_schema;
    bool m_closed = false;
    const DbCapabilities m_capabilities;
    bool m_inUse = false;
    std::shared_ptr<DbTransaction> m_transaction;
    std::atomic<bool> m_connected = true;
    std::atomic<bool> m_inTransaction = false;
    std::atomic<std::uint64_t> m_generation = 0;

    std::mutex m_cancelMutex;
    const void* m_running = nullptr;
    std::atomic<bool> m_cancelled = false;
};
