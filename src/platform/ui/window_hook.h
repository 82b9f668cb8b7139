#pragma once

#include "platform/ui/wnd.h"

#include <memory>

// Lets one who does not own a window have the first say when the window is to be closed: a palette, for one, hides
// its floating frame instead.
//
// A hook watches one window at a time. Hooking the window it watches already changes nothing, and several hooks may
// watch one window, the one hooked last asked first. The hook lets go when the window goes or the hook is destroyed.
// User-interface thread only.
class CSubclassWnd {
public:
    CSubclassWnd();
    virtual ~CSubclassWnd();
    CSubclassWnd(const CSubclassWnd&) = delete;
    CSubclassWnd& operator=(const CSubclassWnd&) = delete;

    // Watches the window from now on; null lets go. False for a window that has no window of its own.
    bool HookWindow(CWnd* window);
    bool IsHooked() const;

protected:
    // The user, or the program, asks the window to close. True keeps it open and asks no further hook.
    virtual bool OnClose() { return false; }

private:
    class Filter;
    std::unique_ptr<Filter> m_pFilter;
};
