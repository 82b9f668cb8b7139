/*
 * Shows the grid through a table view that knows only the rows in sight. Two scroll bars beside
 * the view do the scrolling: the one for rows moves the model's window, the one for columns hides
 * those that have passed the left edge. The user's changes to the column header go to the grid
 * through ChangeColumns, and SyncColumns brings the grid's columns back, with m_syncing set so
 * that the header's signals are not taken for the user's. Repainting, scrolling and resizing also
 * schedule one later pass that widens columns to their values.
 */
#include "platform/grid/widget/grid_table.h"

#include "platform/base/scope_guard.h"
#include "platform/grid/widget/cell_painting.h"
#include "platform/grid/widget/grid_headers.h"
#include "platform/grid/widget/grid_input.h"
#include "platform/ui/qt/convert.h"

#include <QAbstractItemDelegate>
#include <QCoreApplication>
#include <QGridLayout>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

// Gives the view the rows in sight, and screen readers their texts. Its row r is the grid's row FirstRow() + r, so
// that the table view and its row header, which keep something for each of their rows, cost nothing more for a million.
class GridTable::Model : public QAbstractTableModel {
public:
    Model(const JexDataGridView& grid, QObject* parent) : QAbstractTableModel(parent), m_grid(grid) {}

    int rowCount(const QModelIndex& /*parent*/) const override { return m_rows; }
    int columnCount(const QModelIndex& /*parent*/) const override { return m_columns; }
    int FirstRow() const { return m_first; }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only screen readers get their text from here; the delegate reads the grid directly, so
        // other roles stay empty.
        return role == Qt::AccessibleTextRole ? ToQString(m_grid.CellText(GridCellOf(index))) : QVariant();
    }

    GridCell GridCellOf(const QModelIndex& index) const { return {m_first + index.row(), index.column()}; }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role == Qt::DisplayRole && orientation == Qt::Horizontal && m_grid.Columns().IsValid(section))
            return ToQString(m_grid.Columns()[section].info.ColumnName);
        return QAbstractTableModel::headerData(section, orientation, role);
    }

    // Leaves no rows behind; the caller fills the window again through UpdateRowScrolling.
    void Reload()
    {
        beginResetModel();
        m_first = 0;
        m_rows = 0;
        m_columns = m_grid.Columns().Count();
        endResetModel();
    }

    // Shows `count` rows from `first` on.
    void SetWindow(int first, int count)
    {
        // A move of the window alone sends no signal to the view, so the caller has to repaint.
        // Only a new count is announced, as rows at the end: from 20 to 25, rows 20 to 24 are
        // inserted.
        m_first = first;
        if (count > m_rows) {
            beginInsertRows({}, m_rows, count - 1);
            m_rows = count;
            endInsertRows();
        } else if (count < m_rows) {
            beginRemoveRows({}, count, m_rows - 1);
            m_rows = count;
            endRemoveRows();
        }
    }

private:
    const JexDataGridView& m_grid;
    int m_first = 0;
    int m_rows = 0;
    int m_columns = 0;
};

// Paints each cell from the grid's own values and selection, and uses the index only to find the
// grid's row and column.
class GridTable::Delegate : public QAbstractItemDelegate {
public:
    Delegate(const JexDataGridView& grid, const Model& model, QObject* parent)
        : QAbstractItemDelegate(parent), m_grid(grid), m_model(model)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override { return {}; }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const GridCell cell = m_model.GridCellOf(index);
        const auto [back, text] = ColorsOf(cell, option.palette);
        painter->save();
        painter->fillRect(option.rect, back);
        painter->setFont(option.font);
        PaintCellText(*painter, option.rect, m_grid.CellText(cell), m_grid.Columns()[cell.column].alignment, text);
        if (cell == m_grid.GetCurrentCell()) {
            // A pen of width 0 draws one pixel at any scale. As drawRect reaches a pixel beyond
            // the width it is given, the adjustment leaves a margin of one pixel on each side.
            painter->setPen(QPen(text, 0, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

private:
    // The background, then the text.
    std::pair<QColor, QColor> ColorsOf(GridCell cell, const QPalette& palette) const
    {
        // The text is black or white, whichever stands out: yellow has a gray value of 215 and
        // gets black, a dark blue of (0, 0, 128) has 20 and gets white.
        constexpr int kMiddleGray = 128;
        const bool selected = m_grid.Selection().Contains(cell);
        // Marked rows come first, as they have a selected colour of their own that the general
        // highlight would hide.
        if (m_grid.MarkedRows().Contains(cell.row)) {
            const MarkedRowStyle& style = m_grid.GetMarkedRowStyle();
            const QColor back = ToQColor(selected ? style.selectionBackColor : style.backColor);
            return {back, qGray(back.rgb()) < kMiddleGray ? Qt::white : Qt::black};
        }
        // The active colours are named outright, so that the selection does not fade when the
        // focus goes elsewhere.
        if (selected)
            return {palette.color(QPalette::Active, QPalette::Highlight),
                    palette.color(QPalette::Active, QPalette::HighlightedText)};
        return {palette.base().color(), ToQColor(m_grid.StyleForeColor())};
    }

    const JexDataGridView& m_grid;
    const Model& m_model;
};

GridTable::GridTable(JexDataGridView& grid, QWidget& panel)
    : QTableView(&panel), m_grid(grid), m_model(new Model(grid, this)), m_columnHeader(new ColumnHeader(grid, *this)),
      m_topLeft(new TopLeftHeader(grid, m_modifiedIcon, *this)),
      m_rowHeader(new RowHeader(grid, m_modifiedIcon, *this)), m_rowScrollBar(new QScrollBar(Qt::Vertical, &panel)),
      m_columnScrollBar(new QScrollBar(Qt::Horizontal, &panel)), m_editor(new CellEditor(*viewport()))
{
    setHorizontalHeader(m_columnHeader);
    setVerticalHeader(m_rowHeader);
    setItemDelegate(new Delegate(grid, *m_model, this));
    setModel(m_model);
    // Selecting and editing belong to the grid, by way of GridInput and CellEditor; the view's own
    // versions would work on window rows and not on the grid's.
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(ScrollPerItem);
    // The view's own bars would know only the rows in the window, so the panel's two bars take
    // their place.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    auto* layout = new QGridLayout(&panel);
    layout->setContentsMargins({});
    layout->setSpacing(0);
    layout->addWidget(this, 0, 0);
    layout->addWidget(m_rowScrollBar, 0, 1);
    layout->addWidget(m_columnScrollBar, 1, 0);
    panel.setFocusProxy(this);
    panel.setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    connect(m_columnScrollBar, &QScrollBar::valueChanged, this, &GridTable::UpdateColumnScrolling);
    connect(m_rowScrollBar, &QScrollBar::valueChanged, this, &GridTable::UpdateRowWindow);
    ConnectColumnHeader();
    // Comes last because its constructor installs filters on the headers, the corner and the
    // editor. The table is its parent and deletes it.
    new GridInput(grid, *this);
}

void GridTable::ConnectColumnHeader()
{
    // The table view ties these signals to its own selecting and fitting of columns when it is
    // given the header, so they can be cut only after setHorizontalHeader.
    disconnect(m_columnHeader, SIGNAL(sectionPressed(int)), this, nullptr);
    disconnect(m_columnHeader, SIGNAL(sectionEntered(int)), this, nullptr);
    disconnect(m_columnHeader, SIGNAL(sectionHandleDoubleClicked(int)), this, nullptr);
    connect(m_columnHeader, &QHeaderView::sectionMoved, this, [this](int column, int /*from*/, int to) {
        if (!m_syncing)
            m_grid.ChangeColumns([&](GridColumns& columns) { columns.Move(column, to); });
    });
    connect(m_columnHeader, &QHeaderView::sectionResized, this, [this](int column, int /*before*/, int width) {
        // Hiding a section is reported as a width of 0, which must not replace the column's real
        // width.
        if (!m_syncing && width > 0)
            m_grid.ChangeColumns([&](GridColumns& columns) {
                columns[column].width = width;
                // A width set by hand is final: the column no longer grows to its values.
                columns[column].widensToValues = false;
            });
    });
    connect(m_columnHeader, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) {
        // Fits the column to its name and the values now in sight, so it may also become narrower.
        m_grid.ChangeColumns([&](GridColumns& columns) { columns[column].width = DisplayedWidthFor(column); });
    });
}

void GridTable::Reload()
{
    {
        const ScopedValue syncing(m_syncing, true);
        m_model->Reload();
        m_rowHeader->SetFirstRow(0);
        m_columnScrollBar->setValue(0);
        // UpdateRowWindow does not look at m_syncing, so the row bar's signal has to be blocked;
        // the column bar's slot returns by itself.
        const QSignalBlocker quiet(m_rowScrollBar);
        m_rowScrollBar->setValue(0);
    }
    SyncColumns();
    UpdateRowScrolling();
}

void GridTable::SyncRowCount()
{
    UpdateRowScrolling();
    // Needed even when the window is unchanged, a case in which UpdateRowWindow returns without
    // repainting.
    Repaint();
}

int GridTable::TopRow() const
{
    return m_model->FirstRow();
}

void GridTable::UpdateRowScrolling()
{
    const int rows = m_grid.RowCount();
    const int inView = RowsInView();
    {
        // A smaller range can move the bar's value, which would start UpdateRowWindow halfway
        // through; it is called once below instead. With 100 rows and 20 in view, the top row goes
        // up to 80.
        const QSignalBlocker quiet(m_rowScrollBar);
        m_rowScrollBar->setRange(0, std::max(0, rows - inView));
        m_rowScrollBar->setPageStep(inView);
    }
    m_rowScrollBar->setVisible(rows > inView);
    UpdateRowWindow();
}

// One row more than fit, for the part of a row at the bottom.
void GridTable::UpdateRowWindow()
{
    const int first = m_rowScrollBar->value();
    // With 100 rows and 20 that fit, a first row of 10 gives 21 rows and a first row of 80 gives
    // the 20 that remain. Past the end the count is 0, not negative.
    const int count = std::clamp(m_grid.RowCount() - first, 0, RowsInView() + 1);
    // updateGeometries comes through here as well, so an unchanged window has to cost nothing and
    // cause no repaint.
    if (first == m_model->FirstRow() && count == m_model->rowCount({}))
        return;
    m_model->SetWindow(first, count);
    // Must follow the model's first row, or the numbers beside the rows would belong to others.
    m_rowHeader->SetFirstRow(first);
    PlaceEditor();
    Repaint();
}

void GridTable::SyncColumns()
{
    {
        const ScopedValue syncing(m_syncing, true);
        // Going from left to right, each move disturbs only places not yet settled. To turn 0, 1,
        // 2 into 2, 0, 1, column 2 moves to the front and the other two already stand right.
        for (int displayIndex = 0; displayIndex < m_grid.Columns().Count(); ++displayIndex) {
            const int column = m_grid.Columns().FromDispIndex(displayIndex);
            m_columnHeader->moveSection(m_columnHeader->visualIndex(column), displayIndex);
            m_columnHeader->resizeSection(column, m_grid.Columns()[column].width);
        }
    }
    // Has to wait for the end of the block above, since it returns at once while m_syncing is set.
    UpdateColumnScrolling();
    Repaint();
}

void GridTable::SyncStyle()
{
    const QFont font = ToQFont(m_grid.StyleFont());
    for (QWidget* widget : std::initializer_list<QWidget*>{this, m_columnHeader, verticalHeader()})
        widget->setFont(font);
    // The editor is a widget of its own, with a font and text colour that must match the cells it
    // covers.
    ApplyCellStyleToEditingControl();
    ResizeAllRows();
}

void GridTable::ApplyCellStyleToEditingControl()
{
    m_editor->setFont(ToQFont(m_grid.StyleFont()));
    QPalette colors = m_editor->palette();
    colors.setColor(QPalette::Text, ToQColor(m_grid.StyleForeColor()));
    m_editor->setPalette(colors);
}

void GridTable::ResizeAllRows()
{
    verticalHeader()->setDefaultSectionSize(RowHeightFor(font()));
    // Another row height changes how many rows fit, so the bar's range and the window are worked
    // out again.
    updateGeometries();
    Repaint();
}

// Whatever is repainted may show other values: after a sort, a reload or an edit as much as after scrolling.
void GridTable::Repaint()
{
    for (QWidget* part : {viewport(), m_columnHeader->viewport(), verticalHeader()->viewport(), m_topLeft})
        part->update();
    WidenSoon();
}

int GridTable::HeaderWidthFor(int column) const
{
    return m_columnHeader->WidthFor(column);
}

int GridTable::DisplayedWidthFor(int column) const
{
    // The name is the least width. A text 80 wide needs 90, with the padding of 4 on both sides
    // and 2 more.
    int width = HeaderWidthFor(column);
    for (int row = m_grid.FirstDisplayedScrollingRowIndex();
         row <= m_grid.FirstDisplayedScrollingRowIndex() + RowsInView(); ++row) {
        const QString text = ToQString(m_grid.CellText({row, column}));
        width = std::max(width, fontMetrics().horizontalAdvance(text) + 2 * kCellPadding + 2);
    }
    return width;
}

int GridTable::RowsInView() const
{
    // At least 1, even in a view lower than a row, so that a page step still moves and the window
    // is never empty because of its size.
    return std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
}

void GridTable::ScrollToTopRow(int row)
{
    if (row > m_rowScrollBar->maximum())
        UpdateRowScrolling(); // the range lags behind rows that were just added
    // The bar is the only holder of the position; its valueChanged signal moves the window.
    m_rowScrollBar->setValue(row);
}

void GridTable::ScrollToCell(GridCell cell)
{
    const std::vector<int> scrolling = ScrollingColumns();
    // Frozen columns are not in the list and are in view anyway, so for them only the rows scroll.
    if (const auto found = std::ranges::find(scrolling, cell.column); found != scrolling.end()) {
        const int position = static_cast<int>(found - scrolling.begin());
        m_columnScrollBar->setValue(
            std::clamp(m_columnScrollBar->value(), FirstPositionThatShows(scrolling, position), position));
    }
    // Moves no further than needed. With top row 10 and 20 rows in view, row 35 makes the top row
    // 16, row 5 makes it 5, and row 15 leaves it at 10.
    ScrollToTopRow(std::clamp(TopRow(), cell.row - RowsInView() + 1, cell.row));
}

// The column bar's value is a position in this list and not a column number.
std::vector<int> GridTable::ScrollingColumns() const
{
    std::vector<int> columns = m_grid.Columns().Visible();
    std::erase_if(columns, [this](int column) { return m_grid.Columns().IsFrozen(column); });
    return columns;
}

// The lowest position of the scroll bar at which scrolling[position] is wholly in view.
int GridTable::FirstPositionThatShows(const std::vector<int>& scrolling, int position) const
{
    const GridColumns& columns = m_grid.Columns();
    // In a view 300 wide with 50 frozen and columns of 100, position 3 leaves room for 150.
    // Position 2 fits into that and leaves 50, position 1 does not, so the answer is 2.
    int room = viewport()->width() - columns[scrolling[position]].width;
    for (const int column : columns.Visible())
        room -= columns.IsFrozen(column) ? columns[column].width : 0;
    while (position > 0 && columns[scrolling[position - 1]].width <= room)
        room -= columns[scrolling[--position]].width;
    return position;
}

void GridTable::UpdateColumnScrolling()
{
    // Setting the range can change the bar's value and lead back here, and hiding sections raises
    // sectionResized; the flag stops both.
    if (m_syncing)
        return;
    const ScopedValue syncing(m_syncing, true);
    const std::vector<int> scrolling = ScrollingColumns();
    const int count = static_cast<int>(scrolling.size());
    // The bar ends where the last column is wholly in view, so that one cannot scroll on into
    // empty space.
    const int lastPosition = count > 0 ? FirstPositionThatShows(scrolling, count - 1) : 0;
    m_columnScrollBar->setRange(0, lastPosition);
    m_columnScrollBar->setPageStep(std::max(1, count - lastPosition));
    m_columnScrollBar->setVisible(lastPosition > 0);

    // Read only after setRange, which has brought the value within the list; an older, larger
    // value could point past its end.
    const auto firstInView = scrolling.begin() + m_columnScrollBar->value();
    for (int column = 0; column < m_grid.Columns().Count(); ++column) {
        // Columns scroll by being hidden and not by shifting, which is what keeps the frozen ones
        // in place. With {2, 3, 4} scrolling and the bar at 1, column 2 is hidden.
        const bool scrolledOut = std::find(scrolling.begin(), firstInView, column) != firstInView;
        m_columnHeader->setSectionHidden(column, scrolledOut || !m_grid.Columns()[column].visible);
    }
    PlaceEditor();
}

GridHit GridTable::HitTest(QPoint point) const
{
    // Seen from the viewport, the row header lies at negative x and the column header at negative
    // y; both together are the corner.
    const QPoint inner = point - viewport()->pos();
    const GridCell cell{inner.y() < 0 ? kNoIndex : RowAt(inner.y()), inner.x() < 0 ? kNoIndex : columnAt(inner.x())};
    if (inner.x() < 0 && inner.y() < 0)
        return {GridHitType::TopLeftHeader};
    if (inner.y() < 0 && cell.column != kNoIndex)
        return {GridHitType::ColumnHeader, cell};
    if (inner.x() < 0 && cell.row != kNoIndex)
        return {GridHitType::RowHeader, cell};
    if (cell.row != kNoIndex && cell.column != kNoIndex)
        return {GridHitType::Cell, cell};
    return {};
}

int GridTable::RowAt(int y) const
{
    const int row = rowAt(y);
    // The view counts within its window: its row 3 under a top row of 500 is the grid's row 503.
    return row == kNoIndex ? kNoIndex : TopRow() + row;
}

// Above or below the rows in sight, a cell has no rectangle.
QRect GridTable::CellRect(GridCell cell) const
{
    // In the table's coordinates, the same ones that HitTest takes.
    return visualRect(m_model->index(cell.row - TopRow(), cell.column)).translated(viewport()->pos());
}

void GridTable::OpenEditor(const CString& value)
{
    // Opening comes first, as PlaceEditor does nothing for a closed editor.
    m_editor->Open(m_grid.Columns()[m_grid.GetCurrentCell().column], value);
    PlaceEditor();
}

void GridTable::PlaceEditor()
{
    // The editor is a child of the viewport, so the shift made by CellRect is undone. When the
    // current cell is out of sight the rectangle is empty: the editor vanishes but stays open with
    // its text.
    if (m_editor->IsOpen())
        m_editor->setGeometry(CellRect(m_grid.GetCurrentCell()).translated(-viewport()->pos()));
}

QVariant GridTable::inputMethodQuery(Qt::InputMethodQuery query) const
{
    // Enables composed input on the table itself, whose committed text GridInput uses to start an
    // edit; a read-only grid declines it.
    return query == Qt::ImEnabled ? QVariant(!m_grid.IsGridReadOnly()) : QVariant();
}

void GridTable::paintEvent(QPaintEvent* event)
{
    const ScopedValue painting(m_painting, true);
    QTableView::paintEvent(event);
    PaintFrozenEdge();
}

void GridTable::PaintFrozenEdge()
{
    int edge = 0;
    for (const int column : m_grid.Columns().Visible())
        edge += m_grid.Columns().IsFrozen(column) ? columnWidth(column) : 0;
    if (edge > 0) {
        // The line ends with the last row in the window, not at the bottom of a view that the rows
        // do not fill.
        const int height = verticalHeader()->length() - verticalHeader()->offset();
        QPainter(viewport()).fillRect(edge - 1, 0, 1, std::min(height, viewport()->height()), palette().text());
    }
}

void GridTable::wheelEvent(QWheelEvent* event)
{
    const QPoint turn = event->angleDelta();
    // The larger of the two movements decides, and a tie goes to the rows.
    QCoreApplication::sendEvent(std::abs(turn.x()) > std::abs(turn.y()) ? m_columnScrollBar : m_rowScrollBar, event);
}

void GridTable::scrollContentsBy(int /*dx*/, int dy)
{
    // Sideways movement is dropped because the columns scroll by being hidden.
    QTableView::scrollContentsBy(0, dy);
    PlaceEditor();
    WidenSoon();
}

void GridTable::updateGeometries()
{
    QTableView::updateGeometries();
    // Has to follow the base class, which gives its own bar a range again each time.
    verticalScrollBar()->setRange(0, 0); // the rows scroll by the window, never inside it
    UpdateRowScrolling();
    // With a frame of 1 and the viewport at (60, 24), the corner spans (1, 1) to (59, 23), both
    // included.
    m_topLeft->setGeometry(QRect(QPoint(frameWidth(), frameWidth()), viewport()->pos() - QPoint(1, 1)));
    UpdateColumnScrolling();
    WidenSoon();
}

// Once the rows in view have settled, so that a jump or a reload is measured once.
void GridTable::WidenSoon()
{
    // Further calls before the timer fires add nothing. It fires from the event loop, and not at
    // all once the table is gone.
    if (!std::exchange(m_widenPending, true))
        QTimer::singleShot(0, this, [this] { WidenToValuesInView(); });
}

void GridTable::WidenToValuesInView()
{
    // Cleared first, so that the repaint that may follow ChangeColumns can ask for another pass.
    // That one ends the matter when no value in view needs more.
    m_widenPending = false;
    std::vector<std::pair<int, int>> wider;
    for (const int column : m_grid.Columns().Visible()) {
        const GridColumn& each = m_grid.Columns()[column];
        // A value that needs 240 under a limit of 200 takes a column from 120 to 200; the next
        // pass finds 200 again and changes nothing. Columns that do not widen ask for 0, and none
        // is ever made narrower here.
        const int needed = each.widensToValues ? std::min(DisplayedWidthFor(column), each.widestToValues) : 0;
        if (needed > each.width)
            wider.emplace_back(column, needed);
    }
    if (!wider.empty()) {
        // The widths are gathered first and applied in one change, so that the columns do not
        // alter while the loop above reads them.
        m_grid.ChangeColumns([&](GridColumns& columns) {
            for (const auto& [column, width] : wider)
                columns[column].width = width;
        });
    }
}
