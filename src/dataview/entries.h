// What the other folders may call here, besides the query executor and the operations of dataview/data_view.h.
#pragma once

#include "dataview/query_info.h"

#include <memory>

class CJexDataView;
class CJexRecordset;
class CQelPath;

// The way to the one data view and to the kept query info. Both belong to the class, and go when the module's one
// manager object is deleted. User-interface thread only.
class CJexDataViewManager {
public:
    CJexDataViewManager() = default;
    ~CJexDataViewManager();
    CJexDataViewManager(const CJexDataViewManager&) = delete;
    CJexDataViewManager& operator=(const CJexDataViewManager&) = delete;

    // Null until the first records are shown.
    static CJexDataView* GetDataView();

    // Shows the records. The data view is made on first use, and made anew for a script. False when it refuses or
    // cannot be made.
    static bool ViewRecords(std::unique_ptr<CJexRecordset> pRecordset, const CQelPath& path, eQueryInfoState state,
                            CQelLLinkSel* pLinkSelect, bool fExecInScript);
    // Commits and releases the records of that data view, or else of the current one. False when it refuses, which
    // it tells the user, or when there is none.
    static bool Commit(CJexDataView* pView = nullptr);

    // Empty at first; may be changed in place.
    static CJexQueryInfo& GetQueryInfo();
    static void SetQueryInfo(const CJexQueryInfo& queryInfo);

private:
    static std::unique_ptr<CJexDataView> sm_pDataView;
    static std::unique_ptr<CJexQueryInfo> sm_pQueryInfo;
};

// Before a data source is disconnected: commits and closes the data view if it shows rows of that source. False when
// the view is in use or refuses to commit.
bool CloseDataViewOfSource(const CQelPath& dataSource);
