/*
 * Drives a QListWidget as a list box and, on top of that, as a list with check boxes.
 * ConnectWidget forwards Qt's signals to onSelChange and onDblClk, puts a DragStarter in front of
 * the viewport's events and installs the owner-draw delegate if a height was set before. Selection
 * and check state live in the widget and its items and are read afresh on each call. The setters
 * block the widget's signals, so that changes by program stay silent.
 */
#include "platform/ui/controls/list_box.h"

#include "platform/ui/qt/widgets.h"

#include <QListWidget>
#include <QMouseEvent>

#include <algorithm>

namespace {

// QListWidget::item answers null for a row outside the list, so callers treat a bad index and a
// missing widget alike.
QListWidgetItem* EntryAt(const CListBox& list, int index)
{
    const auto* box = WidgetAs<QListWidget>(list);
    return box ? box->item(index) : nullptr;
}

// Raises onBeginDrag when the pressed mouse leaves the entry on which it went down.
class DragStarter {
public:
    explicit DragStarter(CListBox& list) : m_list(list) {}

    // Answers true to swallow the event, which happens only for moves with the left button down
    // while onBeginDrag is set. Presses still reach the widget and select as usual.
    bool Filter(QEvent& event)
    {
        if (!m_list.onBeginDrag || (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseMove))
            return false;
        const MouseEvent mouse = FromQMouseEvent(static_cast<QMouseEvent&>(event));
        const int entry = m_list.GetClientRect().PtInRect(mouse.point) ? m_list.ItemFromPoint(mouse.point) : kNone;
        if (event.type() == QEvent::MouseButtonPress || !mouse.leftButtonDown) {
            // Without the left button the remembered entry is dropped, so a later move cannot
            // start a drag from it.
            m_pressed = mouse.leftButtonDown ? entry : kNone;
            return false;
        }
        // m_pressed is emptied before the handler runs, so one press raises the event at most
        // once. Pressed on entry 2 and moved to 3, the handler gets 2.
        if (m_pressed != kNone && entry != m_pressed)
            Raise(m_list.onBeginDrag, std::exchange(m_pressed, kNone));
        return true;
    }

private:
    static constexpr int kNone = CListBox::kNone;

    CListBox& m_list;
    int m_pressed = kNone;
};

} // namespace

void CListBox::ConnectWidget()
{
    auto* box = WidgetAs<QListWidget>(*this);
    if (!box)
        return;
    QObject* context = ConnectionContext(*this);
    QObject::connect(box, &QListWidget::itemSelectionChanged, context, [this] { Raise(onSelChange); });
    QObject::connect(box, &QListWidget::itemDoubleClicked, context, [this] { Raise(onDblClk); });
    // The lambda owns the DragStarter, whose pressed entry must last from one event to the next;
    // copies of the lambda share it.
    WatchEvents(*this, *box->viewport(),
                [starter = std::make_shared<DragStarter>(*this)](QEvent& event) { return starter->Filter(event); });
    if (m_ownerDrawHeight)
        OwnerDrawDelegate::Install(*this, *box, *m_ownerDrawHeight, std::bind_front(&CListBox::DrawItem, this));
}

int CListBox::GetCurSel() const
{
    // The caret may rest on an entry that is not selected. With 1 and 4 selected, a caret on 4
    // gives 4, and a caret on 2 gives 1.
    if (GetSel(GetCaretIndex()))
        return GetCaretIndex();
    const std::vector<int> selected = GetSelItems();
    return selected.empty() ? kNone : selected.front();
}

void CListBox::SetCurSel(int index)
{
    auto* box = WidgetAs<QListWidget>(*this);
    if (!box)
        return;
    const QSignalBlocker quiet(box);
    if (QListWidgetItem* entry = box->item(index)) {
        box->setCurrentItem(entry, QItemSelectionModel::ClearAndSelect);
        box->scrollToItem(entry);
    } else {
        // This drops the current entry along with the selection, so GetCaretIndex answers kNone
        // too.
        box->selectionModel()->clear();
    }
}

bool CListBox::GetSel(int index) const
{
    const QListWidgetItem* entry = EntryAt(*this, index);
    return entry && entry->isSelected();
}

void CListBox::SetSel(int index, bool select)
{
    const QSignalBlocker quiet(WidgetOf(*this));
    if (QListWidgetItem* entry = EntryAt(*this, index))
        entry->setSelected(select);
}

std::vector<int> CListBox::GetSelItems() const
{
    std::vector<int> selected;
    if (const auto* box = WidgetAs<QListWidget>(*this)) {
        for (const QModelIndex& entry : box->selectionModel()->selectedIndexes())
            selected.push_back(entry.row());
    }
    // Qt lists the indexes by selection range, not by row, and GetCurSel relies on the lowest
    // being in front.
    std::sort(selected.begin(), selected.end());
    return selected;
}

int CListBox::GetCaretIndex() const
{
    const auto* box = WidgetAs<QListWidget>(*this);
    return box ? box->currentRow() : kNone;
}

int CListBox::ItemFromPoint(CPoint point) const
{
    const auto* box = WidgetAs<QListWidget>(*this);
    // An invalid index has row -1, which is kNone.
    return box ? box->indexAt(ToQPoint(point)).row() : kNone;
}

void CListBox::SetHorizontalExtent(int pixels)
{
    auto* box = WidgetAs<QListWidget>(*this);
    if (auto* ownerDraw = box ? dynamic_cast<OwnerDrawDelegate*>(box->itemDelegate()) : nullptr)
        ownerDraw->SetWidth(pixels);
}

void CCheckListBox::ConnectWidget()
{
    CListBox::ConnectWidget();
    const auto* box = WidgetAs<QListWidget>(*this);
    if (!box)
        return;
    QObject* context = ConnectionContext(*this);
    // An item shows a check box only once it has a check state, so a new entry gets one on
    // arrival. InsertString adds one row at a time, so the first row of the signal is the whole
    // range.
    QObject::connect(box->model(), &QAbstractItemModel::rowsInserted, context,
                     [this](const QModelIndex&, int index) { SetCheck(index, false); });
    QObject::connect(box, &QListWidget::itemChanged, context, [this] { Raise(onSelChange); });
}

bool CCheckListBox::GetCheck(int index) const
{
    const QListWidgetItem* entry = EntryAt(*this, index);
    return entry && entry->checkState() == Qt::Checked;
}

void CCheckListBox::SetCheck(int index, bool check)
{
    const QSignalBlocker quiet(WidgetOf(*this));
    if (QListWidgetItem* entry = EntryAt(*this, index))
        entry->setCheckState(check ? Qt::Checked : Qt::Unchecked);
}
