#include "dataview/tools/rows_finder.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_view.h"
#include "dataview/tools/search_progress.h"
#include "host/api/application.h"
#include "platform/base/resources.h"
#include "platform/base/scope_guard.h"
#include "res/strings/data_view.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"

CJexRowsFinder::CJexRowsFinder(CJexRowsView& view) : m_view(view), m_search(view.GetGridViewControl()) {}

void CJexRowsFinder::OpenDialog(const std::optional<CString>& replaceText)
{
    CloseFindReplaceDialog();
    if (!m_view.GetGridViewControl().HasCurrentCell())
        return;
    if (!m_pFindReplaceDlg) {
        m_pFindReplaceDlg = std::make_unique<CFindReplaceDialog>();
        m_pFindReplaceDlg->onAction = [this](CFindReplaceDialog::Action action) { OnFindReplaceCmd(action); };
    }
    m_pFindReplaceDlg->Open(ykedGetKrvnFrame(), m_search.CurrentFindString(), replaceText);
}

void CJexRowsFinder::CloseFindReplaceDialog()
{
    if (m_pFindReplaceDlg)
        m_pFindReplaceDlg->DestroyWindow();
}

bool CJexRowsFinder::GoToSelectedColumn()
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const int column = grid.FirstDisplaySelectedColumnIndex();
    return column != kNoIndex && grid.SetCurrentCellAndKeepSelection({std::max(grid.GetCurrentRow(), 0), column});
}

void CJexRowsFinder::OnEditFindColumn()
{
    if (GoToSelectedColumn())
        OnEditFind();
}

void CJexRowsFinder::OnEditReplaceColumn()
{
    if (GoToSelectedColumn())
        OnEditReplace();
}

void CJexRowsFinder::OnFindReplaceCmd(CFindReplaceDialog::Action action)
{
    if (action == CFindReplaceDialog::Action::ReplaceAll && m_view.IsDataViewReadOnly())
        return;
    const FindRequest request = m_pFindReplaceDlg->GetRequest();
    // The dialog stays open during a pick or a preview, and a search would move the selection.
    if (!m_view.GetDataView().CanExecuteCommand())
        JexDlgMessageBox(nullptr, IDS_DATA_VIEW_BUSY);
    else if (!m_view.GetGridViewControl().HasCurrentCell())
        JexDlgMessageBox(nullptr, IDS_NO_CURRENT_CELL);
    else if (Run(action, request) == FindReplaceResult::NotFound && m_view.Source().IsLive())
        JexDlgMessageBox(nullptr, IDS_TEXT_NOT_FOUND, kDefaultCaption, MB_OK, request.text);
    m_pFindReplaceDlg->SetActiveWindow();
}

FindReplaceResult CJexRowsFinder::Run(CFindReplaceDialog::Action action, const FindRequest& request)
{
    const JexHourGlass wait;
    const CJexRowScan scan(m_view.Source());
    const CJexSearchProgress progress(m_view.GetGridViewControl());
    if (action == CFindReplaceDialog::Action::FindNext)
        return m_search.FindNext(request);
    m_strReplace = m_pFindReplaceDlg->GetReplaceString();
    if (action == CFindReplaceDialog::Action::Replace)
        return m_search.ReplaceCurrent(request, m_strReplace);
    return ReplaceAll(request);
}

FindReplaceResult CJexRowsFinder::ReplaceAll(const FindRequest& request)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const ScopedValue inUse(m_view.GetDataView().m_bInUse, true);
    const GridCell start = grid.GetCurrentCell();
    const FindReplaceResult result = m_search.ReplaceAll(request, m_strReplace);
    if (result != FindReplaceResult::RowRefused)
        grid.SetCurrentCellAndKeepSelection(start);
    if (result != FindReplaceResult::NotFound)
        CJexRowsFrame::SetMessageText(FormatString(IDS_VALUES_REPLACED, m_search.ReplacedCount()));
    return result;
}
