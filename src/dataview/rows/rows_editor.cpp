/*
 * Carries typed rows from the grid to the database. Typed texts gather in the row cache, which
 * answers the grid's requests for values before the row source does. When the user leaves the row,
 * its changed fields are written as one insert or update; then the cache is cleared, or the user
 * is kept in the row to correct it. A commit first writes the row still in edit, while a restore
 * drops it. Reading and writing both need a live source.
 */
#include "dataview/rows/rows_editor.h"

#include "dataview/frame/rows_frame.h"
#include "platform/ui/clipboard.h"
#include "res/strings/common.h"
#include "res/strings/data_view.h"
#include "shell/host_helpers.h"
#include "shell/messages.h"
#include "shell/resource_scope.h"

namespace {

using Error = tagCRowCommit::Error;

int MismatchMessageId(ColumnValueType type)
{
    switch (type) {
    case ColumnValueType::Character:
        return IDS_TEXT_MISMATCH;
    case ColumnValueType::Numeric:
        return IDS_NUMBER_EXPECTED;
    case ColumnValueType::DateTime:
        return IDS_DATE_EXPECTED;
    default:
        return IDS_VALUE_MISMATCH;
    }
}

// The decimals that an exact number of the column may have, where the typed number has more; else nothing.
std::optional<int> DecimalsRefused(const CQorData& type, CStringView typed)
{
    // A column of scale 2 refuses 1.234, which has three decimals, and gives 2; one of scale 0
    // refuses 1.5 and gives 0. A text that is no number gives nothing, so that the caller looks
    // for another reason.
    const auto number = QorConvert(CString(typed), DBTYPE_NUMERIC);
    if (!number || QorIsNull(*number) || !type.is_exactnumeric() || type.Precision() == 0 ||
        std::get<QorDecimal>(*number).FractionDigits() <= type.Scale())
        return std::nullopt;
    return type.Scale();
}

bool IsNumber(CStringView typed)
{
    // A number that no exact type can hold may still fit a floating one.
    const CString text(Trim(typed));
    return QorConvert(text, DBTYPE_NUMERIC).has_value() || QorConvert(text, DBTYPE_R8).has_value();
}

} // namespace

CJexRowsEditor::CJexRowsEditor(CJexRowsGrid& grid, CJexRowSource& source) : m_grid(grid), m_source(source)
{
    grid.CellValueNeeded = [this](GridCell cell) { return DataGridView_CellValueNeeded(cell); };
    grid.FullValueNeeded = [this](GridCell cell) { return DataGridView_FullValueNeeded(cell); };
    grid.ExactValueNeeded = [this](GridCell cell) { return DataGridView_ExactValueNeeded(cell); };
    grid.CandidateRowsNeeded = [this](const std::vector<int>& columns, const TextMatch& match, bool shown) {
        return DataGridView_CandidateRowsNeeded(columns, match, shown);
    };
    grid.CellValuePushed = [this](GridCell cell, const CString& value) { DataGridView_CellValuePushed(cell, value); };
    grid.RowValidating = [this](int row) { return DataGridView_RowValidating(row); };
    grid.CancelRowEdit = [this] { DataGridView_CancelRowEdit(); };
}

void CJexRowsEditor::Reset(int fieldCount)
{
    m_rowCache.Clear();
    m_rowCache.SetFieldCount(fieldCount);
    m_bModified = false;
}

bool CJexRowsEditor::IsCurrentRowDirty() const
{
    // An open cell editor counts even before its text has reached the cache.
    return !m_rowCache.IsEmpty() || m_grid.IsCurrentCellInEditMode();
}

// What the cell holds that the record set does not: a typed text, or the default of a row that is being appended.
std::optional<CString> CJexRowsEditor::UnwrittenValue(GridCell cell)
{
    // A typed text wins over a default. With 10 records, rows 0 to 9 exist and row 10 is the one
    // being appended; an untouched cell of an existing row gives nothing, and the caller reads
    // what is stored.
    if (m_rowCache.IsRowInEdit(cell.row)) {
        if (std::optional<CString> typed = m_rowCache.GetFieldValue(cell.column))
            return typed;
        if (IsNewRecord(cell.row))
            return m_grid.Columns()[cell.column].info.DefaultValue;
    }
    return std::nullopt;
}

CString CJexRowsEditor::DataGridView_CellValueNeeded(GridCell cell)
{
    std::optional<CString> value = UnwrittenValue(cell);
    return value ? std::move(*value)
                 : m_source.GetFieldText(m_grid.GetRecordFromRow(cell.row), m_grid.GetFieldFromCol(cell.column));
}

std::optional<CString> CJexRowsEditor::DataGridView_FullValueNeeded(GridCell cell)
{
    std::optional<CString> value = UnwrittenValue(cell);
    return value ? std::move(value)
                 : m_source.GetFullFieldText(m_grid.GetRecordFromRow(cell.row), m_grid.GetFieldFromCol(cell.column));
}

// An approximate number may show fewer digits than it holds.
std::optional<CString> CJexRowsEditor::DataGridView_ExactValueNeeded(GridCell cell)
{
    // The exact form is read only for a stored approximate number. A typed text is exact as it
    // stands, and without a valid record set there is no column to ask.
    const int field = m_grid.GetFieldFromCol(cell.column);
    const CJexRecordset* recordset = m_source.GetValidRecordset();
    const CQorColumn* column = recordset ? recordset->GetColumn(field) : nullptr;
    if (UnwrittenValue(cell) || !column || !column->getData()->is_approxnumeric())
        return m_grid.FullValue(cell);
    return m_source.GetExactFieldText(m_grid.GetRecordFromRow(cell.row), field);
}

std::optional<std::vector<int>> CJexRowsEditor::DataGridView_CandidateRowsNeeded(const std::vector<int>& columns,
                                                                                 const TextMatch& match, bool shown)
{
    std::vector<int> fields;
    for (const int column : columns)
        fields.push_back(m_grid.GetFieldFromCol(column));
    // Nothing has been visited yet: the rows come after the candidates.
    const auto goesOn = [this] { return m_grid.SearchGoesOn(0); };
    // The wrapper is passed only if the grid has a SearchGoesOn, since calling an empty function
    // would throw.
    std::optional<std::vector<int>> rows =
        m_source.FindCandidates(fields, match, shown, m_grid.SearchGoesOn ? goesOn : std::function<bool()>());
    // The row in edit shows what was typed.
    if (rows && !m_rowCache.IsEmpty()) {
        // The database knows only stored values, so the edited row joins the candidates at its
        // place in ascending order: 2 and 8 with row 5 in edit become 2, 5, 8. A row already found
        // is not entered twice.
        const int edited = m_rowCache.GetRowIndex();
        if (const auto place = std::ranges::lower_bound(*rows, edited); place == rows->end() || *place != edited)
            rows->insert(place, edited);
    }
    return rows;
}

void CJexRowsEditor::DataGridView_CellValuePushed(GridCell cell, const CString& value)
{
    // The first text pushed makes its row the one in edit; texts for other rows are then ignored
    // until the cache is cleared.
    if (m_rowCache.IsEmpty())
        m_rowCache.Begin(cell.row);
    if (!m_rowCache.IsRowInEdit(cell.row))
        return;
    // The stored text is noted only before the first typed text of a field; typing there again
    // keeps that note. A new record has nothing stored.
    if (!m_rowCache.GetFieldValue(cell.column) && !IsNewRecord(cell.row)) {
        if (const auto stored = m_source.GetFullFieldText(cell.row, cell.column))
            m_rowCache.SetOldFieldValue(cell.column, *stored);
    }
    m_rowCache.SetFieldValue(cell.column, value);
}

// True lets the user leave the row. A refusal that another value may cure gives false and keeps
// the typed texts; any other failure, such as a record that is gone, drops them, since staying
// could not help.
bool CJexRowsEditor::DataGridView_RowValidating(int row)
{
    if (!m_rowCache.IsRowInEdit(row) || m_rowCache.ChangedFields().empty()) {
        ClearEditState();
        return true;
    }
    const tagCRowCommit result = CommitRow();
    ReportFailedWrite(result, result.changedElsewhere ? IDS_ROW_CHANGED_ELSEWHERE : IDS_ROW_REFUSED);

    const bool canBeCorrected = result.error == Error::FieldMismatch || result.error == Error::Refused;
    if (canBeCorrected && m_source.IsLive()) {
        m_grid.SetCurrentCell({row, result.field});
        m_grid.DisplayCurrentCell();
        m_grid.SetFocus();
        return false;
    }
    if (result.error == Error::None) {
        NoteModified();
        m_grid.AddModifiedRow(row);
    }
    ClearEditState();
    return true;
}

void CJexRowsEditor::ClearEditState()
{
    m_rowCache.Clear();
    m_changedElsewhere.reset();
    m_grid.DiscardRowEdit();
    // An append has made the count grow. A source that is no longer live would answer 0 and empty
    // the grid, so its rows stay as they are.
    if (m_source.IsLive())
        m_grid.SetRowCount(m_source.GetRecordCount());
}

void CJexRowsEditor::NoteModified()
{
    m_bModified = true;
    m_grid.SetGridHeaderModified(true);
}

tagCRowCommit CJexRowsEditor::CommitRow()
{
    if (m_source.GetValidRecordset() == nullptr)
        return {Error::NoRecordset};
    if (!m_source.CanUpdate())
        return {Error::CannotUpdate};
    // A row found changed elsewhere gets its first result again without another attempt, until
    // ClearEditState forgets it.
    if (m_changedElsewhere)
        return *m_changedElsewhere;
    const int record = m_rowCache.GetRowIndex();
    tagCRowCommit result = IsNewRecord(record) ? AddNewRecord() : UpdateRecord(record);
    if (result.changedElsewhere)
        m_changedElsewhere = result;
    return result;
}

// The fields that are left out get their defaults from the database.
tagCRowCommit CJexRowsEditor::AddNewRecord()
{
    return WriteChangedFields([](CJexRecordset& recordset) { return recordset.AddNew(); });
}

tagCRowCommit CJexRowsEditor::UpdateRecord(int record)
{
    // MoveTo fails for a removed row, but also when the source stops being live, so the two are
    // told apart here.
    if (!m_source.MoveTo(record))
        return {m_source.IsLive() ? Error::RecordGone : Error::NoRecordset};
    // The record set counts from 1: record 0 here is row 1 there.
    return WriteChangedFields([record](CJexRecordset& recordset) { return recordset.Edit(record + 1); });
}

tagCRowCommit CJexRowsEditor::WriteChangedFields(const std::function<bool(CJexRecordset&)>& begin)
{
    // The start, the fields and the update run as one operation that stops at the first failure. A
    // field that does not take its text leaves its index in the result, which tells a mismatch
    // from a refusal; a failure without an index counts as refused.
    tagCRowCommit result;
    const CJexRecordset* written = nullptr;
    result.outcome = m_source.Run([&](CJexRecordset& recordset) {
        written = &recordset;
        if (!begin(recordset))
            return false;
        for (const int field : m_rowCache.ChangedFields()) {
            if (!recordset.SetFieldText(field, *m_rowCache.GetFieldValue(field))) {
                result.field = field;
                return false;
            }
        }
        return recordset.Update();
    });
    if (!result.outcome.succeeded)
        result.error = result.field != kNoIndex ? Error::FieldMismatch : Error::Refused;
    result.changedElsewhere = result.error == Error::Refused && !result.outcome.fatal && written->RowChangedElsewhere();
    return result;
}

void CJexRowsEditor::ReportFailedWrite(const tagCRowCommit& result, int refusalId)
{
    // NoRecordset and success show nothing, as the source reports a loss itself. A refusal that is
    // fatal, or after which the table no longer fits, ends the source whichever message the caller
    // chose.
    if (result.error == Error::CannotUpdate)
        JexDlgMessageBox(nullptr, IDS_ROWS_NOT_UPDATABLE);
    else if (result.error == Error::RecordGone)
        JexDlgMessageBox(nullptr, IDS_ROW_GONE);
    else if (result.error == Error::FieldMismatch)
        FieldMismatchError(result.field);
    else if (result.error == Error::Refused && (result.outcome.fatal || !TableStillFits()))
        m_source.LogExceptionAndExit(result.outcome.reason, IDS_ROW_NOT_WRITTEN_VIEW_CLOSES);
    else if (refusalId == IDS_ROW_CHANGED_ELSEWHERE)
        JexDlgMessageBox(nullptr, refusalId);
    else if (result.error == Error::Refused)
        JexDlgMessageBox(nullptr, refusalId, IDS_DATABASE_ERROR_CAPTION, MB_OK, result.outcome.reason);
}

// A row may be refused because another program changed the table, and then no row can be read as it is shown.
bool CJexRowsEditor::TableStillFits()
{
    CJexRecordset* recordset = m_source.GetValidRecordset();
    return recordset == nullptr || recordset->StillFitsItsTable();
}

void CJexRowsEditor::FieldMismatchError(int field)
{
    const ColumnInfo& column = m_grid.Columns()[field].info;
    const CJexRecordset* recordset = m_source.GetValidRecordset();
    const CQorColumn* type = recordset ? recordset->GetColumn(field) : nullptr;
    const std::optional<CString> typed = m_rowCache.GetFieldValue(field);
    // Decimals are checked before the general messages, which would not say what is wrong with
    // 1.234. An empty result is not equal to 0: 0 means that only whole numbers fit.
    const std::optional<int> decimals = type && typed ? DecimalsRefused(*type->getData(), *typed) : std::nullopt;
    if (decimals == 0)
        JexDlgMessageBox(nullptr, IDS_WHOLE_NUMBER_EXPECTED, kDefaultCaption, MB_OK, column.ColumnName);
    else if (decimals)
        JexDlgMessageBox(nullptr, IDS_TOO_MANY_DECIMALS, kDefaultCaption, MB_OK, column.ColumnName, *decimals);
    else if (column.ValueType == ColumnValueType::Numeric && typed && !IsNumber(*typed))
        JexDlgMessageBox(nullptr, IDS_NOT_A_NUMBER, kDefaultCaption, MB_OK, column.ColumnName);
    else
        JexDlgMessageBox(nullptr, MismatchMessageId(column.ValueType), kDefaultCaption, MB_OK, column.ColumnName);
}

void CJexRowsEditor::CommitWork()
{
    // The open cell's text must reach the cache before the changed fields are looked at, and the
    // row must be written before the transaction ends. If the row fails, the commit is still tried
    // for the changes made earlier.
    m_grid.EndEdit();
    tagCRowCommit row;
    if (!m_rowCache.ChangedFields().empty())
        row = CommitRow();
    // It is too late to correct the value, so the user is told that the row is left out.
    if (row.error == Error::FieldMismatch) {
        const CString& column = m_grid.Columns()[row.field].info.ColumnName;
        row = {.error = Error::Refused, .outcome = {.reason = FormatString(IDS_VALUE_DID_NOT_FIT, column)}};
    }
    ClearEditState();
    ReportFailedWrite(row, IDS_ROW_LEFT_OUT);

    CommitTransaction();
    m_bModified = false;
    m_grid.ClearModifiedRows();
    m_grid.SetGridHeaderModified(false);
}

void CJexRowsEditor::CommitTransaction()
{
    // After a failure that is not tried again, Close makes GetValidRecordset answer null, and that
    // ends the loop.
    while (CJexRecordset* recordset = m_source.GetValidRecordset()) {
        if (!recordset->CanCommitWork() || recordset->CommitWork())
            return;
        const CString reason = recordset->m_strLastError;
        if (recordset->CanRetryCommit() &&
            JexDlgMessageBox(nullptr, IDS_COMMIT_HELD_UP, kDefaultCaption, MB_YESNO | MB_ICONWARNING) == IDYES)
            continue;
        m_source.Close(); // or painting behind the message would report the loss once more
        JexDlgMessageBox(nullptr, IDS_COMMIT_FAILED, kDefaultCaption, MB_OK, reason);
    }
}

void CJexRowsEditor::RestoreWork()
{
    ClearEditState();
    CJexRecordset* recordset = m_source.GetValidRecordset();
    if (recordset != nullptr && recordset->CanRollbackWork() && !recordset->RollbackWork())
        JexDlgMessageBox(nullptr, IDS_RESTORE_FAILED, kDefaultCaption, MB_OK, recordset->m_strLastError);
}

void CJexRowsEditor::OnRecordAdd()
{
    // If the row being left is refused, the user stays there and no new one starts.
    if (ValidateRow() && m_grid.SetCurrentCell({m_grid.GetAppendRow(), m_grid.GetFirstColumn()}))
        m_grid.BeginEdit();
}

bool CJexRowsEditor::CanClear() const
{
    return m_source.CanUpdate() && m_grid.CanChangeSelectedCell();
}

bool CJexRowsEditor::CanPaste() const
{
    return CanClear() && ClipboardHasText();
}

void CJexRowsEditor::OnDeleteRows()
{
    if (!m_source.CanUpdate() || m_grid.IsGridReadOnly())
        return;
    m_grid.SelectRange(m_grid.GetAppendRow(), m_grid.GetAppendRow(), false);
    const std::vector<int> rows = m_grid.SelectedRows();
    if (rows.empty() ||
        JexDlgMessageBox(nullptr, IDS_CONFIRM_DELETE_ROWS, kDefaultCaption, MB_YESNO, rows.size()) != IDYES)
        return;
    // An edit in a row about to be deleted is dropped; one in another row is written first, and
    // its refusal stops the deletion. The search relies on the rows being in ascending order.
    if (std::ranges::binary_search(rows, m_grid.GetCurrentRow()))
        ClearEditState();
    if (ValidateRow())
        DeleteRows(rows);
    m_grid.SetFocus();
}

// From the bottom up, so that the rows still to go keep their numbers.
void CJexRowsEditor::DeleteRows(const std::vector<int>& rows)
{
    const JexHourGlass wait;
    const int count = m_source.GetRecordCount();
    auto firstGone = rows.end();
    const SqlOutcome outcome = m_source.Run([&](CJexRecordset& recordset) {
        // The rows from firstGone to the end are those dealt with. For rows 2, 5 and 7 with 5
        // refused, it stops at 7: one row is shown as deleted, and the message names row 6,
        // counted from 1.
        for (; firstGone != rows.begin(); --firstGone) {
            const int record = *std::prev(firstGone);
            if (record != count && !recordset.DeleteRow(record + 1)) // a row being appended was never written
                return false;
        }
        return true;
    });
    // Deletions made before a failure stand, so the grid shows them before the failure is
    // reported.
    if (firstGone != rows.end())
        ShowRowsDeleted({firstGone, rows.end()});
    if (outcome.fatal)
        m_source.LogExceptionAndExit(outcome.reason, IDS_DELETE_FAILURE);
    else if (!outcome.succeeded)
        JexDlgMessageBox(nullptr, IDS_DELETE_REFUSED, IDS_DATABASE_ERROR_CAPTION, MB_OK, *std::prev(firstGone) + 1,
                         outcome.reason);
}

void CJexRowsEditor::ShowRowsDeleted(const std::vector<int>& rows)
{
    const CTemporaryResourceOverride resources;
    NoteModified();
    m_grid.ClearSelection();
    m_grid.SetRowCount(m_source.GetRecordCount());
    m_grid.ChangeModifiedRows(rows);
    m_grid.ChangeMarkedRows(rows);
    m_grid.SetCurrentCell(m_grid.GetCurrentCell());
    CJexRowsFrame::SetMessageText(rows.size() == 1 ? LoadString(IDS_ONE_ROW_DELETED)
                                                   : FormatString(IDS_ROWS_DELETED, rows.size()));
}
