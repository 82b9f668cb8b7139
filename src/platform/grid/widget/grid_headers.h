// The headers of the grid's widget.
#pragma once

#include <QHeaderView>
#include <QIcon>

class JexDataGridView;

// The columns' names, with an arrow on each sort key.
class ColumnHeader : public QHeaderView {
public:
    ColumnHeader(const JexDataGridView& grid, QWidget& parent);

    // Leaves room for the arrow.
    int WidthFor(int column) const;
    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int column) const override;

private:
    const JexDataGridView& m_grid;
};

// The rows' numbers, each with a sign for the current row, the dirty one, the placeholder or a modified row.
// Its section s is the grid's row FirstRow() + s.
class RowHeader : public QHeaderView {
public:
    RowHeader(const JexDataGridView& grid, const QIcon& modifiedIcon, QWidget& parent);

    void SetFirstRow(int row) { m_firstRow = row; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int row) const override;

private:
    void PaintSign(QPainter& painter, const QRect& rect, int row) const;

    const JexDataGridView& m_grid;
    const QIcon& m_modifiedIcon;
    int m_firstRow = 0;
};

class TopLeftHeader : public QWidget {
public:
    TopLeftHeader(const JexDataGridView& grid, const QIcon& modifiedIcon, QWidget& parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    const JexDataGridView& m_grid;
    const QIcon& m_modifiedIcon;
};
