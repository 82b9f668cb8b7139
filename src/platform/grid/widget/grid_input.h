#pragma once

#include "platform/grid/data_grid_view.h"

#include <QObject>
#include <QPoint>

class GridTable;
class QKeyEvent;
class QMouseEvent;

// Turns the keys and the mouse in a grid's widget into operations of the grid. Owned by the widget.
class GridInput : public QObject {
public:
    GridInput(JexDataGridView& grid, GridTable& table);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Action = std::function<void()>;

    bool OnKey(const QObject* watched, QKeyEvent& key);
    // Each answers what the key does, or nothing when it is not ours.
    Action EditorAction(const QKeyEvent& key);
    Action MoveAction(const QKeyEvent& key);
    Action CommandAction(const QKeyEvent& key);
    void Step(int rows, int columns, bool extend);
    void StepInReadingOrder(int direction);
    void StartTyping(const QString& text);

    bool OnMouse(const QWidget& watched, const QMouseEvent& mouse);
    bool OnContextMenu(const QEvent& event);
    void OnLeftPress(const GridHit& hit, QPoint point, Qt::KeyboardModifiers modifiers);
    void OnRightPress(const GridHit& hit);
    void OnDoubleClick(const GridHit& hit);
    void OnDrag(QPoint point);
    void EndDrag();
    void OnColumnClicked(int column);

    // Each moves the current cell there, and answers false when the dirty row keeps it. `extend` selects from the
    // anchor on; `toggle` keeps the rest of the selection.
    bool SelectCells(GridCell cell, bool extend);
    bool SelectRows(int row, bool extend, bool toggle);
    bool SelectColumns(int column, bool extend, bool toggle);
    GridCell Anchor() const;

    JexDataGridView& m_grid;
    GridTable& m_table;
    GridCell m_anchor;
    bool m_selectingRows = false; // what the user selected last
    // A press on a row that is half in view scrolls it in, and leaves another one under the mouse.
    GridCell m_pressedCell;
    std::optional<QPoint> m_pressedPoint; // until the mouse has really moved
    GridHitType m_dragged = GridHitType::None;
    RowSet m_rowsBeforeDrag;
    Qt::KeyboardModifiers m_modifiers; // of the last mouse event
};
