#pragma once

#include "host/api/reactor_list.h"
#include "host/api/runtime.h"

class YkDbDatabase;

class YkEditorReactor : public YkRxObject {
public:
    // A command, a menu function or a context-menu item is about to run.
    virtual void commandWillStart(std::u16string_view /*name*/) {}

    // The pick-first set of the current drawing has changed. Arrives only while the host is
    // quiescent: at once, or else one time after the running command has ended.
    virtual void pickfirstModified() {}

    // The drawing has been saved; its document already bears the new title.
    virtual void saveComplete(YkDbDatabase* /*drawing*/, std::u16string_view /*path*/) {}

    // A system variable has been given another value.
    virtual void sysVarChanged(std::u16string_view /*name*/) {}

    // Before and after the host rebuilds its menus, which drops all menu groups.
    virtual void menusUnloading() {}
    virtual void menusReloaded() {}
};

// The source of editor events.
class YkEditor : public YkRxObject, public YkReactorList<YkEditorReactor> {
public:
    // No command is running and no prompt is waiting.
    bool isQuiescent() const { return m_busy == 0; }

    // Raises pickfirstModified, now or when the host is quiescent again.
    void pickfirstChanged();

    // The host is not quiescent while one of these exists.
    class BusyScope {
    public:
        BusyScope();
        ~BusyScope();
        BusyScope(const BusyScope&) = delete;
        BusyScope& operator=(const BusyScope&) = delete;
    };

private:
    int m_busy = 0;
    bool m_pickfirstPending = false;
};

// The registry's entry kYkEditorEntry.
YkEditor* ykedEditor();
