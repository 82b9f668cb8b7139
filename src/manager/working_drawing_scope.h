#pragma once

#include "engine/system.h"
#include "host/api/documents.h"

// Limits a change of the engine's working drawing to a scope. Afterwards it is the earlier one again, or the host's
// current drawing when that has changed meanwhile.
class WorkingDrawingScope {
public:
    WorkingDrawingScope() = default;
    ~WorkingDrawingScope()
    {
        const YkApDocument* current = ykDocManagerPtr()->curDocument();
        YkDbDatabase* wanted = current && current != m_pCurrent ? current->database() : m_pEarlier;
        if (wanted != getQelCSys().getWorkingYkDbDwg())
            getQelCSys().setWorkingYkDbDwg(wanted);
    }
    WorkingDrawingScope(const WorkingDrawingScope&) = delete;
    WorkingDrawingScope& operator=(const WorkingDrawingScope&) = delete;

private:
    const YkApDocument* m_pCurrent = ykDocManagerPtr()->curDocument();
    YkDbDatabase* m_pEarlier = getQelCSys().getWorkingYkDbDwg();
};
