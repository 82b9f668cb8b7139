#pragma once

#include "dataview/rows/row_data_cache.h"
#include "dataview/rows/row_source.h"
#include "dataview/rows/rows_grid.h"

// The result of writing the row in edit.
struct tagCRowCommit {
    enum class Error { None, NoRecordset, CannotUpdate, RecordGone, FieldMismatch, Refused };

    Error error = Error::None;
    int field = kNoIndex;          // of a FieldMismatch
    SqlOutcome outcome;            // of a Refused
    bool changedElsewhere = false; // a Refused because another program had changed the row since it was read
};

// The editing cycle of the rows view. What is typed stays in a cache until the user leaves the row; then the fields
// that changed, and only those, are written inside the record set's transaction.
class CJexRowsEditor {
public:
    // Connects to the grid's events for values and rows.
    CJexRowsEditor(CJexRowsGrid& grid, CJexRowSource& source);

    // For newly loaded records.
    void Reset(int fieldCount);
    // Rows have been written or deleted since they were loaded.
    bool IsModified() const { return m_bModified; }

    bool IsCurrentRowDirty() const;
    // Writes the dirty row. False when it is refused, which the user has been told.
    bool ValidateRow() { return m_grid.ValidateCurrentRow(); }

    // Both end the transaction, report what goes wrong, and leave nothing in edit. After a commit no row shows a
    // change any more.
    void CommitWork();
    void RestoreWork();

    // Starts typing in the placeholder row.
    void OnRecordAdd();
    // Asks, then deletes the selected rows.
    void OnDeleteRows();

    // Whether the menu offers to change the current cell.
    bool CanClear() const;
    bool CanCut() const { return CanClear(); }
    bool CanPaste() const;

private:
    CString DataGridView_CellValueNeeded(GridCell cell);
    std::optional<CString> DataGridView_FullValueNeeded(GridCell cell);
    std::optional<CString> DataGridView_ExactValueNeeded(GridCell cell);
    std::optional<std::vector<int>> DataGridView_CandidateRowsNeeded(const std::vector<int>& columns,
                                                                     const TextMatch& match, bool shown);
    void DataGridView_CellValuePushed(GridCell cell, const CString& value);
    bool DataGridView_RowValidating(int row);
    void DataGridView_CancelRowEdit() { ClearEditState(); }

    bool IsNewRecord(int record) { return record == m_source.GetRecordCount(); }
    std::optional<CString> UnwrittenValue(GridCell cell);
    tagCRowCommit CommitRow();
    tagCRowCommit AddNewRecord();
    tagCRowCommit UpdateRecord(int record);
    tagCRowCommit WriteChangedFields(const std::function<bool(CJexRecordset&)>& begin);
    void ReportFailedWrite(const tagCRowCommit& result, int refusalId);
    void FieldMismatchError(int field);
    bool TableStillFits();
    void ClearEditState();
    void CommitTransaction();

    void DeleteRows(const std::vector<int>& rows);
    void ShowRowsDeleted(const std::vector<int>& rows);
    void NoteModified();

    CJexRowsGrid& m_grid;
    CJexRowSource& m_source;
    CRowDataCache m_rowCache;
    // The row in edit was refused because another program had changed it. It is not written until the user has
    // pressed Esc and seen it as it is now, though the record set would take it the next time.
    std::optional<tagCRowCommit> m_changedElsewhere;
    bool m_bModified = false;
};
