/*
 * Turns a part of the grid, such as a cell or a header, into a point on the table widget and sends
 * Qt mouse events there. Each mouse method gets its point from PointOf, which may scroll the
 * table, and then plays the events through a Gesture, whose end lets the application run until it
 * is idle. The methods that answer texts ask the grid itself, so they do not depend on scrolling.
 * The functions at the end fill in the print and font dialogs through their child widgets.
 */
#include "support/grid_driver.h"

#include "platform/grid/widget/grid_table.h"
#include "platform/ui/application.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFontDialog>
#include <QHeaderView>
#include <QMouseEvent>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

GridTable& TableOf(const UiWindow& window)
{
    return *static_cast<GridTable*>(window.Widget()->findChild<QTableView*>());
}

QPoint PointOf(GridTable& table, const JexDataGridView& grid, const GridHit& part)
{
    constexpr int kInsideHeader = 5;
    // Pending events may still change the layout, so they are handled before anything is measured.
    QApplication::processEvents();
    // A column header has no row, so the first displayed row stands in. The scrolling below can
    // then bring the column into view without leaving the current rows.
    const GridCell cell{part.cell.row != kNoIndex ? part.cell.row : grid.FirstDisplayedScrollingRowIndex(),
                        part.cell.column};
    table.ScrollToCell(cell);
    // A row header has no column, so the leftmost column in view lends its rectangle, of which
    // only the height matters. ColumnHeader(2) gives x in the middle of column 2 and y = 5;
    // RowHeader(3) gives x = 5 and y in the middle of row 3.
    const QPoint middle = table.CellRect({cell.row, std::max(cell.column, table.columnAt(0))}).center();
    const QPoint point(part.cell.column != kNoIndex ? table.CellRect(cell).center().x() : kInsideHeader,
                       part.cell.row != kNoIndex ? middle.y() : kInsideHeader);
    // Catches a point that lands on another part than the one asked for.
    EXPECT_EQ(table.HitTest(point).type, part.type);
    return point;
}

// The widget under the point where the button went down gets all of a gesture's events.
class Gesture {
public:
    // The start must lie over a child widget of the table, because the result of childAt is
    // dereferenced.
    Gesture(GridTable& table, QPoint start, Qt::MouseButton button, Qt::KeyboardModifiers modifiers = {})
        : m_table(table), m_widget(*table.childAt(start)), m_button(button), m_modifiers(modifiers)
    {
        if (QApplication::activeWindow() != table.window()) {
            table.activateWindow();
            QApplication::processEvents();
        }
    }
    // Posted work is run once the gesture is over, not between its events. For a temporary Gesture
    // that is the end of the statement, so the effects are there when the calling method returns.
    ~Gesture() { AfxGetApp()->RunUntilIdle(); }

    void Send(QEvent::Type type, QPoint point)
    {
        // As in Qt's own events, a move names no button as its cause but lists the held one, while
        // a release names its button and no longer lists it as held.
        QMouseEvent event(type, m_widget.mapFrom(&m_table, point), m_table.mapToGlobal(point),
                          type == QEvent::MouseMove ? Qt::NoButton : m_button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : m_button, m_modifiers);
        QApplication::sendEvent(&m_widget, &event);
    }

    void Click(QPoint point, QEvent::Type press = QEvent::MouseButtonPress)
    {
        Send(press, point);
        Send(QEvent::MouseButtonRelease, point);
    }

private:
    GridTable& m_table;
    QWidget& m_widget;
    Qt::MouseButton m_button;
    Qt::KeyboardModifiers m_modifiers;
};

} // namespace

void UiGrid::ClickAt(const GridHit& part, Held held)
{
    const QPoint point = PointOf(TableOf(*this), m_grid, part);
    Qt::KeyboardModifiers modifiers;
    modifiers.setFlag(Qt::ShiftModifier, held == Held::Shift).setFlag(Qt::ControlModifier, held == Held::Ctrl);
    Gesture(TableOf(*this), point, Qt::LeftButton, modifiers).Click(point);
}

void UiGrid::DoubleClickAt(const GridHit& part)
{
    const QPoint point = PointOf(TableOf(*this), m_grid, part);
    Gesture gesture(TableOf(*this), point, Qt::LeftButton);
    gesture.Click(point);
    // The second press of a double click arrives as its own event type, so the order is press,
    // release, double click, release.
    gesture.Click(point, QEvent::MouseButtonDblClick);
}

void UiGrid::RightClickAt(const GridHit& part)
{
    const QPoint point = PointOf(TableOf(*this), m_grid, part);
    Gesture(TableOf(*this), point, Qt::RightButton).Click(point);
}

void UiGrid::DragBetween(const GridHit& from, const GridHit& to)
{
    const QPoint start = PointOf(TableOf(*this), m_grid, from);
    // Finding the end may scroll the table, which would make the start point stale; that is why
    // both parts have to be in view beforehand.
    const QPoint end = PointOf(TableOf(*this), m_grid, to);
    Gesture gesture(TableOf(*this), start, Qt::LeftButton);
    gesture.Send(QEvent::MouseButtonPress, start);
    gesture.Send(QEvent::MouseMove, (start + end) / 2);
    gesture.Send(QEvent::MouseMove, end);
    gesture.Send(QEvent::MouseButtonRelease, end);
}

void UiGrid::TypeInto(int row, int column, CStringView text)
{
    // The click makes the cell current and gives the grid the keys that follow.
    ClickAt(Cell(row, column));
    Type(text);
}

std::string UiGrid::Texts() const
{
    std::vector<CString> lines;
    for (int row = 0; row < m_grid.RealRowCount(); ++row) {
        std::vector<CString> cells;
        for (const int column : m_grid.Columns().Visible())
            cells.push_back(m_grid.CellText({row, column}));
        lines.push_back(Join(cells, u"|"));
    }
    return ToUtf8(Join(lines, u"\n"));
}

std::string UiGrid::ColumnTexts(int column) const
{
    std::vector<CString> cells(m_grid.RealRowCount());
    for (int row = 0; row < m_grid.RealRowCount(); ++row)
        cells[row] = m_grid.CellText({row, column});
    return ToUtf8(Join(cells, u","));
}

std::vector<int> UiGrid::ColumnsInView() const
{
    const GridTable& table = TableOf(*this);
    std::vector<int> columns;
    // Each step adds the width of the column just found; the body has run by then, so back() has
    // an element. Widths of 50 and 80 in a viewport of 100 give x = 0, 50 and 130, hence two
    // columns, the second only partly visible. Past the last column columnAt is negative, which
    // ends the loop early.
    for (int x = 0; x < table.viewport()->width() && table.columnAt(x) >= 0; x += table.columnWidth(columns.back()))
        columns.push_back(table.columnAt(x));
    return columns;
}

void UiGrid::Paint()
{
    // The picture is thrown away; grab is used because it renders the widget before it returns.
    Widget()->grab();
}

void PrintToPdf(UiWindow& printDialog, const std::filesystem::path& file, bool selectionOnly)
{
    QWidget& dialog = *printDialog.Widget();
    auto* printers = dialog.findChild<QComboBox*>("printers");
    printers->setCurrentIndex(printers->count() - 1); // the file comes last
    dialog.findChild<QLineEdit*>("filename")->setText(QString::fromStdString(file.string()));
    if (selectionOnly)
        dialog.findChild<QRadioButton*>("printSelection")->setChecked(true);
    // Accepting ends the dialog, so the printer, file name and range have to be set before.
    static_cast<QDialog&>(dialog).accept();
}

int CountPdfPages(const std::filesystem::path& file)
{
    QFile pdf(file);
    // The line break in the pattern keeps the page tree's "/Type /Pages" from being counted. A
    // file that cannot be opened counts as 0 pages.
    return pdf.open(QIODevice::ReadOnly) ? static_cast<int>(pdf.readAll().count("/Type /Page\n")) : 0;
}

void ChooseFontSize(UiWindow& fontDialog, int points)
{
    auto* fonts = fontDialog.Widget()->findChild<QFontDialog*>();
    // Starting from the current font leaves its family and style as they are.
    QFont font = fonts->currentFont();
    font.setPointSize(points);
    fonts->setCurrentFont(font);
    fontDialog.Click(IDOK);
}
