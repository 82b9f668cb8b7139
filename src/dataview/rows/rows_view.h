#pragma once

#include "dataview/data_view.h"
#include "dataview/linking/link_lookup.h"
#include "dataview/linking/rows_doors.h"
#include "dataview/linking/rows_host.h"
#include "dataview/linking/rows_linker.h"
#include "dataview/rows/column_info.h"
#include "dataview/rows/rows_editor.h"
#include "dataview/tools/rows_finder.h"
#include "dataview/tools/rows_printer.h"
#include "dataview/tools/sort_info.h"

// The grid inside the data view's frame, with the records of the document loaded into it. It receives the commands
// of the toolbar and the context menus, and hands most of them to its parts: the source, the editor, the finder, the
// printer, and those of dataview/linking.
class CJexRowsView : public CWnd {
public:
    // All three outlive the view.
    CJexRowsView(CJexDataView& dataView, CJexRowsFrame& frame, CJexRowsDoc& doc);

    CJexDataView& GetDataView() const { return *m_pDataView; }
    CJexRowsFrame& GetFrame() const { return m_frame; }
    const CJexRowsDoc& GetDocument() const { return m_doc; }
    // Null while no records are shown. To read rows, go through Source().
    const CJexRecordset* GetRecordset() const;
    CJexRowsGrid& GetGridViewControl() { return m_grid; }
    CJexRowSource& Source() { return m_source; }
    CJexRowsEditor& Editor() { return m_editor; }
    CJexRowsFinder& Finder() { return m_finder; }
    CJexRowsPrinter& Printer() { return m_printer; }
    CJexRowsHost& Host() { return m_host; }
    CJexRowsLinker& Linker() { return m_linker; }
    CJexLinkLookup& Lookup() { return m_lookup; }
    CJexRowsDoors& Doors() { return m_doors; }
    const CJexRowsDoors& Doors() const { return m_doors; }

    // Loads other records. When that fails the user has been told, and the data view is about to close.
    void OnUpdateView(CJexRecordset* pRecordset, const CQelPath* pPath);
    bool IsClosedOnLoad() const { return m_bClosedOnLoad; }
    bool IsDataViewReadOnly() const;
    // Writes the row in edit and commits the transaction; the records stay.
    void CommitEdits();
    // Commits the edits and lets go of the records.
    void OnClosing();
    // Has the data view closed from the event loop, unless it shows other records by then.
    void CloseDataView();

    // Has the database sort the rows, under a window that lets the user cancel. False, mostly after a message, when it
    // is refused or fails; false too when it was cancelled, and the rows are then in their earlier order.
    bool SortRows(const std::vector<CSortInfo>& sortInfo);
    void OnFormat();
    void OnClearMarks() { m_grid.ClearMarkedRows(); }
    // Whether the commands that link the selected rows, or look them up, have something to work on.
    bool EnableLink() const;

    // Set while a link, label or lookup operation runs. It then closes the data view itself if the source fails,
    // and the rows that it selects start no automatic lookup.
    bool m_bLinking = false;

protected:
    bool OnCreate() override;

private:
    void MapCommands();
    void OnInitialUpdate();
    void OnUpdate();
    bool OpenRecordSet();
    // Appends the field's column to the grid and to m_columnInfo.
    bool AddColumn(int field);
    // Leaves the grid empty and tells the user why; answers false.
    bool FailLoad(int stringId);
    int GetColumnWidthByTextLen(int column) const;
    void ResizeColumns();
    void ReleaseRecords();
    void OnFatalError(int stringId, const CString& reason);
    void OnCommit() { CloseDataView(); }
    void OnRestore();
    void OnRecordDelete();
    void OnEditEdit() { m_grid.BeginEdit(); }
    void OnSettings();
    void OnSort();
    void UserSortOnColumn(int column, SortOrder order) { SortRows({{column, order == SortOrder::Descending}}); }
    // Reads the rows again in that order, under a window that lets the user cancel unless the order is the one to fall
    // back on.
    SqlOutcome OpenInOrder(const CString& orderBy, bool& cancelled, bool fallingBack = false);
    void ShowSortedRows();
    void FormatAlign(std::optional<ColumnAlignment> alignment);
    void OnFormatAlignStandard() { FormatAlign(std::nullopt); }
    void OnFormatAlignLeft() { FormatAlign(ColumnAlignment::MiddleLeft); }
    void OnFormatAlignCenter() { FormatAlign(ColumnAlignment::MiddleCenter); }
    void OnFormatAlignRight() { FormatAlign(ColumnAlignment::MiddleRight); }

    void DataGridView_Commit();
    void DataGridView_MouseClick(const GridHit& hit, CPoint screenPoint);
    void DataGridView_RowHeaderMouseDoubleClick();
    void DataGridView_RowSelectionChanged();
    void DataGridView_UserDeletingMultipleRows() { OnRecordDelete(); }
    void DataGridView_UserSortingOnColumn(int column, SortOrder order);

    CJexDataView* m_pDataView; // the bar that owns the view
    CJexRowsFrame& m_frame;
    CJexRowsDoc& m_doc;
    CJexRowsGrid m_grid;
    CJexRowSource m_source;
    CJexRowsEditor m_editor;
    CJexRowsFinder m_finder;
    CJexRowsPrinter m_printer;
    CJexRowsHost m_host{*this};
    CJexRowsLinker m_linker{*this};
    CJexLinkLookup m_lookup{*this};
    CJexRowsDoors m_doors{*this};
    std::vector<tagCColumnInfo> m_columnInfo;
    std::vector<CSortInfo> m_sortInfo;
    bool m_bReadOnly = true;   // of the records loaded last
    bool m_bCanAppend = false; // the grid shows the placeholder
    bool m_bClosedOnLoad = false;
    int m_nLoadCount = 0;
};
