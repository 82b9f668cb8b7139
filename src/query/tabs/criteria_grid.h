#pragma once

#include "query/criteria/criteria.h"
#include "shell/controls/grid.h"

class CJexDlgBase;

// The Query Builder's conditions, one a row. There is always a row at the end to start the next one in.
class CJexCriteriaGrid : public CJexGrid, private CJexGridEventSink {
public:
    enum GridColumn { kOpening, kField, kOperator, kValue, kClosing, kConnector };

    explicit CJexCriteriaGrid(CJexDlgBase& mainDialog) : m_mainDialog(mainDialog) {}

    void Attach(CWnd& page, int id);

    // Both close an open editor first.
    std::vector<JexBuilderRow> GetRows();
    // Appends the empty row.
    void SetRows(const std::vector<JexBuilderRow>& rows);

    // For the Enter key: goes to the next cell that still needs filling in. False when there is none.
    bool GoToNextEmptyCell();

    // The user moved in the grid or changed it.
    std::function<void()> onModified;

private:
    bool OnCurrentCellChanged(int row, int column, CJexGrid& grid) override;
    bool OnLeaveCell(int row, int column, CJexGrid& grid) override;
    bool OnCellButton(int row, int column, CJexGrid& grid, CString& text) override;
    bool OnBeforeEdit(int row, int column, CJexGrid& grid, CString& text) override;
    bool OnCellsCleared(int row, int column, CJexGrid& grid) override;
    bool OnDrawCell(int row, int column, CJexGrid& grid, CPainter& painter, const CString& text, const CRect& rect,
                    bool selected) override;

    int LastRow() const { return GetItemCount() - 1; }
    bool IsBlank(int row, int column) const { return Trim(GetItemText(row, column)).empty(); }
    void WriteRows(const std::vector<JexBuilderRow>& rows);
    bool AddEmptyRow();
    bool EditCell(int row, int column);
    bool EditParenthesis(int row, int column, const CString& typed);
    bool EditConnector(int row, const CString& typed);

    CJexDlgBase& m_mainDialog;
    std::vector<CString> m_operators;
    int m_nOfferedColumn = kNone; // where Enter last stopped
};
