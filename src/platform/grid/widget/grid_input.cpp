/*
 * Watches the events of the table, its viewports, its corner and its editor, and turns them into
 * calls on the grid. A key is first matched to an action, which then runs on the press alone. The
 * mouse passes through press, drag and release, which share the pressed point, the kind of drag
 * and the rows selected beforehand. Both ways end in SelectCells, SelectRows or SelectColumns,
 * which move the current cell first and leave the selection alone when the grid refuses the move.
 */
#include "platform/grid/widget/grid_input.h"

#include "platform/grid/widget/grid_table.h"
#include "platform/ui/qt/bridge.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>

GridInput::GridInput(JexDataGridView& grid, GridTable& table) : QObject(&table), m_grid(grid), m_table(table)
{
    // The viewports are listed apart because a scroll area gets its mouse events through them,
    // while keys arrive at the table or the editor.
    for (QWidget* widget :
         std::initializer_list<QWidget*>{&table, table.viewport(), table.horizontalHeader()->viewport(),
                                         table.verticalHeader()->viewport(), &table.TopLeft(), &table.Editor()})
        widget->installEventFilter(this);
    connect(table.horizontalHeader(), &QHeaderView::sectionClicked, this, &GridInput::OnColumnClicked);
}

bool GridInput::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    // Qt asks with ShortcutOverride before it tries a shortcut; a key accepted there comes back as
    // a plain KeyPress.
    case QEvent::ShortcutOverride:
    case QEvent::KeyPress:
        return OnKey(watched, static_cast<QKeyEvent&>(*event));
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return watched != &m_table.Editor() && watched != &m_table &&
               OnMouse(static_cast<QWidget&>(*watched), static_cast<QMouseEvent&>(*event));
    case QEvent::InputMethod: // an accented letter that was composed of several keys
        if (watched != &m_table)
            return false;
        if (const QString& text = static_cast<QInputMethodEvent&>(*event).commitString(); !text.isEmpty())
            StartTyping(text);
        // Unfinished compositions, which have no commit string yet, are taken here as well and
        // change nothing.
        return true;
    case QEvent::ContextMenu:
        return watched != &m_table.Editor() && OnContextMenu(*event);
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent&>(*event).reason();
        // Leaving the editor ends the edit, but a popup such as its own context menu, or a switch
        // to another window, only borrows the focus and must leave the typed text open.
        if (watched == &m_table.Editor() && m_grid.IsWindow() && reason != Qt::PopupFocusReason &&
            reason != Qt::ActiveWindowFocusReason)
            m_grid.EndEdit();
        return false;
    }
    default:
        return false;
    }
}

bool GridInput::OnKey(const QObject* watched, QKeyEvent& key)
{
    Action action;
    // The editor's keys are chosen by the grid's state and not by the widget watched, so that
    // commands such as Delete cannot reach the grid in the middle of an edit.
    if (m_grid.IsCurrentCellInEditMode())
        action = EditorAction(key);
    else if (action = CommandAction(key); !action)
        action = MoveAction(key);
    if (!action) {
        // The table view's own keys are not wanted either: the key goes on to the windows around it.
        key.ignore();
        // True stops the table's own handling, and since the key is ignored Qt offers it to the
        // parent. For the editor the answer is false, so that it receives its ordinary typing.
        return watched == &m_table;
    }
    key.accept(); // also keeps it from the main window's shortcuts
    // The same key passes here twice, first as ShortcutOverride; acting on that too would take two
    // steps for one press.
    if (key.type() == QEvent::KeyPress)
        action();
    return true;
}

// Left, Right, Home and End are absent on purpose: they get no action and so move the caret inside
// the text. The keys passed to MoveAction leave the cell, and Step ends the edit before it moves.
GridInput::Action GridInput::EditorAction(const QKeyEvent& key)
{
    switch (key.key()) {
    case Qt::Key_Escape:
        return [this] { m_grid.CancelEdit(); };
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        return MoveAction(key);
    default:
        return {};
    }
}

GridInput::Action GridInput::MoveAction(const QKeyEvent& key)
{
    const bool shift = key.modifiers().testFlag(Qt::ShiftModifier);
    const bool ctrl = key.modifiers().testFlag(Qt::ControlModifier);
    // With Ctrl a step is as long as the grid and Step cuts it to the edge: in row 7 of 10,
    // Ctrl+Up asks for -10 rows and arrives at row 0.
    const int allRows = m_grid.RowCount();
    const int allColumns = m_grid.Columns().Count();
    const auto step = [this, shift](int rows, int columns) -> Action {
        return [this, shift, rows, columns] { Step(rows, columns, shift); };
    };
    switch (key.key()) {
    case Qt::Key_Up:
        return step(ctrl ? -allRows : -1, 0);
    case Qt::Key_Down:
        return step(ctrl ? allRows : 1, 0);
    case Qt::Key_Left:
        return step(0, ctrl ? -allColumns : -1);
    case Qt::Key_Right:
        return step(0, ctrl ? allColumns : 1);
    case Qt::Key_PageUp:
        return step(-m_table.RowsInView(), 0);
    case Qt::Key_PageDown:
        return step(m_table.RowsInView(), 0);
    case Qt::Key_Home:
        return step(ctrl ? -allRows : 0, -allColumns);
    case Qt::Key_End:
        return step(ctrl ? allRows : 0, allColumns);
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return [this, shift] { Step(shift ? -1 : 1, 0, false); };
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The direction is worked out while the event exists; the action keeps only the result and
        // no reference to the key.
        return [this, back = shift || key.key() == Qt::Key_Backtab] { StepInReadingOrder(back ? -1 : 1); };
    default:
        return {};
    }
}

GridInput::Action GridInput::CommandAction(const QKeyEvent& key)
{
    if (key.matches(QKeySequence::Copy))
        return [this] { m_grid.OnEditCopy(); };
    if (key.matches(QKeySequence::Cut))
        return [this] { m_grid.OnEditCut(); };
    if (key.matches(QKeySequence::Paste))
        return [this] { m_grid.OnEditPaste(); };
    if (key.matches(QKeySequence::SelectAll))
        return [this] { m_grid.SelectAll(); };
    // Has to be tested before the plain Delete below, which would otherwise clear cells where
    // whole rows are selected.
    if (key.key() == Qt::Key_Delete && m_grid.Selection().HasWholeRows())
        return [this] { Raise(m_grid.UserDeletingMultipleRows); };
    if (key.key() == Qt::Key_Delete)
        return [this] { m_grid.OnEditClear(); };
    if (key.key() == Qt::Key_F2)
        return [this] { m_grid.BeginEdit(); };
    // With a clean row Escape is not taken, and goes on to the windows around the grid.
    if (key.key() == Qt::Key_Escape && m_grid.IsCurrentRowDirty())
        return [this] { m_grid.CancelEdit(); };
    // The modifiers must be exactly Shift; a bare Space falls through to the typing below.
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::ShiftModifier)
        return [this] { SelectRows(m_grid.GetCurrentCell().row, false, false); };
    if (key.key() == Qt::Key_Space && key.modifiers() == Qt::ControlModifier)
        return [this] { SelectColumns(m_grid.GetCurrentCell().column, false, false); };
    // Ctrl or Alt alone marks a shortcut. Both together are what Windows reports for AltGr, which
    // types characters, so the two flags being equal lets the key through as text.
    const bool accessKey = key.modifiers().testFlag(Qt::AltModifier) != key.modifiers().testFlag(Qt::ControlModifier);
    if (!accessKey && !key.text().isEmpty() && key.text().front().isPrint())
        return [this, text = key.text()] { StartTyping(text); };
    return {};
}

void GridInput::Step(int rows, int columns, bool extend)
{
    m_grid.EndEdit(); // may add a row to step into
    const GridCell current = m_grid.GetCurrentCell();
    const std::vector<int> visible = m_grid.Columns().Visible();
    if (visible.empty() || !m_grid.HasCurrentCell())
        return;
    // Steps count in the order of the visible columns. With {2, 0, 5} visible and column 0
    // current, the position is 1; a step of 1 gives column 5, and so does a step of 9, because of
    // the clamp below.
    const int position = static_cast<int>(std::ranges::find(visible, current.column) - visible.begin());
    // A step as long as the grid, from far down, would pass the end of an int.
    const auto row = std::clamp<std::int64_t>(std::int64_t{current.row} + rows, 0, m_grid.RowCount() - 1);
    const GridCell target{static_cast<int>(row),
                          visible[std::clamp(position + columns, 0, static_cast<int>(visible.size()) - 1)]};
    // A step to another row needs the current row to be valid, whereas a step sideways does not.
    // The test is on the step asked for, so Ctrl+Up in the first row validates too.
    if (rows != 0 && !m_grid.ValidateCurrentRow())
        return;
    // The owner may have taken the selected row out of the selection again.
    if (columns == 0 && (m_grid.Selection().HasWholeRows() || (m_grid.Selection().IsEmpty() && m_selectingRows)))
        SelectRows(target.row, extend, false);
    else
        SelectCells(target, extend);
}

// Goes on in the next row at its first visible column after the last one, and backwards likewise.
// With {2, 0, 5} visible, Tab in column 5 of row 3 aims at column 2 of row 4.
void GridInput::StepInReadingOrder(int direction)
{
    m_grid.EndEdit();
    const GridCell current = m_grid.GetCurrentCell();
    const std::vector<int> visible = m_grid.Columns().Visible();
    if (visible.empty())
        return;
    if (current.column != (direction > 0 ? visible.back() : visible.front()))
        Step(0, direction, false);
    else
        SelectCells({current.row + direction, direction > 0 ? visible.front() : visible.back()}, false);
}

void GridInput::StartTyping(const QString& text)
{
    // The editor opens with its whole text selected, so the insertion replaces the old value.
    if (m_grid.BeginEdit())
        m_table.Editor().insert(text);
}

bool GridInput::OnMouse(const QWidget& watched, const QMouseEvent& mouse)
{
    // The watched widgets each have their own origin, while HitTest expects a point in the table.
    const QPoint point = watched.mapTo(&m_table, mouse.position().toPoint());
    const GridHit hit = m_table.HitTest(point);
    // The header's sectionClicked signal says nothing of Shift and Ctrl, so OnColumnClicked reads
    // them from here.
    m_modifiers = mouse.modifiers();
    // The press selects and the release reports the click, but only once no other button is held.
    if (mouse.button() == Qt::RightButton) {
        if (mouse.type() != QEvent::MouseButtonRelease)
            OnRightPress(hit);
        else if (mouse.buttons() == Qt::NoButton)
            Raise(m_grid.MouseClick, hit, FromQPoint(m_table.mapToGlobal(point)));
        return true;
    }
    // The column header sizes and moves the columns itself, and reports what is only a click.
    if (&watched == m_table.horizontalHeader()->viewport())
        return false;
    // A move without the left button alone held ends up in EndDrag, so a drag whose release never
    // arrived here stops at the next such move.
    if (mouse.type() == QEvent::MouseMove && mouse.buttons() == Qt::LeftButton)
        OnDrag(point);
    else if (mouse.type() == QEvent::MouseButtonPress && mouse.button() == Qt::LeftButton)
        OnLeftPress(hit, point, mouse.modifiers());
    else if (mouse.type() == QEvent::MouseButtonDblClick && mouse.button() == Qt::LeftButton)
        OnDoubleClick(hit);
    else
        EndDrag();
    return true;
}

// For the menu key; the right button is served when it is let go.
bool GridInput::OnContextMenu(const QEvent& event)
{
    const auto& request = static_cast<const QContextMenuEvent&>(event);
    if (request.reason() == QContextMenuEvent::Mouse)
        return true;
    if (!m_grid.HasCurrentCell())
        return false;
    // Has to come before CellRect below, which has no rectangle for a cell out of sight.
    m_grid.DisplayCurrentCell();
    GridHit hit{GridHitType::Cell, m_grid.GetCurrentCell()};
    if (m_grid.Selection().HasWholeRows() && m_grid.Selection().rows.Count() == m_grid.RowCount())
        hit.type = GridHitType::TopLeftHeader; // which is what selects all rows
    else if (m_grid.Selection().HasWholeRows())
        hit.type = GridHitType::RowHeader;
    else if (m_grid.Selection().HasWholeColumns())
        hit.type = GridHitType::ColumnHeader;
    Raise(m_grid.MouseClick, hit, FromQPoint(m_table.mapToGlobal(m_table.CellRect(hit.cell).center())));
    return true;
}

void GridInput::OnLeftPress(const GridHit& hit, QPoint point, Qt::KeyboardModifiers modifiers)
{
    m_pressedCell = hit.cell;
    m_pressedPoint = point;
    // Taking the focus from an open editor makes it lose its own, and eventFilter may then end the
    // edit before the current row is examined below.
    m_table.setFocus(Qt::MouseFocusReason);
    if (hit.type == GridHitType::TopLeftHeader)
        m_grid.SelectAll();
    if (hit.type != GridHitType::Cell && hit.type != GridHitType::RowHeader)
        return;
    if (hit.cell.row != m_grid.GetCurrentCell().row && !m_grid.ValidateCurrentRow())
        return;
    // Has to be copied before the selection changes; EndDrag compares against it.
    m_rowsBeforeDrag = m_grid.Selection().HasWholeRows() ? m_grid.Selection().rows : RowSet();
    // Stays set until EndDrag, which reports a change of selection only when it finds this flag.
    m_grid.m_dragging = true;
    const bool extend = modifiers.testFlag(Qt::ShiftModifier);
    const bool toggle = modifiers.testFlag(Qt::ControlModifier);
    if (hit.type == GridHitType::Cell)
        SelectCells(hit.cell, extend);
    else
        SelectRows(hit.cell.row, extend, toggle);
    // A press with Ctrl starts no drag: extending from the anchor would blur which single row was
    // switched.
    m_dragged = toggle ? GridHitType::None : hit.type;
}

void GridInput::OnDrag(QPoint point)
{
    if (m_dragged == GridHitType::None ||
        (m_pressedPoint && (point - *m_pressedPoint).manhattanLength() < QApplication::startDragDistance()))
        return;
    // Once the mouse has moved far enough, coming back close to the point of the press still
    // counts as dragging.
    m_pressedPoint.reset();
    // Beyond the edge of the view, the row is one that has yet to be scrolled in.
    const QPoint inner = point - m_table.viewport()->pos();
    int row = m_table.RowAt(inner.y());
    // Where no row is found, a drag above the view heads for the first row and one below it for
    // the last.
    if (row == kNoIndex)
        row = inner.y() < 0 ? 0 : m_grid.RowCount() - 1;
    const GridCell current = m_grid.GetCurrentCell();
    // A drag does not leave a dirty row, and does not validate it either, which would otherwise
    // happen at each move of the mouse.
    if (row != current.row && m_grid.IsCurrentRowDirty())
        return;
    const int column = m_table.columnAt(inner.x());
    if (m_dragged == GridHitType::RowHeader && row != current.row)
        SelectRows(row, true, false);
    else if (m_dragged == GridHitType::Cell)
        SelectCells({row, column != kNoIndex ? column : current.column}, true);
}

// Also reached by moves and releases that belong to no drag; the flag is cleared as it is read, so
// a drag is reported once.
void GridInput::EndDrag()
{
    m_dragged = GridHitType::None;
    if (!std::exchange(m_grid.m_dragging, false))
        return;
    const GridSelection& selection = m_grid.Selection();
    // Tells whether the set of whole rows changed. Going from rows 3 to 5 to a single cell counts
    // as a change; going from one cell to another does not.
    m_grid.OnSelectionChanged(selection.HasWholeRows() ? selection.rows != m_rowsBeforeDrag
                                                       : !m_rowsBeforeDrag.IsEmpty());
}

// The menu acts on the selection, so what lies under the mouse becomes selected unless it is already.
void GridInput::OnRightPress(const GridHit& hit)
{
    m_table.setFocus(Qt::MouseFocusReason);
    const GridSelection& selection = m_grid.Selection();
    if (hit.type == GridHitType::Cell && !selection.Contains(hit.cell))
        SelectCells(hit.cell, false);
    else if (hit.type == GridHitType::RowHeader && !(selection.HasWholeRows() && selection.CoversRow(hit.cell.row)))
        SelectRows(hit.cell.row, false, false);
    else if (hit.type == GridHitType::ColumnHeader &&
             !(selection.HasWholeColumns() && selection.CoversColumn(hit.cell.column)))
        SelectColumns(hit.cell.column, false, false);
}

void GridInput::OnDoubleClick(const GridHit& hit)
{
    // Uses the cell of the press and not the hit, because the press may have scrolled another row
    // under the mouse.
    if (hit.type == GridHitType::Cell && m_grid.SetCurrentCell(m_pressedCell))
        m_grid.BeginEdit();
    else if (hit.type == GridHitType::RowHeader)
        Raise(m_grid.RowHeaderMouseDoubleClick);
    else if (hit.type == GridHitType::TopLeftHeader)
        Raise(m_grid.Commit);
}

void GridInput::OnColumnClicked(int column)
{
    m_table.setFocus(Qt::MouseFocusReason);
    const bool extend = m_modifiers.testFlag(Qt::ShiftModifier);
    const bool toggle = m_modifiers.testFlag(Qt::ControlModifier);
    // Only a plain click that really moved the current cell goes on to sorting; Shift and Ctrl
    // just shape the selection.
    if (!SelectColumns(column, extend, toggle) || extend || toggle)
        return;
    // An ascending column is asked for in descending order, an unsorted or descending one in
    // ascending order. The sorting itself is left to whoever handles the event.
    const bool ascending = m_grid.Columns()[column].sortOrder == SortOrder::Ascending;
    Raise(m_grid.UserSortingOnColumn, column, ascending ? SortOrder::Descending : SortOrder::Ascending);
}

// Where the selection began, or the current cell when the program has selected something else since.
GridCell GridInput::Anchor() const
{
    return m_grid.IsShownCell(m_anchor) && m_grid.Selection().Contains(m_anchor) ? m_anchor : m_grid.GetCurrentCell();
}

bool GridInput::SelectCells(GridCell cell, bool extend)
{
    // The anchor is taken before the current cell moves, since Anchor may fall back on that cell
    // and would then answer the target.
    const GridCell anchor = extend && m_grid.HasCurrentCell() ? Anchor() : cell;
    if (!m_grid.SetCurrentCellAndKeepSelection(cell))
        return false;
    m_anchor = anchor;
    m_selectingRows = false;
    GridSelection block{.columns = m_grid.Columns().VisibleBetween(anchor.column, cell.column)};
    // RowSet ignores a range whose first row exceeds its last, so an upward selection needs the
    // two in order: from row 5 to row 3 it adds 3 to 5.
    block.rows.Add(std::min(anchor.row, cell.row), std::max(anchor.row, cell.row));
    m_grid.SetSelection(std::move(block));
    return true;
}

bool GridInput::SelectRows(int row, bool extend, bool toggle)
{
    const GridCell cell{row, m_grid.GetCurrentCell().column};
    const GridCell anchor = extend ? Anchor() : cell;
    m_grid.EndEdit();
    if (!m_grid.SetCurrentCellAndKeepSelection(cell))
        return false;
    m_anchor = anchor;
    m_selectingRows = true;
    // The old rows are kept only for a toggle on top of whole rows; a block of cells is replaced.
    GridSelection rows = toggle && m_grid.Selection().HasWholeRows() ? m_grid.Selection() : GridSelection();
    // With rows 2 and 5 selected, Ctrl and a click on 5 leave row 2. A plain click starts from an
    // empty set, so it cannot remove its own row.
    if (!extend && rows.rows.Contains(row))
        rows.rows.Remove(row, row);
    else
        rows.rows.Add(std::min(anchor.row, row), std::max(anchor.row, row));
    m_grid.SetSelection(std::move(rows));
    return true;
}

bool GridInput::SelectColumns(int column, bool extend, bool toggle)
{
    const GridCell cell{m_grid.GetCurrentCell().row, column};
    const GridCell anchor = extend ? Anchor() : cell;
    // Moving the current cell may scroll its row into view; a click on a column header should not
    // shift the rows, so the top row is noted here and put back below.
    const int topRow = m_grid.FirstDisplayedScrollingRowIndex();
    m_grid.EndEdit();
    if (!m_grid.SetCurrentCellAndKeepSelection(cell))
        return false;
    m_grid.SetTopRow(topRow);
    m_anchor = anchor;
    m_selectingRows = false;
    std::vector<int> columns = toggle ? m_grid.SelectedColumns() : std::vector<int>();
    // Extending replaces what a toggle has kept, unlike in SelectRows. Without it, {1, 3} becomes
    // {1} for column 3 and {1, 3, 4} for column 4, as erase answers 0 where it found nothing to
    // remove.
    if (extend)
        columns = m_grid.Columns().VisibleBetween(anchor.column, column);
    else if (std::erase(columns, column) == 0)
        columns.push_back(column);
    m_grid.SetSelection({.columns = std::move(columns)});
    return true;
}
