/*
 * Lays a grid out on paper and draws it page by page. The constructor settles the rows, the line
 * height and the bands of columns that fit side by side. NumPages and DrawPage work from these
 * alone, so the pages can be drawn in any order. Title, headers, rows and page number all take
 * lines of the same height.
 */
#include "platform/grid/grid_pages.h"

#include "platform/grid/data_grid_view.h"
#include "platform/grid/widget/cell_painting.h"
#include "platform/ui/painter.h"
#include "platform/ui/qt/convert.h"
#include "platform/ui/qt/print_canvas.h"

#include <QFontInfo>
#include <QPainter>

namespace {

constexpr int kMargin = 32;
constexpr int kTitleLines = 2;  // the title and the space below it
constexpr int kFooterLines = 2; // likewise the page number
constexpr QColor kRuleColor(160, 160, 160);
constexpr QColor kHeaderColor(230, 230, 230);

// Sized in pixels, so that it is scaled to the paper with everything else.
QFont PageFont(const JexDataGridView& grid, bool bold = false)
{
    QFont font = ToQFont(grid.StyleFont());
    // A QFont sized in points reports no pixel size itself, so QFontInfo is asked for it.
    font.setPixelSize(QFontInfo(font).pixelSize());
    font.setBold(bold || font.bold());
    return font;
}

void DrawBox(QPainter& painter, const QRect& rect, const CString& text, ColumnAlignment alignment, const QColor& color)
{
    // A pen of width 0 stays one device pixel wide, however the page is scaled.
    painter.setPen(QPen(kRuleColor, 0));
    painter.drawRect(rect);
    PaintCellText(painter, rect, text, alignment, color);
}

} // namespace

// The rows per page depend on m_area and m_rowHeight, which must therefore stay declared before
// m_rowsPerPage. An area 1000 high with lines of 20 holds 50 lines; title, footer and column
// headers take 5, which leaves 45 rows.
GridPages::GridPages(const JexDataGridView& grid, const CRect& page, CStringView title, bool selectionOnly)
    : m_grid(grid), m_area{page.left + kMargin, page.top + kMargin, page.right - kMargin, page.bottom - kMargin},
      m_title(title), m_rowHeight(RowHeightFor(PageFont(grid))),
      m_rowsPerPage(std::max(1, m_area.Height() / m_rowHeight - kTitleLines - kFooterLines - 1))
{
    GridBlock block = selectionOnly ? GridBlock::Selected(grid) : GridBlock::Everything(grid);
    m_rows = std::move(block.rows);
    int room = 0;
    for (const int column : block.columns) {
        // A column that no longer fits starts a new band: in an area 700 wide, columns of 300, 300
        // and 200 make two bands.
        if (m_bands.empty() || ColumnWidth(column) > room) {
            m_bands.emplace_back();
            room = m_area.Width();
        }
        m_bands.back().push_back(column);
        room -= ColumnWidth(column);
    }
}

int GridPages::ColumnWidth(int column) const
{
    // A column wider than the area is cut to it, so that it fits into a band of its own.
    return std::min(m_grid.Columns()[column].width, m_area.Width());
}

// Rounds the row pages up: 100 rows at 45 a page need 3, and with two bands 6 pages. Without rows
// or columns the answer is 0.
int GridPages::NumPages() const
{
    // Rows at one page a line of the paper could reach past an int; no one prints that far.
    const std::int64_t rowPages = (std::int64_t{m_rows.Count()} + m_rowsPerPage - 1) / m_rowsPerPage;
    return static_cast<int>(std::min<std::int64_t>(rowPages * std::ssize(m_bands), std::numeric_limits<int>::max()));
}

void GridPages::DrawMargins(PrintCanvas& canvas, int page) const
{
    const QRect title(m_area.left, m_area.top, m_area.Width(), m_rowHeight);
    canvas.painter.setFont(PageFont(m_grid, true));
    PaintCellText(canvas.painter, title, m_title, ColumnAlignment::MiddleLeft, Qt::black);
    canvas.painter.setFont(PageFont(m_grid));
    PaintCellText(canvas.painter, title.translated(0, m_area.Height() - m_rowHeight),
                  ToText(page) + u" / " + ToText(NumPages()), ColumnAlignment::MiddleCenter, Qt::black);
}

bool GridPages::DrawPage(PrintCanvas& canvas, int page) const
{
    // This also turns away every page when there are no bands, before bandCount is used as a
    // divisor.
    if (page < 1 || page > NumPages())
        return false;
    DrawMargins(canvas, page);

    QPainter& painter = canvas.painter;
    const int bandCount = static_cast<int>(m_bands.size());
    int top = m_area.top + kTitleLines * m_rowHeight;
    // Draws one line of the page's band and moves top down, so the headers and rows must be drawn
    // in their order on paper.
    const auto drawLine = [&](const auto& drawCell) {
        int left = m_area.left;
        for (const int column : m_bands[(page - 1) % bandCount]) {
            drawCell(column, QRect(left, top, ColumnWidth(column), m_rowHeight));
            left += ColumnWidth(column);
        }
        top += m_rowHeight;
    };

    drawLine([&](int column, const QRect& rect) {
        painter.fillRect(rect, kHeaderColor);
        DrawBox(painter, rect, m_grid.Columns()[column].info.ColumnName, ColumnAlignment::MiddleCenter, Qt::black);
    });
    // The light text of a dark screen would vanish on paper.
    const bool screenColor = m_grid.StyleForeColor() == GetSysColor(SysColor::WindowText);
    const QColor color = screenColor ? QColor(Qt::black) : ToQColor(m_grid.StyleForeColor());
    // With two bands and 45 rows a page, page 4 skips 3 / 2 * 45 = 45 rows and shows the second
    // band.
    for (const int row : m_rows.Rows((page - 1) / bandCount * m_rowsPerPage, m_rowsPerPage)) {
        drawLine([&](int column, const QRect& rect) {
            DrawBox(painter, rect, m_grid.CellText({row, column}), m_grid.Columns()[column].alignment, color);
        });
    }
    return true;
}
