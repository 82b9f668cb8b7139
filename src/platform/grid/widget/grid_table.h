#pragma once

#include "platform/grid/data_grid_view.h"
#include "platform/grid/widget/cell_editor.h"

#include <QIcon>
#include <QTableView>

class ColumnHeader;
class RowHeader;

// The widget of a JexDataGridView: it lays out, scrolls and paints what the grid holds.
//
// The table view's own selection is not used, because its cost grows with the rows; nor is its sideways scrolling,
// which knows no frozen columns. A scroll bar of our own folds away the columns that have left on the left, and another
// chooses the rows that the table view holds: only those in sight.
class GridTable : public QTableView {
public:
    // Fills `panel`, which owns the table from then on.
    GridTable(JexDataGridView& grid, QWidget& panel);

    // Each brings the widget in line with the grid.
    void Reload();
    void SyncRowCount();
    void SyncColumns();
    // The font and colour of the cells, the headers and the editor, then the rows' height.
    void SyncStyle();
    void ApplyCellStyleToEditingControl();
    void ResizeAllRows();
    void Repaint();

    void SetModifiedIcon(const QIcon& icon) { m_modifiedIcon = icon; }
    bool IsPainting() const { return m_painting; }
    int HeaderWidthFor(int column) const;
    int DisplayedWidthFor(int column) const;

    int RowsInView() const;
    int TopRow() const;
    void ScrollToTopRow(int row);
    void ScrollToCell(GridCell cell);
    // Points and rectangles are relative to the table, headers included.
    GridHit HitTest(QPoint point) const;
    // The grid's row at that height of the viewport, if any.
    int RowAt(int y) const;
    QRect CellRect(GridCell cell) const;
    QWidget& TopLeft() const { return *m_topLeft; }

    CellEditor& Editor() const { return *m_editor; }
    void OpenEditor(const CString& value);

protected:
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void paintEvent(QPaintEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void updateGeometries() override;

private:
    class Model;
    class Delegate;

    void ConnectColumnHeader();
    std::vector<int> ScrollingColumns() const;
    int FirstPositionThatShows(const std::vector<int>& scrolling, int position) const;
    void UpdateColumnScrolling();
    void UpdateRowScrolling();
    void UpdateRowWindow();
    void WidenSoon();
    void WidenToValuesInView();
    void PaintFrozenEdge();
    void PlaceEditor();

    JexDataGridView& m_grid;
    QIcon m_modifiedIcon;
    Model* m_model;
    ColumnHeader* m_columnHeader;
    QWidget* m_topLeft;
    RowHeader* m_rowHeader;
    QScrollBar* m_rowScrollBar;
    QScrollBar* m_columnScrollBar;
    CellEditor* m_editor;
    bool m_painting = false;
    bool m_syncing = false; // the header is being changed by us, not by the user
    bool m_widenPending = false;
};
