#pragma once

#include "platform/base/text.h"

#include <memory>

class CQelLLinkSel;
class CQelQuery;

// Where a set of records, or a kept query, came from.
enum class eQueryInfoState { Table = 0, Query = 1, LinkSelect = 2 };

// The last query and link-select state, so that their dialogs can resume where the user left off.
class CJexQueryInfo {
public:
    CQelQuery* GetQuery() const { return m_pQuery.get(); }
    // Takes clones of the source's query and link selection, except of those that both already share.
    void CopyFrom(const CJexQueryInfo& source);

    eQueryInfoState m_eState = eQueryInfoState::Table;
    std::shared_ptr<CQelQuery> m_pQuery; // shared with the dialog that edits it
    std::shared_ptr<CQelLLinkSel> m_pLinkSel;

    // Only link select reads the rest.
    CString m_strText1;   // the drawing's name
    CString m_strText2;   // the source's name
    int m_nOperation = 0; // index of the set operation
    int m_nList2 = 0;     // index of the link template
    int m_nCheck = 0;     // 1 while selecting by query
    int m_nTab = 0;
    int m_nCount1 = 0; // objects
    int m_nCount2 = 0; // links
};
