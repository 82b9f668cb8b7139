/*
 * Follows links both ways: from the selected rows to the drawing's objects, and from selected
 * objects back to rows. The handlers check the host's state and the chosen template, then do the
 * work inside RunOperation. The way to the rows forks on the settings: either the grid is scanned
 * and the matches are selected, or the links are stored in members and a posted command opens the
 * table again with them. CanGoOn is asked again after long steps, before the grid is touched.
 */
#include "dataview/linking/link_lookup.h"

#include "dataview/command_ids.h"
#include "dataview/frame/progress_dialog.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/linking/marks.h"
#include "dataview/linking/row_keys.h"
#include "dataview/linking/zoom.h"
#include "dataview/query_executor.h"
#include "dataview/rows/rows_view.h"
#include "engine/system.h"
#include "engine/upi.h"
#include "host/api/application.h"
#include "host/api/selection.h"
#include "host/api/view.h"
#include "platform/base/scope_guard.h"
#include "res/strings/linking.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"
#include "shell/settings.h"

namespace {

// Applies only when confirmScan is set: a grid of 500 rows is scanned at once, one of 501 needs a
// Yes first.
constexpr int kRowsScannedUnasked = 500;
constexpr int kRowsPerProgressStep = 256;

struct LinkedObjects {
    CQelDEntSel objects;
    RowSet rows; // those that have links
};

// A row whose key cannot be read counts as a row without links, so it drops out of the selection
// that the caller makes from the result.
LinkedObjects QelGetLinkedObjects(RowKeyReader& keys, const std::vector<int>& rows)
{
    LinkedObjects linked;
    for (const int row : rows) {
        const auto key = keys.Read(row);
        const CQelDEntSel objects = key ? key->getEntSel() : CQelDEntSel();
        if (objects.length() > 0) {
            linked.objects.add(objects);
            linked.rows.Add(row, row);
        }
    }
    return linked;
}

void IndicateInDrawing(const CQelDEntSel& objects)
{
    // When objects accumulate, the present pick-first set is the start, so the zoom takes in the
    // earlier objects as well as the new ones.
    CQelDEntSel selection(dbNexusSettings().isAccumulateIndicatedObjects() ? ykedSSGetFirst() : YkDbObjectIdArray());
    selection.add(objects);
    selection.erasePickfirst();
    ZoomToSelectionSet(selection.getIdArray());
    ykedUpdateDisplay();
}

// The first of the rows becomes the current one.
void SelectOnly(CJexRowsGrid& grid, const RowSet& rows)
{
    grid.SetSelection({.rows = rows});
    // Without rows the selection is still replaced, by an empty one, but there is no first row to
    // take and front() would be undefined.
    if (!rows.IsEmpty())
        grid.SetCurrentRow(rows.Rows(0, 1).front());
}

// Nothing, after a message, when a link has no key.
std::optional<tagCSelObjKeyValues> KeysOf(const CQelLLinkSel& links, const std::vector<int>& keyFields)
{
    tagCSelObjKeyValues keys(keyFields);
    for (int position = 0; position < links.length(); ++position) {
        const auto key = links.getPosKey(position);
        if (!key) {
            CJexRowsFrame::SetMessageText(IDS_LINK_WITHOUT_KEY);
            return std::nullopt;
        }
        keys.QelAddKeyValueToList(key->values());
    }
    return keys;
}

bool Confirm(CWnd* parent, int questionId)
{
    return JexDlgMessageBox(parent, questionId, kDefaultCaption, MB_YESNO) == IDYES;
}

bool UserStopsScan(CProgressDlg& progress, int rowsDone, int rowCount)
{
    if (rowsDone % kRowsPerProgressStep != 0 || !progress.NeedMessages())
        return false;
    // The product is formed in 64 bits because a 32-bit int would overflow beyond 21,474,836 rows.
    // With 1000 rows, the first step gives 256 * 100 / 1000 = 25 percent. The division needs a
    // rowCount above zero, which holds because the scan calls this from inside its loop over the
    // rows.
    progress.SetPercentDone(static_cast<int>(std::int64_t{rowsDone} * 100 / rowCount));
    bool bAbort = false;
    progress.DoMessages(bAbort);
    if (!bAbort)
        return false;
    if (Confirm(&progress, IDS_CONFIRM_STOP_SCAN))
        return true;
    progress.SetFocus();
    // The user chose to go on, so the cancel request is taken back before the next step looks for
    // one.
    progress.m_bCancel = false;
    return false;
}

struct ScanResult {
    RowSet linkedRows;
    bool stopped = false;
};

// Ends after the last row, when the user confirms a stop, or when the host cannot go on. The rows
// found until then are returned in each case, and the caller has to tell the cases apart.
ScanResult ScanForLinkedRows(CJexRowsView& view, const tagCSelObjKeyValues& keys)
{
    // Declared before the progress dialog and therefore destroyed after it, so the status bar is
    // restored once the dialog is gone.
    const ScopeGuard statusBar(ykedRestoreStatusBar);
    CProgressDlg progress;
    progress.m_pWndDisable = ykedGetKrvnFrame();
    progress.Create(ykedGetKrvnFrame());

    const CJexRowsGrid& grid = view.GetGridViewControl();
    const int rowCount = grid.RealRowCount();
    ScanResult result;
    for (int row = 0; row < rowCount && !result.stopped && view.Host().CanGoOn(); ++row) {
        if (keys.IsRecordLinked(grid, row))
            result.linkedRows.Add(row, row);
        result.stopped = UserStopsScan(progress, row + 1, rowCount);
    }
    return result;
}

void MsgViewLinkedRecords(int nRecords, int nObjects)
{
    CJexRowsFrame::SetMessageText(FormatString(IDS_LINKED_RECORDS_FOUND, nRecords, nObjects));
}

} // namespace

CJexLinkLookup::CJexLinkLookup(CJexRowsView& view) : m_view(view) {}

CJexLinkLookup::~CJexLinkLookup() = default;

std::optional<CString> CJexLinkLookup::ChosenLinkTemplate() const
{
    const auto choice = m_view.GetFrame().GetCurrentLinkTemplate();
    // The entry for a new template counts as no choice, since there are no links to follow yet.
    return choice && !choice->isNew ? std::optional(choice->name) : std::nullopt;
}

void CJexLinkLookup::CmdViewLinkedObjects(bool fSync)
{
    const ScopedValue commandLine(m_view.Host().m_bCommandLine, true);
    if (!m_view.Host().IsActiveDocumentAssociated())
        return;
    if (fSync)
        OnViewLinkedObjects();
    else
        m_view.PostCommand(ID_VIEW_LINKED_OBJECTS);
}

void CJexLinkLookup::OnViewLinkedObjects()
{
    const CTemporaryResourceOverride resources;
    if (!m_view.Host().CanExecuteCommand())
        return;
    if (const auto linkTemplate = ChosenLinkTemplate())
        m_view.Host().RunOperation([&] { QelViewLinkedObjects(*linkTemplate); });
}

void CJexLinkLookup::QelViewLinkedObjects(CStringView linkTemplate)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const std::vector<int> rows = GetSelectionForLinking(grid);
    if (rows.empty())
        return;
    auto keys = RowKeyReader::QelGetLinkPathDesc(grid, linkTemplate, m_view.GetDataView().GetKrvnDocument());
    HostCommandBracket bracket(m_view);
    // The keys are tested first, so no host command begins when the template's key columns could
    // not be resolved.
    if (!keys || !bracket.BeginKrvnCommand(false))
        return;

    const JexHourGlass wait;
    const LinkedObjects linked = QelGetLinkedObjects(*keys, rows);
    if (!m_view.Host().CanGoOn())
        return;
    SelectOnly(grid, linked.rows);
    IndicateInDrawing(linked.objects);
    bracket.CompleteKrvnCommand(false);
    SetScriptResults(true, linked.objects.length(), linked.rows.Count());
    CJexRowsFrame::SetMessageText(FormatString(IDS_LINKED_OBJECTS_FOUND, linked.objects.length(), linked.rows.Count()));
}

void CJexLinkLookup::CmdViewLinkedRecords()
{
    const ScopedValue commandLine(m_view.Host().m_bCommandLine, true);
    if (m_view.Host().IsActiveDocumentAssociated())
        OnViewLinkedRecords();
}

void CJexLinkLookup::OnViewLinkedRecords()
{
    const CTemporaryResourceOverride resources;
    // A call from the user interface may ask before a long scan. One from the command line may do
    // so only if getCMDDIA allows dialogs.
    if (m_view.Host().CanExecuteCommand())
        ViewLinkedRecords(!m_view.Host().m_bCommandLine || getCMDDIA());
}

void CJexLinkLookup::OnPickfirstModified(int sslength)
{
    if (sslength > 0)
        AutoViewLinkedRecords();
    else
        m_view.GetGridViewControl().ClearSelection();
}

void CJexLinkLookup::ViewLinkedRecords(bool confirmScan)
{
    const auto linkTemplate = ChosenLinkTemplate();
    if (!linkTemplate)
        return;
    m_view.Host().RunOperation([&] {
        const bool mustAsk = !m_view.Host().IsSelectionSetInDrawing();
        HostCommandBracket bracket(m_view);
        if (!bracket.BeginKrvnCommand(mustAsk))
            return;
        if (mustAsk)
            CJexRowsFrame::SetMessageText(IDS_SELECT_OBJECTS_FOR_LOOKUP);
        if (const auto objects = bracket.SelectObjects()) {
            QelViewLinkedRecords(*linkTemplate, *objects, confirmScan);
            bracket.CompleteKrvnCommand(true);
        }
    });
}

void CJexLinkLookup::QelViewLinkedRecords(CStringView linkTemplate, const YkDbObjectIdArray& objects, bool confirmScan)
{
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    const auto reader = RowKeyReader::QelGetLinkPathDesc(grid, linkTemplate, m_view.GetDataView().GetKrvnDocument());
    if (!reader)
        return;
    // Done before the links are looked at, so that a lookup that finds nothing also drops the old
    // marks. An unusable template has returned above and leaves them.
    ClearEarlierMarks(grid);

    const int objectCount = static_cast<int>(objects.size());
    CQelLLinkSel links;
    // The order of the conditions matters: filter reduces the links to those of this template, and
    // the later branches use what is left. A No to the long scan posts ID_ROWS_SETTINGS in place
    // of scanning.
    if (!links.initByIdArray(objects) || links.filter(reader->Template()) == 0)
        MsgViewLinkedRecords(0, objectCount);
    else if (!dbNexusSettings().isShowAllRecords())
        RequestOnlyLinkedRecords(linkTemplate, std::move(links), objectCount);
    else if (confirmScan && grid.RealRowCount() > kRowsScannedUnasked && !Confirm(nullptr, IDS_CONFIRM_LONG_SCAN))
        m_view.PostCommand(ID_ROWS_SETTINGS);
    else if (const auto keys = KeysOf(links, reader->Columns()))
        SelectAllLinkedRecords(*keys, objectCount);
}

void CJexLinkLookup::SelectAllLinkedRecords(const tagCSelObjKeyValues& keys, int objectCount)
{
    const auto [rows, stopped] = ScanForLinkedRows(m_view, keys);
    if (!m_view.Host().CanGoOn())
        return;
    CJexRowsGrid& grid = m_view.GetGridViewControl();
    SelectOnly(grid, rows);
    if (!rows.IsEmpty()) {
        // After a stop the rows found so far are selected but not marked, as they are only part of
        // the answer. Marking goes by the grid's selection and so has to follow SelectOnly.
        if (!stopped)
            MarkLinkedRecords(grid);
        grid.SetTopRow(rows.Rows(0, 1).front());
    }
    MsgViewLinkedRecords(rows.Count(), objectCount);
    SetScriptResults(true, rows.Count(), objectCount);
}

// Posted, because the table cannot be opened again while the lookup holds the view.
void CJexLinkLookup::RequestOnlyLinkedRecords(CStringView linkTemplate, CQelLLinkSel links, int objectCount)
{
    // The posted command reads these members after this call has returned. A further request
    // before then simply replaces them.
    m_strLinkTemplate = linkTemplate;
    m_pLinkSel = std::make_unique<CQelLLinkSel>(std::move(links));
    m_nObjectCount = objectCount;
    m_view.PostCommand(ID_VIEW_ONLY_LINKED_RECORDS);
}

void CJexLinkLookup::OnViewOnlyLinkedRecords()
{
    const CTemporaryResourceOverride resources;
    if (!ViewOnlyLinkedRecords()) {
        SetScriptResults(false, 0, 0);
    } else if (m_pLinkSel) {
        // The table now holds just the linked rows, so its row count is the number found. When the
        // whole table was opened again, m_pLinkSel is null and there is no lookup to report.
        const int rows = m_view.GetGridViewControl().RealRowCount();
        MsgViewLinkedRecords(rows, m_nObjectCount);
        SetScriptResults(true, rows, m_nObjectCount);
        // Loading gave the focus to the grid, but the user is working in the drawing.
        m_view.Host().ReturnToDrawing();
    }
}

bool CJexLinkLookup::ViewOnlyLinkedRecords()
{
    const CJexDataView& dataView = m_view.GetDataView();
    const CQelPath* pShown = dataView.GetPath();
    // The template is looked up by name again, as it may have been erased or pointed at another
    // table since the request. It stays null when no table is shown, which is why pShown can be
    // dereferenced in the next test.
    const auto pTemplate = pShown ? qelUpiLpnDsc(m_strLinkTemplate, dataView.GetKrvnDocument()) : nullptr;
    if (!pTemplate || !pTemplate->isSameTable(*pShown) || !m_view.Host().ActivateKrvnDoc())
        return false;

    CJexQueryExecutor executor;
    executor.SetParentWindow(&m_view);
    if (executor.init(pTemplate.get(), !m_view.IsDataViewReadOnly(), dbNexusSettings().isSqlPassthru(),
                      m_pLinkSel.get()))
        executor.Execute(eQueryInfoState::Table);
    else
        executor.ReportInitFailure();
    return executor.Succeeded() && executor.m_nExecuted > 0 && m_view.Source().IsLive();
}

void CJexLinkLookup::OnShowAllRecordsSwitchedOn()
{
    // The exchange both tests and clears the stored links, so a second call posts nothing. The
    // template's name is kept, because the whole table is opened through it.
    if (std::exchange(m_pLinkSel, nullptr))
        m_view.PostCommand(ID_VIEW_ONLY_LINKED_RECORDS);
}

void CJexLinkLookup::OnLinkTemplateRenamed(CStringView oldName, CStringView newName)
{
    // Without this, ViewOnlyLinkedRecords would search for the old name and open nothing.
    if (EqualsNoCase(m_strLinkTemplate, oldName))
        m_strLinkTemplate = newName;
}
