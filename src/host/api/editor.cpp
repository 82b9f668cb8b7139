/*
 * Holds back the news of a changed pick-first set while any busy scope exists, and raises it once
 * after the outermost one has ended.
 */
#include "host/api/editor.h"

#include "host/core/host_state.h"
#include "platform/ui/wnd.h"

void YkEditor::pickfirstChanged()
{
    m_pickfirstPending = !isQuiescent();
    if (!m_pickfirstPending)
        notify(&YkEditorReactor::pickfirstModified);
}

YkEditor::BusyScope::BusyScope()
{
    ++ykedEditor()->m_busy;
}

YkEditor::BusyScope::~BusyScope()
{
    YkEditor* editor = ykedEditor();
    if (--editor->m_busy > 0 || !editor->m_pickfirstPending)
        return;
    // Posted, since whoever prompted outside a command is still at work.
    TheScreen().Frame().Post([editor] {
        // The event may have been raised meanwhile. If the host is busy again, pickfirstChanged
        // keeps it pending.
        if (editor->m_pickfirstPending)
            editor->pickfirstChanged();
    });
}

YkEditor* ykedEditor()
{
    return TheHost().editor.get();
}
