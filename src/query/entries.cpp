/*
 * Opens the query editor and link select as modal dialogs. Each entry first sets up the resource
 * override, which lasts until the entry returns, then finds or builds a query and lets the dialog
 * run only when that query has a session. The entries into the editor keep the query set as a
 * local object, so it outlives the dialog that refers to it. Requery, and link select when it
 * resumes, start from the state that the data view manager keeps.
 */
#include "query/entries.h"

#include "dataview/entries.h"
#include "engine/engine.h"
#include "host/api/documents.h"
#include "query/dialogs/dlg_link_select.h"
#include "query/dialogs/dlg_new_query.h"
#include "query/dialogs/dlg_query.h"
#include "res/strings/query.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

bool CheckSession(CWnd* pParent, const CQelQuery& query, int messageId = IDS_QUERY_NOT_CONNECTED)
{
    const bool connected = query.GetSession() != nullptr;
    if (!connected)
        JexDlgMessageBox(pParent, messageId, IDS_QUERY_ERROR_CAPTION);
    return connected;
}

void EditQuery(CWnd* pParent, const CQelQuery& query, CQelDwgQueries& queries)
{
    if (CheckSession(pParent, query))
        CJexDlgQuery(pParent, query, queries, false).DoModal();
}

// The name of the link template that the object stands for; empty when there is none.
CString TemplateNameOf(const CQelObj* pObject)
{
    // A path carries the template name itself, while a group is represented by its entry at index
    // 0. A null object fails both casts and gives an empty name.
    if (const auto* pPath = dynamic_cast<const CQelPath*>(pObject))
        return pPath->linkTemplateName();
    const auto* pGroup = dynamic_cast<const CQelLDG*>(pObject);
    return pGroup ? pGroup->get(0) : CString();
}

// Chooses the link template to start on: the first that exists of the kept state's, the initial object's and the
// drawing's first. False when the drawing has none.
bool SetInitialTable(std::shared_ptr<const CQelLTable>& pTemplate, const CJexQueryInfo* pKept, const CQelObj* pInitial)
{
    const CQelLSys& links = CQelObj::getL();
    // The kept state comes before the initial object. A name without a template yields null and
    // the next is tried; the match is left in pTemplate by the condition itself.
    for (const CString& name : {TemplateNameOf(pKept ? pKept->GetQuery() : nullptr), TemplateNameOf(pInitial)}) {
        if ((pTemplate = links.getTable(name)))
            return true;
    }
    const auto all = links.getFullTabList();
    pTemplate = all.empty() ? nullptr : all.front();
    return pTemplate != nullptr;
}

} // namespace

bool StartQueryNew(CWnd* pParent, const CQelPath& table)
{
    const CTemporaryResourceOverride resources;
    CQelDwgQueries queries;
    CQelQuery query;
    query.InitQelPath(table.getTablePath());
    // The chain fixes the order: session, name, editor. Cancelling the name dialog ends it, and
    // the editor starts on the query that the name dialog has just named.
    return CheckSession(pParent, query) && CJexDlgNewQuery(pParent, query, queries).DoModal() == IDOK &&
           CJexDlgQuery(pParent, query, queries, true).DoModal() == IDOK;
}

bool StartQueryEdit(CWnd* pParent, const CQelPath& storedQuery, std::unique_ptr<CQelQuery>* pEdited)
{
    const CTemporaryResourceOverride resources;
    CQelDwgQueries queries;
    const auto pStored =
        storedQuery.isA() == kQelQuery ? queries.FindQuery(storedQuery.getName(kQelRecordName)) : nullptr;
    if (!pStored)
        return false;
    EditQuery(pParent, *pStored, queries);
    // The query is looked up again because storing in the editor changes the set after pStored was
    // taken. When nothing is found, pEdited stays as the caller passed it.
    if (const auto pNow = queries.FindQuery(pStored->GetQueryName()); pNow && pEdited)
        *pEdited = QelClone(*pNow);
    return true;
}

bool StartLinkSelect(CWnd* pParent, const CQelObj* pInitial, YkApDocument* pDocument, LinkSelectMode mode)
{
    const CTemporaryResourceOverride resources;
    // Objects are picked in the current drawing, so the templates must be that drawing's.
    if (pDocument && pDocument != ykDocManagerPtr()->curDocument() && !ykDocManagerPtr()->activateDocument(pDocument))
        return false;
    // A copy, so that pKept can point to it until the dialog returns, even if the manager's state
    // is replaced meanwhile.
    const CJexQueryInfo info = CJexDataViewManager::GetQueryInfo();
    // Resuming needs the mode, a state left by link select, and both a query and a selection. If
    // one is missing, the dialog starts fresh without a message.
    const bool resumes = mode == LinkSelectMode::Resume && info.m_eState == eQueryInfoState::LinkSelect &&
                         info.m_pQuery && info.m_pLinkSel;
    const CJexQueryInfo* pKept = resumes ? &info : nullptr;

    std::shared_ptr<const CQelLTable> pTemplate;
    if (!SetInitialTable(pTemplate, pKept, pInitial)) {
        JexDlgMessageBox(pParent, IDS_NO_LINK_TEMPLATES_TO_SELECT_BY, IDS_QUERY_ERROR_CAPTION);
        return false;
    }
    CQelQuery query = pKept ? *pKept->GetQuery() : CQelQuery();
    // A resumed query also gets its session from the chosen template. Both calls must come before
    // CheckSession, which reads the session of the query.
    query.InitSessionByQelPath(*pTemplate);
    CQelObj::getDb().connectedSession(query);
    if (!CheckSession(pParent, query, IDS_LINK_SELECT_NOT_CONNECTED))
        return false;
    // This is null unless the initial object is a group; a single template has already had its
    // effect through SetInitialTable.
    const auto* pGroup = dynamic_cast<const CQelLDG*>(pInitial);
    return CJexDlgLinkSelect(pParent, query, *ykDocManagerPtr()->curDocument(), pKept, pGroup).DoModal() == IDOK;
}

bool StartRequery(CWnd* pParent)
{
    const CTemporaryResourceOverride resources;
    // The shared pointer keeps the query alive while the editor runs: EditQuery takes only a
    // reference, and executing or storing there replaces the manager's pointer.
    const auto pQuery = CJexDataViewManager::GetQueryInfo().m_pQuery;
    if (!pQuery)
        return false;
    CQelDwgQueries queries;
    EditQuery(pParent, *pQuery, queries);
    // Reports that there was a query to open, also when it had no session or the user cancelled.
    return true;
}
