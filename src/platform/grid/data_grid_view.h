#pragma once

#include "platform/base/text_match.h"
#include "platform/grid/grid_selection.h"
#include "platform/ui/dialogs/choosers.h"
#include "platform/ui/wnd.h"

class GridTable;

enum class GridHitType { None, TopLeftHeader, ColumnHeader, RowHeader, Cell };

struct GridHit {
    GridHitType type = GridHitType::None;
    GridCell cell; // a header has only its row or its column
};

struct MarkedRowStyle {
    COLORREF backColor = RGB(255, 255, 0);
    COLORREF selectionBackColor = RGB(0, 0, 255);

    bool operator==(const MarkedRowStyle&) const = default;
};

// A virtual grid: it holds no values, but asks its owner for each one it shows and hands over each one that is typed.
//
// A row is dirty from its first pushed value until it is validated, which happens before the current cell leaves it,
// or until the user cancels it with Escape. Where rows can be appended, a placeholder follows the last one; it turns
// into a real row before its first value is pushed.
//
// Searching is in grid_search.h, printing in grid_pages.h. Everything here needs the window.
class JexDataGridView : public CWnd {
public:
    // Rows are numbered with an int, the placeholder too. The rows scroll by number, never by pixel.
    static constexpr int kMaxRowCount = std::numeric_limits<int>::max();

    ~JexDataGridView() override;

    bool Create(CWnd& parent, int id = 0);

    // ---- Events. None is raised for the placeholder's values.

    // The text to show, which may be cut short.
    std::function<CString(GridCell)> CellValueNeeded;
    // The whole value, for editing, searching and copying. Nothing when it is no text.
    std::function<std::optional<CString>(GridCell)> FullValueNeeded;
    // As FullValue, but in a text that reads back as exactly the value held, for keys; unset, it is FullValue.
    std::function<std::optional<CString>(GridCell)> ExactValueNeeded;
    // The rows, ascending, among which are all whose text in one of the columns matches: as CellValueNeeded gives it
    // with `shown`, else as FullValueNeeded. Nothing where the owner cannot tell; a search then reads every row.
    std::function<std::optional<std::vector<int>>(const std::vector<int>& columns, const TextMatch&, bool shown)>
        CandidateRowsNeeded;
    // Now and then during a long search, with how far it has come; answering false stops it.
    std::function<bool(int percentDone)> SearchGoesOn;
    std::function<void(GridCell, const CString&)> CellValuePushed;
    // Answering false keeps the row dirty and the current cell in it.
    std::function<bool(int row)> RowValidating;
    std::function<void()> CancelRowEdit;
    // The set of selected whole rows changed, by the user or by the program.
    std::function<void()> RowSelectionChanged;
    std::function<void(int column, SortOrder)> UserSortingOnColumn;
    std::function<void()> UserDeletingMultipleRows;
    // A double click on the top left header.
    std::function<void()> Commit;
    std::function<void()> RowHeaderMouseDoubleClick;
    // A right click, with what it hit; the point is where a context menu opens.
    std::function<void(const GridHit&, CPoint screenPoint)> MouseClick;

    // Runs work that may open a window: at once, or from the event loop when the grid is being painted.
    void WhenNotPainting(std::function<void()> work);
    bool IsPainting() const;
    // Paints every cell again, asking for its value anew.
    void RedrawAll() { Repaint(); }

    // ---- Loading: Term, SetGridReadOnly, AddColumn for each column, LoadAllRows, Init.

    // Shows the columns and rows that were loaded, and makes the first cell current. Until then the grid shows
    // what it showed before.
    void Init();
    // The whole sequence, for what the grid already holds.
    void Init(const std::vector<ColumnInfo>& columns, int rowCount, bool readOnly);
    // Whether Init has run since the last Term.
    bool IsInit() const { return m_bInit; }
    // Leaves the grid read-only, without rows and columns, marks and selection.
    void Term();
    // False before Create.
    bool AddColumn(const ColumnInfo& info);
    void ClearColumnsInfo();
    // False, and no rows, for a negative count.
    bool LoadAllRows(int rowCount);
    bool IsGridReadOnly() const { return m_readOnly; }
    // A grid that can be written to can also be appended to: it shows the placeholder.
    bool IsGridCanAppend() const { return !m_readOnly; }
    void SetGridReadOnly(bool readOnly);

    // ---- Rows

    // With the placeholder.
    int RowCount() const { return HasPlaceholder() ? m_rowCount + 1 : m_rowCount; }
    int RealRowCount() const { return m_rowCount; }
    // The placeholder, or kNoIndex in a read-only grid and in one that holds kMaxRowCount rows.
    int NewRowIndex() const { return HasPlaceholder() ? m_rowCount : kNoIndex; }
    bool IsValidRow(int row) const { return row >= 0 && row < RowCount(); }
    // Counts the real rows.
    void SetRowCount(int rowCount);
    int FirstDisplayedScrollingRowIndex() const;
    void SetTopRow(int row);

    // Empty for the placeholder and outside the grid.
    CString CellText(GridCell cell) const;
    std::optional<CString> FullValue(GridCell cell) const;
    std::optional<CString> ExactValue(GridCell cell) const;
    // See CandidateRowsNeeded; only real rows.
    std::optional<std::vector<int>> CandidateRows(const std::vector<int>& columns, const TextMatch& match,
                                                  bool shown) const;

    const RowSet& MarkedRows() const { return m_markedRows; }
    int MarkedRowsCount() const { return m_markedRows.Count(); }
    void RedrawAllMarkedRows() { Repaint(); }
    void AddMarkedRow(int row);
    void ClearMarkedRows();
    const RowSet& ModifiedRows() const { return m_modifiedRows; }
    void AddModifiedRow(int row);
    void ClearModifiedRows();
    // Each renumbers its rows after a deletion; the deleted rows are given in ascending order.
    void ChangeMarkedRows(const std::vector<int>& deletedRows);
    void ChangeModifiedRows(const std::vector<int>& deletedRows);
    // Whether the top left header shows the modified image too.
    bool GridHeaderModified() const { return m_headerModified; }
    void SetGridHeaderModified(bool modified);
    void SetModifiedImage(CStringView iconName);

    // ---- Columns

    const GridColumns& Columns() const { return m_columns; }
    void ChangeColumns(const std::function<void(GridColumns&)>& change);
    int PreferredHeaderWidth(int column) const;
    // Wide enough for the header and the cells in view.
    int PreferredDisplayedWidth(int column) const;

    // These act on the selected columns.
    void OnHideColumns();
    bool CanFreezeCols() const;
    void OnFreezeColumns();

    void OnUnhideAllColumns();
    bool CanUnfreezeCols() const { return m_columns.AreAnyColumnsFrozen(); }
    void OnUnFreezeColumns();

    // ---- Style

    const FontChoice& Style() const { return m_style; }
    const FontSpec& StyleFont() const { return m_style.font; }
    COLORREF StyleForeColor() const { return m_style.color; }
    // The rows and headers follow the font's size.
    void SetStyle(const FontChoice& style);
    void SetDefaultStyleFont();
    int AverageCharWidth() const;
    const MarkedRowStyle& GetMarkedRowStyle() const { return m_markedRowStyle; }
    void SetMarkedRowStyle(const MarkedRowStyle& style);

    // ---- Current cell and selection

    // Both indices are kNoIndex while there is none.
    GridCell GetCurrentCell() const { return m_current; }
    bool HasCurrentCell() const { return m_current.row != kNoIndex; }
    // Both scroll to the cell; the first also makes it the selection. False for a cell that the grid does not show,
    // and when the dirty row is refused.
    bool SetCurrentCell(GridCell cell);
    bool SetCurrentCellAndKeepSelection(GridCell cell);
    // The latter without scrolling, which costs more than writing a row.
    bool MoveCurrentCell(GridCell cell);
    void DisplayCurrentCell();

    const GridSelection& Selection() const { return m_selection; }
    void SetSelection(GridSelection selection);
    void ClearSelection() { SetSelection({}); }
    // Every row, the placeholder too.
    void SelectAll() { SelectRange(0, RowCount() - 1, true); }
    // Adds whole rows to the selection or takes them out. Does nothing unless both ends are rows of the grid.
    void SelectRange(int first, int last, bool select);
    // The whole rows or columns that are selected, from the top or the left.
    std::vector<int> SelectedRows() const;
    std::vector<int> SelectedColumns() const;
    // The leftmost of them on the screen, or kNoIndex.
    int FirstDisplaySelectedColumnIndex() const;

    // ---- Editing

    bool IsCellEditable(GridCell cell) const;
    // Opens the editor on the current cell, with its whole value selected.
    bool BeginEdit();
    // Closes the editor, and pushes its text when that was changed.
    void EndEdit();
    bool IsCurrentCellInEditMode() const;
    // Gives the current cell a value, as typing would.
    void PushValue(const CString& value);
    bool IsCurrentRowDirty() const { return m_rowState != RowState::Clean; }
    // Ends the edit and has a dirty row validated. False when it is refused.
    bool ValidateCurrentRow();
    // Forgets the edit and that the row is dirty, without an event. A row that was being appended goes again.
    void DiscardRowEdit();
    // What Escape does: closes the editor without pushing, or else cancels the dirty row.
    void CancelEdit();

    // Copies the selection, or else the current cell, with tabs between the columns.
    void OnEditCopy() const;
    // These act on the current cell, and only while no more than that is selected.
    bool CanChangeSelectedCell() const;
    void OnEditCut();
    void OnEditPaste();
    void OnEditClear();

private:
    friend class GridInput;
    friend class GridTable;
    enum class RowState { Clean, Changed, Appended };

    bool HasPlaceholder() const { return !m_readOnly && m_rowCount < kMaxRowCount; }
    bool IsShownCell(GridCell cell) const;
    bool IsRealCell(GridCell cell) const;
    void OnSelectionChanged(bool rowsChanged);
    void Repaint();
    GridTable& Table() const;

    GridColumns m_columns;
    int m_rowCount = 0;
    bool m_readOnly = true;
    RowSet m_markedRows;
    RowSet m_modifiedRows;
    bool m_headerModified = false;
    FontChoice m_style;
    MarkedRowStyle m_markedRowStyle;
    GridCell m_current;
    GridSelection m_selection;
    bool m_bInit = false;
    RowState m_rowState = RowState::Clean; // of the current row
    bool m_validating = false;
    bool m_dragging = false;       // the selection is told once, when the mouse lets go
    GridTable* m_pTable = nullptr; // owned by the window
};
