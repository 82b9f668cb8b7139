/*
 * Keeps the state of the grid, that is columns, row count, marks, current cell and selection, and
 * tells the GridTable widget when to reload, synchronize, scroll or repaint. Values are fetched
 * through the owner's callbacks and not stored. Loading fills the members first, and Init then
 * makes the widget show them. Moves of the current cell by the program pass through
 * MoveCurrentCell, which ends the edit and has a dirty row validated before the row is left.
 * Column changes after loading go through ChangeColumns, which also repairs the current cell.
 */
#include "platform/grid/data_grid_view.h"

#include "platform/grid/widget/grid_table.h"
#include "platform/ui/painter.h"
#include "platform/ui/qt/bridge.h"

#include <QApplication>
#include <QScrollBar>

JexDataGridView::~JexDataGridView()
{
    // A window's widgets linger for a while, but this one reads the grid.
    DestroyWindow();
    // Null when the table has already gone with its window, and the delete then does nothing.
    delete m_pTable;
}

bool JexDataGridView::Create(CWnd& parent, int id)
{
    auto panel = std::make_unique<QWidget>();
    // The table must exist before SetDefaultStyleFont, which reaches it through SetStyle.
    m_pTable = new GridTable(*this, *panel);
    // The window may destroy the table before the grid goes; clearing the pointer prevents a
    // second delete in the destructor.
    QObject::connect(m_pTable, &QObject::destroyed, [this] { m_pTable = nullptr; });
    SetDefaultStyleFont();
    return CreateWidget(*this, std::move(panel), parent, id);
}

// Dereferences without a test, so it may be called only from Create until the window is destroyed.
GridTable& JexDataGridView::Table() const
{
    return *m_pTable;
}

void JexDataGridView::Repaint()
{
    Table().Repaint();
}

bool JexDataGridView::IsPainting() const
{
    return Table().IsPainting();
}

void JexDataGridView::WhenNotPainting(std::function<void()> work)
{
    if (IsPainting())
        Post(std::move(work));
    else
        work();
}

// The row state is simply reset, so a dirty row is dropped without being validated. Reload comes
// last, when RowCount() is already 0: no real rows, and no placeholder because the grid is
// read-only.
void JexDataGridView::Term()
{
    Table().Editor().Close();
    m_columns = {};
    m_rowCount = 0;
    m_readOnly = true;
    m_markedRows.Clear();
    m_modifiedRows.Clear();
    m_headerModified = false;
    m_current = {};
    m_selection = {};
    m_rowState = RowState::Clean;
    m_bInit = false;
    Table().Reload();
}

bool JexDataGridView::AddColumn(const ColumnInfo& info)
{
    if (m_pTable == nullptr)
        return false;
    m_columns.Add(info);
    return true;
}

void JexDataGridView::ClearColumnsInfo()
{
    m_columns = {};
    m_current = {};
    m_selection = {};
}

// Only stores the count; the table learns of it from the Reload in Init.
bool JexDataGridView::LoadAllRows(int rowCount)
{
    const bool fits = rowCount >= 0;
    m_rowCount = fits ? rowCount : 0;
    return fits;
}

void JexDataGridView::Init()
{
    m_bInit = true;
    Table().Reload();
    // In an empty grid that can be appended to, row 0 is the placeholder and becomes current. In
    // an empty read-only grid the call is refused.
    SetCurrentCell({0, m_columns.FirstVisibleColumn()});
}

void JexDataGridView::Init(const std::vector<ColumnInfo>& columns, int rowCount, bool readOnly)
{
    Term();
    SetGridReadOnly(readOnly);
    for (const ColumnInfo& info : columns)
        AddColumn(info);
    LoadAllRows(rowCount);
    Init();
}

void JexDataGridView::SetGridReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // The real rows stay the same, but the placeholder comes or goes. With 5 rows and the
    // placeholder current, turning read-only lowers RowCount() from 6 to 5, and the current row
    // moves from 5 to 4.
    SetRowCount(m_rowCount);
}

void JexDataGridView::SetRowCount(int rowCount)
{
    m_rowCount = rowCount;
    if (m_current.row >= RowCount())
        m_current = RowCount() > 0 ? GridCell{RowCount() - 1, m_current.column} : GridCell{};
    const bool hadRows = !m_selection.rows.IsEmpty();
    // Takes out the rows past the new end. A selection that loses its last row this way is reset
    // as a whole, while one that had no rows is left alone.
    m_selection.rows.Remove(RowCount(), kMaxRowCount);
    if (hadRows && m_selection.rows.IsEmpty())
        m_selection = {};
    Table().SyncRowCount();
}

int JexDataGridView::FirstDisplayedScrollingRowIndex() const
{
    return Table().TopRow();
}

void JexDataGridView::SetTopRow(int row)
{
    if (IsValidRow(row))
        Table().ScrollToTopRow(row);
}

// Decides whether the owner may be asked for a value: hidden columns count, the placeholder does
// not. IsShownCell is the reverse on both points, as it decides where the current cell can be.
bool JexDataGridView::IsRealCell(GridCell cell) const
{
    return cell.row >= 0 && cell.row < m_rowCount && m_columns.IsValid(cell.column);
}

bool JexDataGridView::IsShownCell(GridCell cell) const
{
    return IsValidRow(cell.row) && m_columns.IsValid(cell.column) && m_columns[cell.column].visible;
}

CString JexDataGridView::CellText(GridCell cell) const
{
    // An event that is not set must be tested for, since calling an empty std::function throws.
    return IsRealCell(cell) && CellValueNeeded ? CellValueNeeded(cell) : CString();
}

std::optional<CString> JexDataGridView::FullValue(GridCell cell) const
{
    return IsRealCell(cell) && FullValueNeeded ? FullValueNeeded(cell) : std::nullopt;
}

std::optional<CString> JexDataGridView::ExactValue(GridCell cell) const
{
    // The fallback makes its own test of the cell, so the placeholder has no exact value either.
    return IsRealCell(cell) && ExactValueNeeded ? ExactValueNeeded(cell) : FullValue(cell);
}

std::optional<std::vector<int>> JexDataGridView::CandidateRows(const std::vector<int>& columns, const TextMatch& match,
                                                               bool shown) const
{
    const bool valid = std::ranges::all_of(columns, [this](int column) { return m_columns.IsValid(column); });
    // No value means that the owner cannot tell, and differs from an empty list, which says that
    // no row matches.
    if (!valid || !CandidateRowsNeeded)
        return std::nullopt;
    std::optional<std::vector<int>> rows = CandidateRowsNeeded(columns, match, shown);
    if (rows)
        std::erase_if(*rows, [this](int row) { return row < 0 || row >= m_rowCount; });
    return rows;
}

void JexDataGridView::AddMarkedRow(int row)
{
    m_markedRows.Add(row, row);
    Repaint();
}

void JexDataGridView::ClearMarkedRows()
{
    m_markedRows.Clear();
    Repaint();
}

void JexDataGridView::AddModifiedRow(int row)
{
    m_modifiedRows.Add(row, row);
    Repaint();
}

void JexDataGridView::ClearModifiedRows()
{
    m_modifiedRows.Clear();
    Repaint();
}

void JexDataGridView::ChangeMarkedRows(const std::vector<int>& deletedRows)
{
    m_markedRows.CloseGaps(deletedRows);
    Repaint();
}

void JexDataGridView::ChangeModifiedRows(const std::vector<int>& deletedRows)
{
    m_modifiedRows.CloseGaps(deletedRows);
    Repaint();
}

void JexDataGridView::SetGridHeaderModified(bool modified)
{
    m_headerModified = modified;
    Repaint();
}

void JexDataGridView::SetModifiedImage(CStringView iconName)
{
    Table().SetModifiedIcon(LoadIcon(iconName));
}

// The current cell is set directly, not through MoveCurrentCell: its row is kept, and only a
// missing one becomes 0, so no dirty row is left and none needs validating. With row 4 current and
// its column hidden, the cell becomes row 4 in the first visible column.
void JexDataGridView::ChangeColumns(const std::function<void(GridColumns&)>& change)
{
    change(m_columns);
    if (!IsShownCell(m_current)) {
        // With every column hidden the cell stays where it is, so that a dirty row is still validated.
        const GridCell first{std::max(m_current.row, 0), m_columns.FirstVisibleColumn()};
        if (IsShownCell(first))
            m_current = first;
    }
    Table().SyncColumns();
}

int JexDataGridView::PreferredHeaderWidth(int column) const
{
    return Table().HeaderWidthFor(column);
}

int JexDataGridView::PreferredDisplayedWidth(int column) const
{
    return Table().DisplayedWidthFor(column);
}

void JexDataGridView::OnHideColumns()
{
    // The edit ends while its column is still shown.
    EndEdit();
    // Copied before ClearSelection, since SelectedColumns reads the selection.
    const std::vector<int> selected = SelectedColumns();
    if (selected.empty())
        return;
    ClearSelection();
    ChangeColumns([&](GridColumns& columns) {
        for (const int column : selected)
            columns[column].visible = false;
    });
}

void JexDataGridView::OnUnhideAllColumns()
{
    ChangeColumns([](GridColumns& columns) {
        for (int column = 0; column < columns.Count(); ++column)
            columns[column].visible = true;
    });
}

bool JexDataGridView::CanFreezeCols() const
{
    // One selected column that is not yet frozen is enough.
    return std::ranges::any_of(SelectedColumns(), [this](int column) { return !m_columns.IsFrozen(column); });
}

void JexDataGridView::OnFreezeColumns()
{
    ChangeColumns([this](GridColumns& columns) {
        // The list is complete before the first Freeze, so changes made by Freeze do not affect
        // which columns are visited.
        for (const int column : SelectedColumns())
            columns.Freeze(column);
    });
}

void JexDataGridView::OnUnFreezeColumns()
{
    ChangeColumns([](GridColumns& columns) { columns.UnfreezeAll(); });
}

void JexDataGridView::SetStyle(const FontChoice& style)
{
    m_style = style;
    Table().SyncStyle();
}

void JexDataGridView::SetDefaultStyleFont()
{
    SetStyle({FromQFont(QApplication::font()), GetSysColor(SysColor::WindowText)});
}

int JexDataGridView::AverageCharWidth() const
{
    return Table().fontMetrics().averageCharWidth();
}

void JexDataGridView::SetMarkedRowStyle(const MarkedRowStyle& style)
{
    // exchange returns the earlier style, so setting an equal one repaints nothing.
    if (std::exchange(m_markedRowStyle, style) != style)
        RedrawAllMarkedRows();
}

bool JexDataGridView::SetCurrentCell(GridCell cell)
{
    if (!SetCurrentCellAndKeepSelection(cell))
        return false;
    // Reached only after the move succeeded; a refused one leaves the selection as it was.
    SetSelection(GridSelection::OfCell(cell));
    return true;
}

bool JexDataGridView::SetCurrentCellAndKeepSelection(GridCell cell)
{
    if (!MoveCurrentCell(cell))
        return false;
    DisplayCurrentCell();
    return true;
}

bool JexDataGridView::MoveCurrentCell(GridCell cell)
{
    if (!IsShownCell(cell))
        return false;
    // Moving to the cell that is already current leaves its editor open.
    if (cell != m_current)
        EndEdit();
    // Validating may also drop the row that was being appended.
    if (cell.row != m_current.row && !(ValidateCurrentRow() && IsShownCell(cell)))
        return false;
    // Assigned only after validation, because the row state belongs to the row that is current
    // until then.
    m_current = cell;
    Repaint();
    return true;
}

void JexDataGridView::DisplayCurrentCell()
{
    // The current cell can be one that is not shown, when every column is hidden; there is then
    // nothing to scroll to.
    if (IsShownCell(m_current))
        Table().ScrollToCell(m_current);
    Repaint();
}

void JexDataGridView::SetSelection(GridSelection selection)
{
    const bool hadRows = m_selection.HasWholeRows();
    // Worked out before the old selection is overwritten. Going from rows 2 to 4 to a single cell
    // counts as a change, going from a cell to a column does not.
    const bool rowsChanged = hadRows != selection.HasWholeRows() || (hadRows && m_selection.rows != selection.rows);
    m_selection = std::move(selection);
    OnSelectionChanged(rowsChanged);
}

void JexDataGridView::SelectRange(int first, int last, bool select)
{
    // Taking rows out makes sense only from a selection of whole rows. SelectAll on a grid without
    // rows passes 0 and -1 and ends here.
    if (!IsValidRow(first) || !IsValidRow(last) || !(select || m_selection.HasWholeRows()))
        return;
    if (!m_selection.HasWholeRows())
        m_selection = {};
    const int countBefore = m_selection.rows.Count();
    if (select)
        m_selection.rows.Add(first, last);
    else
        m_selection.rows.Remove(first, last);
    // Comparing counts is enough, as one call either adds or removes: adding rows 4 to 6 to rows 2
    // to 4 raises the count from 3 to 5, adding row 3 leaves it at 3.
    OnSelectionChanged(m_selection.rows.Count() != countBefore);
}

void JexDataGridView::OnSelectionChanged(bool rowsChanged)
{
    Repaint();
    if (rowsChanged && !m_dragging)
        Raise(RowSelectionChanged);
}

std::vector<int> JexDataGridView::SelectedRows() const
{
    return m_selection.HasWholeRows() ? m_selection.rows.Rows() : std::vector<int>();
}

int JexDataGridView::FirstDisplaySelectedColumnIndex() const
{
    const std::vector<int> columns = SelectedColumns();
    return columns.empty() ? kNoIndex : columns.front();
}

std::vector<int> JexDataGridView::SelectedColumns() const
{
    // Starting from the visible columns keeps hidden ones out, even where the selection covers
    // them.
    std::vector<int> columns = m_columns.Visible();
    std::erase_if(columns,
                  [this](int column) { return !m_selection.HasWholeColumns() || !m_selection.CoversColumn(column); });
    return columns;
}
