/*
 * Keeps work posted to windows in one queue, in order of posting, until the event loop runs it.
 * PostWork adds an entry and wakes the loop, which calls RunPostedWork; that takes entries out one
 * by one and runs them with the mutex released. While an ExclusivePosting lives, TakeNext passes
 * over the entries of other windows, and they stay in the queue.
 */
#include "platform/ui/qt/posted_work.h"

#include "platform/ui/wnd.h"

#include <QCoreApplication>

#include <algorithm>
#include <list>
#include <mutex>
#include <utility>

namespace {

struct Posted {
    const CWnd* target;
    std::function<void()> work;
};

struct Queue {
    std::mutex mutex;
    std::list<Posted> waiting;
};

const CWnd* g_exclusiveWindow = nullptr;

// Never destroyed, since a window may be a static object of a module.
Queue& TheQueue()
{
    static auto* queue = new Queue;
    return *queue;
}

void WakeEventLoop()
{
    // The queued connection makes the call later, in the application's thread, whichever thread
    // posted. PostWork relies on this, as it still holds the mutex here.
    if (QCoreApplication* application = QCoreApplication::instance())
        QMetaObject::invokeMethod(application, &RunPostedWork, Qt::QueuedConnection);
}

size_t CountWaiting()
{
    const std::lock_guard lock(TheQueue().mutex);
    return TheQueue().waiting.size();
}

// The entry leaves the queue before it runs, so a nested event loop started by the work cannot run
// it a second time.
std::optional<Posted> TakeNext()
{
    Queue& queue = TheQueue();
    const std::lock_guard lock(queue.mutex);
    const auto next = std::find_if(queue.waiting.begin(), queue.waiting.end(), [](const Posted& posted) {
        return !g_exclusiveWindow || posted.target == g_exclusiveWindow;
    });
    if (next == queue.waiting.end())
        return std::nullopt;
    Posted posted = std::move(*next);
    queue.waiting.erase(next);
    return posted;
}

} // namespace

void PostWork(const CWnd& target, std::function<void()> work)
{
    const std::lock_guard lock(TheQueue().mutex);
    TheQueue().waiting.push_back({&target, std::move(work)});
    WakeEventLoop();
}

void DropPostedWork(const CWnd& target)
{
    // What the work holds is released outside the lock.
    std::vector<std::function<void()>> dropped;
    // Locals go in reverse order, so the mutex is free before the dropped work is destroyed, and a
    // destructor that posts work does not block on it.
    const std::lock_guard lock(TheQueue().mutex);
    for (Posted& posted : TheQueue().waiting) {
        if (posted.target == &target)
            dropped.push_back(std::move(posted.work));
    }
    // The entries emptied above still hold their target, by which they are found again.
    TheQueue().waiting.remove_if([&](const Posted& posted) { return posted.target == &target; });
}

bool RunPostedWork()
{
    bool ranAny = false;
    // The count is taken once, so work that keeps posting more cannot hold up the event loop: with
    // three entries waiting, at most three run now.
    for (size_t left = CountWaiting(); left > 0; --left) {
        const auto posted = TakeNext();
        if (!posted)
            break;
        ranAny = true;
        // The target is used here, so a window object must call DropPostedWork before it goes.
        // Work for a target without a widget is discarded, but still counts in the answer.
        if (posted->target->IsWindow())
            posted->work();
    }
    return ranAny;
}

// The earlier window is kept so that scopes can nest; they must end in reverse order.
ExclusivePosting::ExclusivePosting(const CWnd& window) : m_pEarlier(std::exchange(g_exclusiveWindow, &window)) {}

ExclusivePosting::~ExclusivePosting()
{
    g_exclusiveWindow = m_pEarlier;
    // The calls queued for held-back work may have come and gone during the scope, so the loop is
    // woken once more.
    WakeEventLoop();
}

bool ExclusivePosting::IsActive()
{
    return g_exclusiveWindow != nullptr;
}
