#include "dataview/data_view.h"
#include "dataview/entries.h"
#include "dataview/records/recordset.h"
#include "shell/resource_scope.h"

std::unique_ptr<CJexDataView> CJexDataViewManager::sm_pDataView;
std::unique_ptr<CJexQueryInfo> CJexDataViewManager::sm_pQueryInfo;

CJexDataViewManager::~CJexDataViewManager()
{
    sm_pQueryInfo.reset();
    sm_pDataView.reset();
}

CJexDataView* CJexDataViewManager::GetDataView()
{
    return sm_pDataView.get();
}

bool CJexDataViewManager::ViewRecords(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path,
                                      eQueryInfoState state, CQelLLinkSel* pLinkSelect, bool fExecInScript)
{
    const CTemporaryResourceOverride resources;
    if (sm_pDataView && !fExecInScript)
        return sm_pDataView->UpdateView(std::move(pRecordset), path, state, pLinkSelect);

    if (sm_pDataView) {
        ZpUiSaveDockingToolPositions();
        sm_pDataView->CloseDataView();
        sm_pDataView.reset();
    }
    sm_pDataView = std::make_unique<CJexDataView>();
    if (!sm_pDataView->CreateView(std::move(pRecordset), path, state, pLinkSelect))
        sm_pDataView.reset();
    return sm_pDataView != nullptr;
}

bool CJexDataViewManager::Commit(CJexDataView* pView)
{
    CJexDataView* view = pView != nullptr ? pView : sm_pDataView.get();
    return view != nullptr && view->Commit();
}

CJexQueryInfo& CJexDataViewManager::GetQueryInfo()
{
    if (!sm_pQueryInfo)
        sm_pQueryInfo = std::make_unique<CJexQueryInfo>();
    return *sm_pQueryInfo;
}

void CJexDataViewManager::SetQueryInfo(const CJexQueryInfo& queryInfo)
{
    GetQueryInfo().CopyFrom(queryInfo);
}
