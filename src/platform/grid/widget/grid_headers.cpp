/*
 * Paints the column header, the row header and the corner where they meet. What they show is read
 * from the grid at each paint, so a change in the grid only needs a repaint here. The exception is
 * the row header's first row, which the table has to hand over whenever its window of rows moves.
 */
#include "platform/grid/widget/grid_headers.h"

#include "platform/grid/data_grid_view.h"
#include "platform/grid/widget/cell_painting.h"
#include "platform/ui/qt/convert.h"

#include <QStyleOptionHeader>

namespace {

constexpr int kSignSize = 16; // the square for an arrow or an icon

void PaintBackground(QPainter& painter, const QWidget& header, const QRect& rect, Qt::Orientation orientation,
                     bool selected)
{
    constexpr int kSelectedAlpha = 70;
    QStyleOptionHeader option;
    option.initFrom(&header);
    option.rect = rect;
    option.orientation = orientation;
    option.position = QStyleOptionHeader::Middle;
    header.style()->drawControl(QStyle::CE_HeaderSection, &option, &painter, &header);
    // The tint is translucent and goes on after the style's own drawing, whose borders stay
    // visible through it.
    if (selected) {
        QColor tint = header.palette().highlight().color();
        tint.setAlpha(kSelectedAlpha);
        painter.fillRect(rect, tint);
    }
}

QRect SignRect(int left, const QRect& section)
{
    // Centred in the height: in a section 24 high that starts at 0, the square begins at 4.
    return {left, section.top() + (section.height() - kSignSize) / 2, kSignSize, kSignSize};
}

// `degrees` turns it clockwise from pointing right.
void PaintArrow(QPainter& painter, const QRect& square, int degrees, const QColor& color, bool filled = true)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // With the origin in the middle of the square, the rotation turns the arrow on the spot.
    painter.translate(QRectF(square).center());
    painter.rotate(degrees);
    painter.setPen(color);
    painter.setBrush(filled ? QBrush(color) : QBrush());
    painter.drawPolygon(QPolygonF{{-2, -3.5}, {2.5, 0}, {-2, 3.5}});
    painter.restore();
}

} // namespace

ColumnHeader::ColumnHeader(const JexDataGridView& grid, QWidget& parent)
    : QHeaderView(Qt::Horizontal, &parent), m_grid(grid)
{
    setSectionsClickable(true);
    setSectionsMovable(true);
    setAutoScroll(false);
}

int ColumnHeader::WidthFor(int column) const
{
    const QString name = ToQString(m_grid.Columns()[column].info.ColumnName);
    return fontMetrics().horizontalAdvance(name) + 2 * kCellPadding + kSignSize;
}

QSize ColumnHeader::sizeHint() const
{
    return {0, RowHeightFor(font()) + 2};
}

void ColumnHeader::paintSection(QPainter* painter, const QRect& rect, int column) const
{
    const GridSelection& selection = m_grid.Selection();
    PaintBackground(*painter, *this, rect, orientation(),
                    selection.HasWholeColumns() && selection.CoversColumn(column));
    const GridColumn& shown = m_grid.Columns()[column];
    const QColor color = palette().buttonText().color();
    QRect nameRect = rect;
    if (shown.sortOrder != SortOrder::None) {
        // The name gives up its right end to the arrow, so it is centred and elided in what
        // remains.
        nameRect.setRight(rect.right() - kSignSize + 2);
        // Turned by -90 degrees the arrow points up, for ascending; by 90 it points down.
        PaintArrow(*painter, SignRect(rect.right() - kSignSize, rect),
                   shown.sortOrder == SortOrder::Ascending ? -90 : 90, color);
    }
    painter->setFont(font());
    PaintCellText(*painter, nameRect, shown.info.ColumnName, ColumnAlignment::MiddleCenter, color);
}

RowHeader::RowHeader(const JexDataGridView& grid, const QIcon& modifiedIcon, QWidget& parent)
    : QHeaderView(Qt::Vertical, &parent), m_grid(grid), m_modifiedIcon(modifiedIcon)
{
    setSectionResizeMode(Fixed);
    // Keeps the style's own minimum from making rows higher than the table asks for.
    setMinimumSectionSize(1);
}

QSize RowHeader::sizeHint() const
{
    // Measures as many zeros as the row count has digits, and at least two: 1,500 rows are
    // measured as "0000". The width therefore stays the same while scrolling.
    const QString widest(std::max<qsizetype>(QString::number(m_grid.RowCount()).size(), 2), u'0');
    return {kSignSize + fontMetrics().horizontalAdvance(widest) + 2 * kCellPadding + 2, 0};
}

void RowHeader::paintSection(QPainter* painter, const QRect& rect, int section) const
{
    // With a first row of 500, section 3 stands for row 503 and is labelled 504.
    const int row = m_firstRow + section;
    const GridSelection& selection = m_grid.Selection();
    PaintBackground(*painter, *this, rect, orientation(), selection.HasWholeRows() && selection.CoversRow(row));
    PaintSign(*painter, SignRect(rect.left() + 1, rect), row);
    painter->setFont(font());
    PaintCellText(*painter, rect, row == m_grid.NewRowIndex() ? u"*" : ToText(row + 1), ColumnAlignment::MiddleRight,
                  palette().buttonText().color());
}

void RowHeader::PaintSign(QPainter& painter, const QRect& rect, int row) const
{
    // The current row's arrow goes before the icon of a modified row, as there is room for one
    // sign. The arrow is hollow while the row is dirty.
    if (row == m_grid.GetCurrentCell().row)
        PaintArrow(painter, rect, 0, palette().buttonText().color(), !m_grid.IsCurrentRowDirty());
    else if (m_grid.ModifiedRows().Contains(row))
        m_modifiedIcon.paint(&painter, rect);
}

TopLeftHeader::TopLeftHeader(const JexDataGridView& grid, const QIcon& modifiedIcon, QWidget& parent)
    : QWidget(&parent), m_grid(grid), m_modifiedIcon(modifiedIcon)
{
}

void TopLeftHeader::paintEvent(QPaintEvent* /*event*/)
{
    QPainter painter(this);
    PaintBackground(painter, *this, rect(), Qt::Horizontal, false);
    if (m_grid.GridHeaderModified())
        m_modifiedIcon.paint(&painter, SignRect(1, rect()));
}
