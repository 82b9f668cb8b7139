/*
 * Hooks into the grid's search for as long as the object lives and turns each progress call into
 * an answer: go on or stop.
 */
#include "dataview/tools/search_progress.h"

#include "host/api/application.h"
#include "platform/base/resources.h"
#include "platform/grid/data_grid_view.h"
#include "res/dialogs/progress.h"
#include "res/strings/data_view.h"

namespace {

constexpr std::chrono::milliseconds kUnseenSearch{500};

} // namespace

CJexSearchProgress::CJexSearchProgress(JexDataGridView& grid) : m_grid(grid)
{
    m_progress.m_pWndDisable = ykedGetKrvnFrame();
    m_progress.m_dwDelay = kUnseenSearch;
    // The callback keeps this object's address, so the destructor has to take it off the grid.
    m_grid.SearchGoesOn = [this](int percentDone) { return GoOn(percentDone); };
}

CJexSearchProgress::~CJexSearchProgress()
{
    m_grid.SearchGoesOn = nullptr;
}

// The dialog is made only when it is due, since most searches end sooner.
bool CJexSearchProgress::GoOn(int percentDone)
{
    // When Create fails, the search goes on unseen and the next call tries again.
    if (!m_progress.IsWindow() && std::chrono::steady_clock::now() - m_progress.m_dwStartTicks > kUnseenSearch &&
        m_progress.Create(ykedGetKrvnFrame())) {
        m_progress.SetWindowText(LoadString(IDS_SEARCH_PROGRESS_TITLE));
        m_progress.SetDlgItemText(IDC_PROGRESS_TEXT, LoadString(IDS_SEARCH_PROGRESS_TEXT));
    }
    if (!m_progress.NeedMessages())
        return true;
    m_progress.SetPercentDone(percentDone);
    // Stays false unless DoMessages reports a cancel.
    bool bAbort = false;
    m_progress.DoMessages(bAbort);
    return !bAbort;
}
