/*
 * Shows a record set in the grid and carries out the commands on it. OnUpdateView hands the
 * records to the document, and OpenRecordSet then opens the source, builds the columns and loads
 * the rows; the editor shares that grid and source. Sorting opens the record set again in a dialog
 * that can be cancelled, and then goes back to the earlier order. Each load raises a counter, by
 * which a closing or redrawing put off for earlier records is dropped. Closing commits, restoring
 * rolls back, and both release the records.
 */
#include "dataview/rows/rows_view.h"

#include "dataview/command_ids.h"
#include "dataview/execution/execution_dialog.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/rows/context_menus.h"
#include "dataview/rows/rows_doc.h"
#include "dataview/tools/column_sort_dialog.h"
#include "host/api/application.h"
#include "platform/base/scope_guard.h"
#include "res/strings/common.h"
#include "res/strings/data_view.h"
#include "res/strings/execution.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/options/settings_dialog.h"
#include "shell/resource_scope.h"
#include "shell/settings.h"

namespace {

constexpr CStringView kModifiedRowIcon = u"modified_row";
constexpr int kWidestTextChars = 40; // in average characters: how far a text column widens to its values

void OnFormatHelpCmd()
{
    ykedHelp(u"DVFormatDialog");
}

} // namespace

CJexRowsView::CJexRowsView(CJexDataView& dataView, CJexRowsFrame& frame, CJexRowsDoc& doc)
    : m_pDataView(&dataView), m_frame(frame), m_doc(doc), m_source(doc), m_editor(m_grid, m_source), m_finder(*this),
      m_printer(*this)
{
    m_source.onFatalError = [this](int stringId, const CString& reason) { OnFatalError(stringId, reason); };
    m_source.isPainting = [this] { return m_grid.IsWindow() && m_grid.IsPainting(); };
    // By the time painting is over, other records may have been loaded, for which this read no
    // longer matters; hence the count. The grid is painted again only if something was read and
    // the source is still live.
    m_source.onReadPostponed = [this] {
        m_grid.WhenNotPainting([this, loadCount = m_nLoadCount] {
            if (loadCount == m_nLoadCount && m_source.ReadPostponed() && m_source.IsLive())
                m_grid.RedrawAll();
        });
    };
    MapCommands();
}

void CJexRowsView::MapCommands()
{
    MapCommand(ID_ROWS_COMMIT, [this] { OnCommit(); });
    MapCommand(ID_ROWS_RESTORE, [this] { OnRestore(); });
    MapCommand(ID_RECORD_ADD, [this] { m_editor.OnRecordAdd(); });
    MapCommand(ID_RECORD_DELETE, [this] { OnRecordDelete(); });
    MapCommand(ID_ROWS_EDIT, [this] { OnEditEdit(); });
    MapCommand(ID_ROWS_CUT, [this] { m_grid.OnEditCut(); });
    MapCommand(ID_ROWS_COPY, [this] { m_grid.OnEditCopy(); });
    MapCommand(ID_ROWS_PASTE, [this] { m_grid.OnEditPaste(); });
    MapCommand(ID_ROWS_CLEAR, [this] { m_grid.OnEditClear(); });

    MapCommand(ID_HIDE_COLUMNS, [this] { m_grid.OnHideColumns(); });
    MapCommand(ID_UNHIDE_ALL_COLUMNS, [this] { m_grid.OnUnhideAllColumns(); });
    MapCommand(ID_FREEZE_COLUMNS, [this] { m_grid.OnFreezeColumns(); });
    MapCommand(ID_UNFREEZE_ALL_COLUMNS, [this] { m_grid.OnUnFreezeColumns(); });
    MapCommand(ID_ALIGN_STANDARD, [this] { OnFormatAlignStandard(); });
    MapCommand(ID_ALIGN_LEFT, [this] { OnFormatAlignLeft(); });
    MapCommand(ID_ALIGN_CENTER, [this] { OnFormatAlignCenter(); });
    MapCommand(ID_ALIGN_RIGHT, [this] { OnFormatAlignRight(); });
    MapCommand(ID_ROWS_FORMAT, [this] { OnFormat(); });
    MapCommand(ID_ROWS_SORT, [this] { OnSort(); });
    MapCommand(ID_ROWS_SETTINGS, [this] { OnSettings(); });

    MapCommand(ID_ROWS_FIND, [this] { m_finder.OnEditFind(); });
    MapCommand(ID_ROWS_REPLACE, [this] { m_finder.OnEditReplace(); });
    MapCommand(ID_FIND_IN_COLUMN, [this] { m_finder.OnEditFindColumn(); });
    MapCommand(ID_REPLACE_IN_COLUMN, [this] { m_finder.OnEditReplaceColumn(); });
    MapCommand(ID_FILE_PRINT, [this] { m_printer.OnFilePrint(); });
    MapCommand(ID_FILE_PRINT_PREVIEW, [this] { m_printer.OnFilePrintPreview(); });

    MapCommand(ID_CREATE_LINK, [this] { m_linker.OnCreateLink(); });
    MapCommand(ID_LINK_IN_CURRENT_MODE, [this] { m_linker.OnCreateLinkViaMenu(); });
    MapCommand(ID_CREATE_LABEL, [this] { m_linker.OnCreateLabel(); });
    MapCommand(ID_CREATE_ATTACHED_LABEL, [this] { m_linker.OnCreateAttachedLabel(); });
    MapCommand(ID_VIEW_LINKED_OBJECTS, [this] { m_lookup.OnViewLinkedObjects(); });
    MapCommand(ID_VIEW_LINKED_RECORDS, [this] { m_lookup.OnViewLinkedRecords(); });
    MapCommand(ID_VIEW_ONLY_LINKED_RECORDS, [this] { m_lookup.OnViewOnlyLinkedRecords(); });
    MapCommand(ID_CLEAR_MARKS, [this] { OnClearMarks(); });
}

void CJexRowsView::OnInitialUpdate()
{
    m_grid.SetModifiedImage(kModifiedRowIcon);
    m_grid.Commit = [this] { DataGridView_Commit(); };
    m_grid.UserDeletingMultipleRows = [this] { DataGridView_UserDeletingMultipleRows(); };
    m_grid.UserSortingOnColumn = [this](int column, SortOrder order) {
        DataGridView_UserSortingOnColumn(column, order);
    };
    m_grid.MouseClick = [this](const GridHit& hit, CPoint point) { DataGridView_MouseClick(hit, point); };
    m_grid.RowSelectionChanged = [this] { DataGridView_RowSelectionChanged(); };
    m_grid.RowHeaderMouseDoubleClick = [this] { DataGridView_RowHeaderMouseDoubleClick(); };
}

// Beside the rows and columns, the menu is the bar's own.
void CJexRowsView::DataGridView_MouseClick(const GridHit& hit, CPoint screenPoint)
{
    if (hit.type == GridHitType::None)
        m_pDataView->ShowBarMenu(screenPoint);
    else
        ShowGridContextMenu(*this, hit, screenPoint);
}

void CJexRowsView::DataGridView_RowHeaderMouseDoubleClick()
{
    PostCommand(ID_VIEW_LINKED_OBJECTS);
}

void CJexRowsView::DataGridView_UserSortingOnColumn(int column, SortOrder order)
{
    // Posted, since a sort replaces the rows and is not to do so inside the grid's own event.
    Post([this, column, order] { UserSortOnColumn(column, order); });
}

bool CJexRowsView::OnCreate()
{
    const CTemporaryResourceOverride resources;
    if (!m_grid.Create(*this))
        return false;
    OnInitialUpdate();
    return true;
}

const CJexRecordset* CJexRowsView::GetRecordset() const
{
    return m_doc.GetRecordset();
}

bool CJexRowsView::IsDataViewReadOnly() const
{
    // Without a table title there is no single table to write to, so the rows are read-only even
    // if the record set could be updated.
    return GetRecordset() == nullptr || !GetRecordset()->IsUpdatable() || m_doc.GetQorTable().empty();
}

void CJexRowsView::OnUpdateView(CJexRecordset* pRecordset, const CQelPath* pPath)
{
    // Raised before anything else, so that a closing or redrawing still waiting from the earlier
    // load finds a different number and does nothing.
    ++m_nLoadCount;
    m_doc.SetRecordset(pRecordset, pPath);
    OnUpdate();
}

void CJexRowsView::OnUpdate()
{
    const CTemporaryResourceOverride resources;
    m_frame.UpdateFrameTitle();
    m_bClosedOnLoad = !OpenRecordSet();
    if (m_bClosedOnLoad)
        CloseDataView();
}

bool CJexRowsView::OpenRecordSet()
{
    const JexHourGlass wait;
    // Loading is no choice of rows by the user, and starts no lookup.
    m_grid.RowSelectionChanged = nullptr;
    // Connects the handler again on each way out, failed or not.
    const ScopeGuard resubscribe(
        [this] { m_grid.RowSelectionChanged = [this] { DataGridView_RowSelectionChanged(); }; });
    if (m_grid.IsInit())
        m_grid.Term();
    m_columnInfo.clear();
    m_sortInfo.clear();
    if (!m_source.Open())
        return false;

    m_bReadOnly = IsDataViewReadOnly();
    m_bCanAppend = !m_bReadOnly;
    const int fieldCount = GetRecordset()->GetFieldCount();
    const int recordCount = m_source.GetRecordCount();
    // A read-only view without rows has nothing to offer; an editable one opens all the same,
    // since a first record can be typed in.
    if (m_bReadOnly && recordCount == 0) {
        JexDlgMessageBox(nullptr, IDS_NO_ROWS_FOUND);
        return false;
    }
    m_grid.SetGridReadOnly(m_bReadOnly);
    m_grid.SetDefaultStyleFont();
    for (int field = 0; field < fieldCount; ++field) {
        if (!AddColumn(field))
            break;
    }
    // A column that the grid refuses ends the loop early and leaves fewer descriptions than
    // fields. A partial set is not kept, because column i must stand for field i.
    if (fieldCount == 0 || std::ssize(m_columnInfo) != fieldCount)
        return FailLoad(IDS_CANNOT_SHOW_COLUMNS);
    // The cache gets its field count before the rows are loaded, as the grid may ask for values
    // from then on.
    m_editor.Reset(fieldCount);
    if (!m_grid.LoadAllRows(recordCount))
        return FailLoad(IDS_CANNOT_SHOW_ROWS);
    m_grid.Init();
    // Widths are measured from displayed values too, so the rows must be there by now.
    ResizeColumns();
    m_frame.LoadLinkTemplates();
    m_frame.LoadLabelTemplates();
    return true;
}

bool CJexRowsView::AddColumn(int field)
{
    tagCColumnInfo info = GetColumnInfo(*GetRecordset(), field);
    if (!m_grid.AddColumn(info))
        return false;
    // Added only after the grid took the column, so that both lists keep the same indexes.
    m_columnInfo.push_back(std::move(info));
    return true;
}

bool CJexRowsView::FailLoad(int stringId)
{
    // Leaves the grid without columns and rows. The false is passed on as the result of the load.
    m_grid.ClearColumnsInfo();
    m_grid.LoadAllRows(0);
    m_columnInfo.clear();
    JexDlgMessageBox(nullptr, stringId);
    return false;
}

int CJexRowsView::GetColumnWidthByTextLen(int column) const
{
    return m_grid.AverageCharWidth() * m_columnInfo[column].displayLength;
}

void CJexRowsView::ResizeColumns()
{
    m_grid.ChangeColumns([this](GridColumns& columns) {
        for (int column = 0; column < columns.Count(); ++column) {
            const ColumnInfo& info = columns[column].info;
            // The start of a text says something; that of a number or a date does not.
            const int needed = info.ValueType == ColumnValueType::Character ? m_grid.PreferredHeaderWidth(column)
                                                                            : m_grid.PreferredDisplayedWidth(column);
            // The described length sets the least width: 10 characters with an average of 7 pixels
            // make 70, even if the header or the values need less.
            columns[column].width = std::max(needed, GetColumnWidthByTextLen(column));
            // Each grows with what comes into view, as far down as that is; a long text only so far, since its
            // start says what it is about, where a cut number or date says nothing.
            columns[column].widensToValues = true;
            // With characters of 7 pixels, a text column widens to 40 times 7, or 280, at most;
            // one that starts at 350 has that as its limit.
            columns[column].widestToValues =
                info.ValueType == ColumnValueType::Character
                    ? std::max(columns[column].width, kWidestTextChars * m_grid.AverageCharWidth())
                    : std::numeric_limits<int>::max();
        }
    });
}

void CJexRowsView::OnClosing()
{
    const CTemporaryResourceOverride resources;
    m_finder.CloseFindReplaceDialog();
    if (GetRecordset() == nullptr)
        return;
    // The commit needs the records and a live source, so the release comes after it.
    CommitEdits();
    ReleaseRecords();
}

void CJexRowsView::CommitEdits()
{
    const CTemporaryResourceOverride resources;
    if (GetRecordset() != nullptr)
        m_editor.CommitWork();
}

void CJexRowsView::DataGridView_Commit()
{
    if (m_pDataView->CanExecuteCommand())
        OnCommit();
}

void CJexRowsView::OnRestore()
{
    const JexHourGlass wait;
    // The rollback needs the record set, so it comes before the release. After that, OnClosing
    // finds no record set and commits nothing.
    m_editor.RestoreWork();
    ReleaseRecords();
    CloseDataView();
}

void CJexRowsView::ReleaseRecords()
{
    // The source closes first, so that nothing the grid does while it is taken down reads the
    // records. The record set itself belongs to the data view and is only let go of here.
    m_source.Close();
    m_editor.Reset(0);
    m_doc.SetRecordset(nullptr);
    m_grid.Term();
    m_frame.UpdateFrameTitle();
}

void CJexRowsView::CloseDataView()
{
    // Posted during load 3, the closing does nothing if load 4 has begun by the time it runs.
    Post([this, loadCount = m_nLoadCount] {
        if (loadCount == m_nLoadCount)
            m_pDataView->CloseDataView();
    });
}

void CJexRowsView::OnFatalError(int stringId, const CString& reason)
{
    // The error can turn up during painting, where a message box would run its event loop in the
    // middle of the paint.
    m_grid.WhenNotPainting([this, stringId, reason, loadCount = m_nLoadCount] {
        if (stringId != 0)
            JexDlgMessageBox(nullptr, stringId, IDS_DATABASE_ERROR_CAPTION, MB_OK, reason);
        // The count is compared after the message, since another load may have begun while it
        // stood open. While m_bLinking is set, the view is not closed from here.
        if (!m_bLinking && loadCount == m_nLoadCount)
            CloseDataView();
    });
}

// Deleting during a pick would change which records the selected rows are.
void CJexRowsView::OnRecordDelete()
{
    if (m_pDataView->CanExecuteCommand())
        m_editor.OnDeleteRows();
}

void CJexRowsView::OnSettings()
{
    // The setting is read before and after the dialog, because only a change from off to on starts
    // the lookup.
    const bool showedAll = dbNexusSettings().isShowAllRecords();
    if (ShowOptionsDialog(ykedGetKrvnFrame()) && !showedAll && dbNexusSettings().isShowAllRecords())
        m_lookup.OnShowAllRecordsSwitchedOn();
}

bool CJexRowsView::EnableLink() const
{
    return !m_frame.IsFrameBusy() && m_grid.HasCurrentCell();
}

void CJexRowsView::DataGridView_RowSelectionChanged()
{
    // GetValidRecordset is asked last because it can report a lost connection, which is to happen
    // only when a lookup is really due. m_bInUse keeps lookups out while a sort opens the record
    // set.
    if (!m_bLinking && m_grid.Selection().HasWholeRows() && m_frame.IsAutoObjectsOn() && m_frame.IsWindowVisible() &&
        !m_pDataView->m_bInUse && m_source.GetValidRecordset() != nullptr) {
        // The user is still choosing rows: Down or Delete must not go to the drawing.
        const ScopedValue keepFocus(m_host.m_bKeepFocus, true);
        m_lookup.OnViewLinkedObjects();
    }
}

void CJexRowsView::OnSort()
{
    const CTemporaryResourceOverride resources;
    const CJexRecordset* recordset = m_source.GetValidRecordset();
    if (recordset == nullptr)
        return;
    CColumnSortDlg dialog(this, *recordset);
    // Chosen from a column's menu, or with columns selected, the dialog starts with those.
    std::vector<int> selected = m_grid.SelectedColumns();
    // Columns without a description or of a type that cannot be sorted are dropped, so that the
    // dialog does not start with them.
    std::erase_if(selected, [&](int column) {
        const CQorColumn* described = recordset->GetColumn(column);
        return !described || !IsFieldSortable(*described->getData());
    });
    dialog.SetSortInfo(KeysLeadingWith(m_sortInfo, selected, CColumnSortDlg::kRowCount));
    if (dialog.DoModal() == IDOK)
        SortRows(dialog.GetSortInfo());
}

// True only if the rows now stand in the new order. The row in edit is written first, because the
// cache knows it by its number, which may mean another record after the sort.
bool CJexRowsView::SortRows(const std::vector<CSortInfo>& sortInfo)
{
    // Sorting during a pick would change which records the selected rows are.
    if (sortInfo.empty() || !m_pDataView->CanExecuteCommand() || !m_editor.ValidateRow())
        return false;
    // Asked after the validation, since writing the row may have cost the connection.
    const CJexRecordset* valid = m_source.GetValidRecordset();
    if (valid == nullptr || !valid->CanSort())
        return false;
    const std::optional<CString> orderBy = BuildOrderByList(*valid, sortInfo);
    if (!orderBy) {
        JexDlgMessageBox(nullptr, IDS_COLUMN_NOT_SORTABLE);
        return false;
    }

    // Cancelled, the rows come back in the order that they had, which takes a read of the keys too.
    const CString previous =
        m_sortInfo.empty() ? valid->GetOwnOrder() : BuildOrderByList(*valid, m_sortInfo).value_or(CString());
    bool cancelled = false;
    SqlOutcome outcome = OpenInOrder(*orderBy, cancelled);
    // Noted before the second opening, which sets cancelled anew. If the earlier order comes back,
    // the outcome is a success, yet the function returns false and m_sortInfo still names the
    // earlier keys.
    const bool sorted = !cancelled;
    if (cancelled)
        outcome = OpenInOrder(previous, cancelled, true);
    if (!outcome.succeeded) {
        m_source.LogExceptionAndExit(outcome.reason, IDS_DATA_VIEW_SQL_FAILURE);
        return false;
    }
    if (sorted)
        m_sortInfo = sortInfo;
    ShowSortedRows();
    return sorted;
}

SqlOutcome CJexRowsView::OpenInOrder(const CString& orderBy, bool& cancelled, bool fallingBack)
{
    cancelled = false;
    // The window that lets the user cancel runs the event loop, in which the grid must not read meanwhile.
    const ScopedValue opening(m_source.m_bOpening, true);
    return m_source.Run([&](CJexRecordset& recordset) {
        const ScopedValue inUse(m_pDataView->m_bInUse, true);
        // Only for this call is the cursor opened through the dialog; the scoped values put the
        // earlier handler and flags back however the call ends.
        const ScopedValue inDialog(recordset.m_openCursor, [&cancelled, fallingBack](CQorCsr& cursor) {
            CDlgExe dialog(cursor);
            if (fallingBack)
                dialog.SetUnstoppable(IDS_EXECUTION_RESTORING_ORDER);
            const bool opened = dialog.Run();
            cancelled = dialog.WasCancelled();
            return opened;
        });
        recordset.SetSort(orderBy);
        return recordset.Open();
    });
}

void CJexRowsView::ShowSortedRows()
{
    // Selection, marks and modified rows go by row number, and after the sort a number may stand
    // for another record. The editor's own modified flag is left alone, so changes not yet
    // committed still count.
    m_grid.ClearSelection();
    m_grid.ClearMarkedRows();
    m_grid.ClearModifiedRows();
    // Worked out again, since the record set has been opened anew and may differ in whether it can
    // be updated.
    m_bReadOnly = IsDataViewReadOnly();
    m_bCanAppend = !m_bReadOnly;
    m_grid.SetGridReadOnly(m_bReadOnly);
    m_grid.SetRowCount(m_source.GetRecordCount());
    m_grid.ChangeColumns([this](GridColumns& columns) {
        columns.ClearColumnSortStates();
        for (const CSortInfo& key : m_sortInfo)
            columns.SetColumnSortState(key.column, key.descending ? SortOrder::Descending : SortOrder::Ascending);
    });
    // Goes to the top of the new order, in the column where the user was.
    m_grid.SetCurrentCell({0, m_grid.GetCurrentColumn()});
    m_frame.UpdateFrameTitle();
}

void CJexRowsView::OnFormat()
{
    const CTemporaryResourceOverride resources;
    if (!m_editor.ValidateRow())
        return;
    const auto style = ChooseFont(this, LoadString(IDS_FORMAT_TITLE), m_grid.Style(), OnFormatHelpCmd);
    if (!style)
        return;
    m_grid.ClearSelection();
    m_grid.SetStyle(*style);
    // A new font changes the average character width on which the column widths rest.
    ResizeColumns();
}

// Without an alignment, each column gets its standard one.
void CJexRowsView::FormatAlign(std::optional<ColumnAlignment> alignment)
{
    // A given alignment goes to each selected column whatever its type; without one, each column's
    // own type decides. With no column selected, nothing changes.
    m_grid.ChangeColumns([&](GridColumns& columns) {
        for (const int column : m_grid.SelectedColumns())
            columns[column].alignment = alignment.value_or(StandardAlignment(columns[column].info.ValueType));
    });
}
