#pragma once

#include "dataview/data_view.h"
#include "dataview/rows/rows_editor.h"
#include "dataview/tools/rows_finder.h"
#include "dataview/tools/rows_printer.h"
#include "dataview/tools/sort_info.h"

// The grid inside the data view's frame, with the records of the document loaded into it. It receives the commands
// of the toolbar and the context menus, and hands most of them to its parts: the source, the editor, the finder and
// the printer.
class CJexRowsView : public CWnd {
public:
    // All three outlive the view.
    CJexRowsView(CJexDataView& dataView, CJexRowsFrame& frame, CJexRowsDoc& doc);

    CJexDataView& GetDataView() const { return m_dataView; }
    CJexRowsFrame& GetFrame() const { return m_frame; }
    const CJexRowsDoc& GetDocument() const { return m_doc; }
    // Null while no records are shown. To read rows, go through Source().
    const CJexRecordset* GetRecordset() const;
    CJexRowsGrid& GetGridViewControl() { return m_grid; }
    CJexRowSource& Source() { return m_source; }
    CJexRowsEditor& Editor() { return m_editor; }
    CJexRowsFinder& Finder() { return m_finder; }
    CJexRowsPrinter& Printer() { return m_printer; }

    // Loads other records. When that fails the user has been told, and the data view is about to close.
    void OnUpdateView(CJexRecordset* pRecordset, const CQelPath* pPath);
    bool IsClosedOnLoad() const { return m_bClosedOnLoad; }
    bool IsDataViewReadOnly() const;
    // Commits the edits and lets go of the records.
    void OnClosing();
    // Has the data view closed from the event loop, unless it shows other records by then.
    void CloseDataView();

    // Has the database sort the rows. False, mostly after a message, when it is refused or fails.
    bool SortRows(const std::vector<CSortInfo>& sortInfo);
    void OnFormat();
    void OnClearMarks() { m_grid.ClearMarkedRows(); }
    // Whether the commands that link the selected rows, or look them up, have something to work on.
    bool EnableLink() const;

    // Linking, labels and the lookups across links, and the doors of the command line. See dataview/linking.
    void CmdCreateLink();
    void CmdViewLinkedObjects(bool fSync);
    void CmdViewLinkedRecords();
    bool CmdSelectRows(CJexDataView::eSelectType eType, CStringView text, int& nActualRowsSelected, bool nFindExact,
                       bool nFindAll);
    bool CmdSelectColumn(CStringView column);
    bool CmdSort(CStringView columns, CStringView collation);

    // Set while a link, label or lookup operation runs. It then closes the data view itself if the source fails.
    bool m_bLinking = false;
    // Set while a lookup selects rows, which then starts no automatic lookup.
    bool m_bSelectingByProgram = false;

protected:
    bool OnCreate() override;

private:
    void MapCommands();
    void OnInitialUpdate();
    bool OpenRecordSet();
    void ResizeColumns();
    void ReleaseRecords();
    void OnFatalError(int stringId, const CString& reason);
    void DataGridView_Commit();
    void OnCommit() { CloseDataView(); }
    void OnRestore();
    void OnRecordDelete();
    void OnSettings();
    void OnSort();
    void UserSortOnColumn(int column, SortOrder order) { SortRows({{column, order == SortOrder::Descending}}); }
    void ShowSortedRows();
    void FormatAlign(std::optional<ColumnAlignment> alignment);
    void OnFormatAlignStandard() { FormatAlign(std::nullopt); }
    void OnFormatAlignLeft() { FormatAlign(ColumnAlignment::Left); }
    void OnFormatAlignCenter() { FormatAlign(ColumnAlignment::Center); }
    void OnFormatAlignRight() { FormatAlign(ColumnAlignment::Right); }
    void DataGridView_RowSelectionChanged();

    // See dataview/linking.
    void OnCreateLink();
    void OnCreateLinkViaMenu();
    void OnCreateLabel();
    void OnCreateAttachedLabel();
    void OnViewLinkedObjects();
    void OnViewLinkedRecords();
    void OnViewOnlyLinkedRecords();
    // The option to show all records was just switched on: a view of only the linked ones gives way to the table.
    void OnShowAllRecordsSwitchedOn();

    CJexDataView& m_dataView;
    CJexRowsFrame& m_frame;
    CJexRowsDoc& m_doc;
    CJexRowsGrid m_grid;
    CJexRowSource m_source;
    CJexRowsEditor m_editor;
    CJexRowsFinder m_finder;
    CJexRowsPrinter m_printer;
    std::vector<CSortInfo> m_sortInfo;
    bool m_bClosedOnLoad = false;
    int m_nLoadCount = 0;
};
