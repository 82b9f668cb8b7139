/*
 * Shows rows and columns in a QTableView, fed by a ListModel that either stores the texts or asks
 * onGetDispInfo for them. ConnectWidget creates that model; the other methods look up the view or
 * the model on each call, and do nothing or answer an empty value without it. Rows come and go
 * through the model's begin and end calls, from which Qt adjusts selection and scrolling. Once
 * growing columns are set, SpreadWidth derives their widths from m_baseWidths. Typed characters
 * collect in the model until a pause or another key ends them.
 */
#include "platform/ui/controls/list_ctrl.h"

#include "platform/base/scope_guard.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/qt/widgets.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace {

constexpr int kRowPadding = 6;
constexpr int kNarrowestColumn = 24;
constexpr int kTypingPauseMs = 1000;

// The columns and rows of one list. It goes with the view, which may outlast the window.
class ListModel : public QAbstractTableModel {
public:
    // QTableView::setModel does not take ownership, so the view is made the parent here and
    // deletes the model.
    explicit ListModel(const CListCtrl& list)
        : QAbstractTableModel(WidgetOf(list)), m_list(list), m_context(ConnectionContext(list))
    {
    }

    int rowCount(const QModelIndex& = {}) const override { return m_rowCount; }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(m_titles.size()); }

    QVariant data(const QModelIndex& cell, int role) const override
    {
        // The other roles get an empty QVariant, which leaves font, colours and alignment to Qt's
        // defaults.
        return role == Qt::DisplayRole ? ToQString(Text(cell.row(), cell.column())) : QVariant();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        return role == Qt::DisplayRole && orientation == Qt::Horizontal ? m_titles.value(section) : QVariant();
    }

    CString Text(int row, int column) const
    {
        // m_context comes first, because m_list may be gone while the view still paints. hasIndex
        // then makes sure that onGetDispInfo is asked only for cells that exist.
        if (!m_context || !hasIndex(row, column))
            return {};
        if (m_list.onGetDispInfo)
            return m_list.onGetDispInfo(row, column);
        // A stored row may have fewer cells than there are columns; value() answers an empty text
        // for the rest.
        return m_rows.value(row).value(column);
    }

    void SetText(int row, int column, CStringView text)
    {
        // The second test stops a lazy list, whose m_rowCount is larger than its empty m_rows.
        if (!hasIndex(row, column) || row >= m_rows.size())
            return;
        // A row starts without cells, and columns may have been added since, so it is brought to
        // the present column count first. Setting column 2 of a new row under 4 columns makes it 4
        // cells long.
        m_rows[row].resize(columnCount());
        m_rows[row][column] = text;
        emit dataChanged(index(row, column), index(row, column));
    }

    void AddColumn(CStringView title)
    {
        beginInsertColumns({}, columnCount(), columnCount());
        m_titles.append(ToQString(title));
        endInsertColumns();
    }

    void InsertRows(int first, int count)
    {
        // Qt wants the last row, not the count: 3 rows at 5 are announced as 5 to 7. The count
        // must be at least 1, which InsertItem and SetItemCount see to.
        beginInsertRows({}, first, first + count - 1);
        m_rowCount += count;
        // Whether onGetDispInfo is set decides if the storage follows the count. Set it before the
        // first row goes in and leave it set, or m_rows and m_rowCount part ways.
        if (!m_list.onGetDispInfo)
            m_rows.insert(first, count, {});
        endInsertRows();
    }

    void RemoveRows(int first, int count)
    {
        beginRemoveRows({}, first, first + count - 1);
        m_rowCount -= count;
        if (!m_list.onGetDispInfo)
            m_rows.remove(first, count);
        endRemoveRows();
    }

    // Answers what has been typed since the last pause.
    CString AddTyped(char16_t character)
    {
        // With 300 ms between them, "a" and "b" give "a" and then "ab"; with 1200 ms they give "a"
        // and then "b".
        if (!m_sinceTyping.isValid() || m_sinceTyping.hasExpired(kTypingPauseMs))
            m_typed.clear();
        return m_typed += character;
    }
    void StartTypingPause() { m_sinceTyping.start(); }
    // An invalid timer makes the next AddTyped start with an empty text.
    void ForgetTyped() { m_sinceTyping.invalidate(); }

private:
    const CListCtrl& m_list;
    QPointer<QObject> m_context; // null once m_list must not be used
    QStringList m_titles;
    int m_rowCount = 0;
    QList<QList<CString>> m_rows; // empty in a lazy list
    CString m_typed;
    QElapsedTimer m_sinceTyping;
};

QTableView* ViewOf(const CListCtrl& list)
{
    return WidgetAs<QTableView>(list);
}

ListModel* ModelOf(const CListCtrl& list)
{
    // The cast gives null until ConnectWidget has set the model, which callers treat like a
    // missing view.
    return ViewOf(list) ? dynamic_cast<ListModel*>(ViewOf(list)->model()) : nullptr;
}

void LookLikeAList(QTableView& view)
{
    view.setShowGrid(false);
    view.setWordWrap(false);
    // Tab moves on to the next control instead of walking through the cells.
    view.setTabKeyNavigation(false);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);

    QHeaderView& rows = *view.verticalHeader();
    rows.hide();
    rows.setMinimumSectionSize(1);
    // A font 16 pixels high gives rows of 22. The minimum was lowered to 1 so that it does not
    // stand in the way of small fonts.
    rows.setDefaultSectionSize(view.fontMetrics().height() + kRowPadding);

    QHeaderView& columns = *view.horizontalHeader();
    columns.setMinimumSectionSize(kNarrowestColumn);
    columns.setStretchLastSection(true);
    columns.setSectionsClickable(false);
    columns.setHighlightSections(false);
}

// For control 1005 and column 2 the name is List1005Width2. Loading and saving share it, and
// another format would no longer find the widths already stored.
CString ColumnWidthName(const CListCtrl& list, int column)
{
    return u"List" + ToText(list.GetDlgCtrlID()) + u"Width" + ToText(column);
}

} // namespace

void CListCtrl::ConnectWidget()
{
    QTableView* view = ViewOf(*this);
    if (!view)
        return;
    view->setModel(new ListModel(*this));
    LookLikeAList(*view);
    if (m_bOwnerDraw)
        OwnerDrawDelegate::Install(*this, *view, 0, std::bind_front(&CListCtrl::DrawItem, this));

    QObject* context = ConnectionContext(*this);
    const auto moved = [this] { OnScroll(); };
    QObject::connect(view, &QTableView::doubleClicked, context, [this] { Raise(onDblClk); });
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, context, moved);
    // A column that the user drags keeps that width as its own, and so do the others as they are.
    QObject::connect(view->horizontalHeader(), &QHeaderView::sectionResized, context, [this] {
        // SpreadWidth resizes columns too and raises the same signal. Without the flag its results
        // would become the new base widths, and the columns would grow further with each
        // spreading. Widths restored by GetColumnSizes do pass here, like a drag.
        if (!m_growing.empty() && !m_bSpreading) {
            for (int column = 0; column < std::ssize(m_baseWidths); ++column)
                m_baseWidths[column] = ViewOf(*this)->columnWidth(column);
        }
    });
    QObject::connect(view->horizontalScrollBar(), &QScrollBar::valueChanged, context, moved);
    QObject::connect(view->verticalScrollBar(), &QScrollBar::valueChanged, context, moved);
    // A stretched last column takes its new width only after the header's own resize, and tells nobody.
    WatchEvents(*this, *view->horizontalHeader(), [this, context, moved](QEvent& event) {
        if (event.type() == QEvent::Resize) {
            // The header already has its new width when the resize event arrives, so the spreading
            // need not wait, unlike OnScroll.
            SpreadWidth();
            QMetaObject::invokeMethod(context, moved, Qt::QueuedConnection);
        }
        return false;
    });
}

void CListCtrl::SetGrowingColumns(std::vector<int> columns)
{
    QTableView* view = ViewOf(*this);
    if (!view)
        return;
    // SpreadWidth uses these numbers as indexes into m_baseWidths without a check of its own, so
    // bad ones are dropped here.
    std::erase_if(columns, [this](int column) { return column < 0 || column >= GetColumnCount(); });
    m_growing = std::move(columns);
    // A stretched last column would claim the same free width as the growing ones, so only one of
    // the two is on.
    view->horizontalHeader()->setStretchLastSection(m_growing.empty());
    // The widths of this moment become the base. They are read after the switch above, which can
    // change the last column.
    m_baseWidths.clear();
    for (int column = 0; column < GetColumnCount(); ++column)
        m_baseWidths.push_back(view->columnWidth(column));
    SpreadWidth();
}

void CListCtrl::SpreadWidth()
{
    QTableView* view = ViewOf(*this);
    // After a further AddColumn the base widths no longer match the columns, and nothing is spread
    // until SetGrowingColumns is called again.
    if (!view || m_growing.empty() || std::ssize(m_baseWidths) != GetColumnCount())
        return;
    const ScopedValue spreading(m_bSpreading, true);
    const int given = std::accumulate(m_baseWidths.begin(), m_baseWidths.end(), 0);
    const int growing = std::accumulate(m_growing.begin(), m_growing.end(), 0,
                                        [this](int sum, int column) { return sum + m_baseWidths[column]; });
    // Example: base widths 100, 50 and 50 in a header of 300, with columns 0 and 1 growing, leave
    // 100 to spread. Column 0 gets 100 * 100 / 150 = 66 more, and column 1 gets the remaining 34,
    // which makes 166, 84 and 50. A header narrower than the base widths leaves 0, so the columns
    // keep their base widths.
    const int left = std::max(0, view->horizontalHeader()->width() - given);
    int spread = 0;
    for (const int column : m_growing) {
        // The last growing column takes the remainder, so rounding down loses no pixel. The max
        // avoids a division by zero when the growing columns all have width 0.
        const int share =
            column == m_growing.back() ? left - spread : left * m_baseWidths[column] / std::max(growing, 1);
        view->setColumnWidth(column, m_baseWidths[column] + share);
        spread += share;
    }
}

void CListCtrl::AddColumn(CStringView title, int width)
{
    if (ListModel* model = ModelOf(*this)) {
        QHeaderView& header = *ViewOf(*this)->horizontalHeader();
        // Stretching is off while the new section gets its own width, and then on again so that
        // this column fills what is left. A width of 10 becomes 24.
        header.setStretchLastSection(false);
        model->AddColumn(title);
        header.resizeSection(model->columnCount() - 1, std::max(width, kNarrowestColumn));
        header.setStretchLastSection(true);
    }
}

int CListCtrl::GetColumnCount() const
{
    return ModelOf(*this) ? ModelOf(*this)->columnCount() : 0;
}

// The last column has no width of its own.
void CListCtrl::GetColumnSizes(const CYkUiDialog& dialog)
{
    for (int column = 0; column < GetColumnCount() - 1; ++column) {
        // A column with nothing stored keeps its present width.
        if (const auto width = dialog.GetDialogData(ColumnWidthName(*this, column)))
            ViewOf(*this)->setColumnWidth(column, std::max(*width, kNarrowestColumn));
    }
}

void CListCtrl::SaveColumnSizes(CYkUiDialog& dialog) const
{
    for (int column = 0; column < GetColumnCount() - 1; ++column)
        dialog.SetDialogData(ColumnWidthName(*this, column), ViewOf(*this)->columnWidth(column));
}

void CListCtrl::ShowGridLines(bool show)
{
    if (QTableView* view = ViewOf(*this))
        view->setShowGrid(show);
}

int CListCtrl::GetItemCount() const
{
    return ModelOf(*this) ? ModelOf(*this)->rowCount() : 0;
}

int CListCtrl::InsertItem(int row, CStringView text)
{
    ListModel* model = ModelOf(*this);
    if (!model)
        return kNone;
    // A row outside the list goes to the nearer end: with 5 rows, -1 inserts at 0 and 9 at 5.
    row = std::clamp(row, 0, model->rowCount());
    model->InsertRows(row, 1);
    model->SetText(row, 0, text);
    return row;
}

void CListCtrl::DeleteItem(int row)
{
    if (row >= 0 && row < GetItemCount())
        ModelOf(*this)->RemoveRows(row, 1);
}

void CListCtrl::DeleteAllItems()
{
    SetItemCount(0);
}

CString CListCtrl::GetItemText(int row, int column) const
{
    return ModelOf(*this) ? ModelOf(*this)->Text(row, column) : CString();
}

void CListCtrl::SetItemText(int row, int column, CStringView text)
{
    if (ListModel* model = ModelOf(*this))
        model->SetText(row, column, text);
}

void CListCtrl::SetItemCount(int rows)
{
    ListModel* model = ModelOf(*this);
    // Only the difference is added or removed at the end; a reset of the model would lose the
    // selection. Going from 100 rows to 80 removes 80 to 99, and a negative count changes nothing.
    if (model && rows > model->rowCount())
        model->InsertRows(model->rowCount(), rows - model->rowCount());
    else if (model && rows >= 0 && rows < model->rowCount())
        model->RemoveRows(rows, model->rowCount() - rows);
}

void CListCtrl::SetSelectionMode(SelectionMode mode)
{
    if (QTableView* view = ViewOf(*this)) {
        view->setSelectionMode(mode == SelectionMode::None     ? QAbstractItemView::NoSelection
                               : mode == SelectionMode::Single ? QAbstractItemView::SingleSelection
                                                               : QAbstractItemView::ExtendedSelection);
    }
}

void CListCtrl::SelectItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return;
    ViewOf(*this)->selectionModel()->setCurrentIndex(ModelOf(*this)->index(row, 0),
                                                     QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    EnsureVisible(row);
}

std::vector<int> CListCtrl::GetSelectedItems() const
{
    std::vector<int> rows;
    if (!ModelOf(*this))
        return rows;
    // The selection is a set of cell blocks, and two blocks may cover different columns of the
    // same row. The rows are therefore sorted, and then unique, which drops only neighbouring
    // duplicates, can do its work.
    for (const QItemSelectionRange& range : ViewOf(*this)->selectionModel()->selection()) {
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.push_back(row);
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int CListCtrl::GetFocusedItem() const
{
    return ViewOf(*this) ? ViewOf(*this)->currentIndex().row() : kNone;
}

void CListCtrl::EnsureVisible(int row, int column)
{
    // Before it is shown, the list does not have its size yet.
    if (!IsWindowVisible() || !ModelOf(*this))
        return;
    // Brings the scroll range up to date with rows that were just added.
    ViewOf(*this)->doItemsLayout();
    ViewOf(*this)->scrollTo(ModelOf(*this)->index(row, column));
}

CListCtrl::Cell CListCtrl::SubItemHitTest(CPoint point) const
{
    // An invalid index has row and column -1, so a point on no cell gives kNone in both.
    const QModelIndex cell = ViewOf(*this) ? ViewOf(*this)->indexAt(ToQPoint(point)) : QModelIndex();
    return {cell.row(), cell.column()};
}

CRect CListCtrl::GetSubItemRect(int row, int column) const
{
    return ModelOf(*this) ? FromQRect(ViewOf(*this)->visualRect(ModelOf(*this)->index(row, column))) : CRect();
}

bool CListCtrl::OnKeyDown(const KeyEvent& key)
{
    // A key such as an arrow ends the word being typed, and the next character starts a new
    // search.
    if (ListModel* model = ModelOf(*this); model && key.key != Key::Character && key.key != Key::Other)
        model->ForgetTyped();
    // In a table Qt's Home and End move along the current row, so they are taken over here to
    // reach the first and last row. In an empty list SelectItem ignores both.
    if (key.key != Key::Home && key.key != Key::End)
        return false;
    SelectItem(key.key == Key::Home ? 0 : GetItemCount() - 1);
    return true;
}

bool CListCtrl::OnChar(char16_t character)
{
    ListModel* model = ModelOf(*this);
    if (!model || !onFindItem)
        return false;
    const int row = onFindItem(model->AddTyped(character));
    // SelectItem ignores kNone, so the selection stays when nothing matches, while the character
    // stays in the typed text.
    SelectItem(row);
    // Started after the search, so that a slow onFindItem does not use up the user's pause.
    model->StartTypingPause();
    return true;
}
