// The queue behind CWnd::Post. Private to this layer.
#pragma once

#include <functional>

class CWnd;

// Any thread may post.
void PostWork(const CWnd& target, std::function<void()> work);
void DropPostedWork(const CWnd& target);
// Runs what is waiting now; false when there was nothing to run.
bool RunPostedWork();

// For as long as it lives, only one window's posted work runs and commands are not updated.
class ExclusivePosting {
public:
    explicit ExclusivePosting(const CWnd& window);
    ~ExclusivePosting();
    ExclusivePosting(const ExclusivePosting&) = delete;
    ExclusivePosting& operator=(const ExclusivePosting&) = delete;

    static bool IsActive();

private:
    const CWnd* m_pEarlier;
};
