#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "engine/records/path.h"

bool CloseDataViewOfSource(const CQelPath& dataSource)
{
    CJexDataView* view = CJexDataViewManager::GetDataView();
    if (!view || !view->GetPath() || view->GetPath()->compareName(dataSource, kQelEnvName) != kQelEqual)
        return true;
    if (view->m_bInUse || !view->Commit())
        return false;
    view->CloseDataView();
    return true;
}
