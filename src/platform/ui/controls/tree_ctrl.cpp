/*
 * Wraps a QTreeWidget whose items callers know by handle, not by pointer. ConnectWidget creates a
 * Behaviour, which maps handles to items and is both the delegate and the event filter of the
 * viewport; each item also carries its handle as data for the way back. Methods that take an item
 * look it up there and do nothing, or answer an empty value, when it is unknown. Before an item is
 * deleted it must pass through Forget, or the map would keep a dangling pointer. Double clicks and
 * finished edits are posted; the other events are raised at once.
 */
#include "platform/ui/controls/tree_ctrl.h"

#include "platform/base/scope_guard.h"
#include "platform/ui/qt/bridge.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeWidget>

#include <unordered_map>

namespace {

constexpr int kHandleRole = Qt::UserRole;
// The name is kept with the item so that SetItemImage can tell whether the icon changes.
constexpr int kIconNameRole = Qt::AccessibleDescriptionRole;
constexpr int kRowPadding = 4;
constexpr QPoint kDragImageOffset(14, 10);
constexpr auto kEditTriggers = QAbstractItemView::EditKeyPressed | QAbstractItemView::SelectedClicked;

HTREEITEM HandleOf(const QModelIndex& index)
{
    return HTREEITEM{index.data(kHandleRole).toULongLong()};
}

HTREEITEM HandleOf(const QTreeWidgetItem* item)
{
    return item ? HTREEITEM{item->data(0, kHandleRole).toULongLong()} : HTREEITEM::None;
}

} // namespace

// Everything that the plain widget lacks. It paints and edits the items, and watches the mouse.
class CTreeCtrl::Behaviour : public QStyledItemDelegate {
public:
    // The tree widget is the parent and deletes this object, so CTreeCtrl holds only a plain
    // pointer to it.
    Behaviour(CTreeCtrl& control, QTreeWidget& tree)
        : QStyledItemDelegate(&tree), widget(tree), m_control(control), m_controlAlive(ConnectionContext(control))
    {
        widget.setHeaderHidden(true);
        widget.setUniformRowHeights(true);
        widget.setMouseTracking(true);
        widget.setEditTriggers(QAbstractItemView::NoEditTriggers);
        // ConnectWidget toggles the item on a double click; if Qt did so as well, the two would
        // cancel out.
        widget.setExpandsOnDoubleClick(false);
        widget.setContextMenuPolicy(Qt::PreventContextMenu);
        widget.setTextElideMode(Qt::ElideMiddle);
        widget.setItemDelegate(this);
        widget.viewport()->installEventFilter(this);
    }

    QTreeWidgetItem* Find(HTREEITEM handle) const
    {
        const auto found = m_items.find(handle);
        return found != m_items.end() ? found->second : nullptr;
    }

    // Going through Tree() makes a window that no longer exists look like an unknown handle.
    static QTreeWidgetItem* Find(const CTreeCtrl& control, HTREEITEM handle)
    {
        return control.Tree() ? control.Tree()->Find(handle) : nullptr;
    }

    HTREEITEM Insert(QTreeWidgetItem& parent, int position)
    {
        // The counter is shared by the trees and only goes up, so a handle is not given out twice.
        // One kept after its item was deleted finds nothing instead of a different item.
        static std::uint64_t lastHandle = 0;
        const HTREEITEM handle{++lastHandle};
        auto item = std::make_unique<QTreeWidgetItem>();
        item->setData(0, kHandleRole, static_cast<qulonglong>(handle));
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
        m_items[handle] = item.get();
        // insertChild takes ownership; m_items keeps a plain pointer that Forget has to remove.
        parent.insertChild(position, item.release());
        return handle;
    }

    // Call before deleting the item, or the widget would select a neighbour in its place.
    void Forget(const QTreeWidgetItem& item)
    {
        if (&item == widget.currentItem()) {
            const ScopedValue silence(quiet, true);
            widget.selectionModel()->clear();
        }
        m_items.erase(HandleOf(&item));
        // Deleting an item deletes its children too, so their handles must go as well, and the
        // current item may be among them.
        for (int i = 0; i < item.childCount(); ++i)
            Forget(*item.child(i));
    }

    const QIcon& Icon(CStringView name)
    {
        // An icon is loaded once per name. The reference stays valid while more are added, because
        // unordered_map does not move its elements.
        const auto [entry, isNew] = m_icons.try_emplace(CString(name));
        if (isNew)
            entry->second = LoadIcon(name);
        return entry->second;
    }

    void ShowDrag(const QTreeWidgetItem& dragged, QPoint point, HTREEITEM target)
    {
        // The label is made on the first call of a drag and then only moved, so it keeps its text
        // until HideDrag.
        if (!m_pDragImage) {
            m_pDragImage = new QLabel(dragged.text(0), widget.viewport());
            m_pDragImage->setTextFormat(Qt::PlainText);
            m_pDragImage->setFrameShape(QFrame::Box);
            m_pDragImage->setAutoFillBackground(true);
            // Otherwise the label could catch mouse events that the viewport's filter needs.
            m_pDragImage->setAttribute(Qt::WA_TransparentForMouseEvents);
            m_pDragImage->show();
        }
        m_pDragImage->move(point + kDragImageOffset);
        m_dropTarget = target;
        widget.viewport()->setCursor(target != HTREEITEM::None ? Qt::DragCopyCursor : Qt::ForbiddenCursor);
        // The repaint lets initStyleOption highlight the new target and drop the old one.
        widget.viewport()->update();
    }

    void HideDrag()
    {
        delete std::exchange(m_pDragImage, nullptr);
        m_dropTarget = HTREEITEM::None;
        widget.viewport()->unsetCursor();
        widget.viewport()->update();
    }

    QTreeWidget& widget;
    bool quiet = false; // changes of the selection are not reported

private:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // QStyledItemDelegate also filters the events of the editors it creates, and needs them to
        // commit or cancel an edit.
        if (qobject_cast<QLineEdit*>(watched))
            return QStyledItemDelegate::eventFilter(watched, event);
        if (!m_controlAlive)
            return false; // the widget is deleted later than its control
        const auto* mouse = dynamic_cast<const QMouseEvent*>(event);
        if (!mouse)
            return false;
        const HTREEITEM item = HandleOf(widget.itemAt(mouse->pos()));
        if (event->type() == QEvent::MouseMove)
            return OnMouseMove(*mouse);
        // A press remembers the item; a release or a double click forgets it, so a drag needs a
        // new press.
        m_pressed = event->type() == QEvent::MouseButtonPress ? item : HTREEITEM::None;
        m_pressPoint = mouse->pos();
        return false;
    }

    bool OnMouseMove(const QMouseEvent& mouse)
    {
        if (!mouse.buttons().testFlag(Qt::LeftButton))
            return false;
        // The distance is |dx| + |dy| from the press: with a start distance of 10, a move by 6 and
        // 4 is enough.
        const bool farEnough = (mouse.pos() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance();
        // m_pressed is emptied before the handler runs, so one press starts at most one drag.
        if (m_pressed != HTREEITEM::None && farEnough)
            Raise(m_control.onBeginDrag, std::exchange(m_pressed, HTREEITEM::None));
        return true; // or the selection would follow the mouse
    }

    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        // The drop target is only painted as selected. The real selection stays as it is, and no
        // event is raised.
        if (m_dropTarget != HTREEITEM::None && HandleOf(index) == m_dropTarget)
            option->state |= QStyle::State_Selected;
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return QStyledItemDelegate::sizeHint(option, index) + QSize(0, kRowPadding);
    }

    // An item's own tooltip, or else a text that does not fit.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        const QString own = index.data(Qt::ToolTipRole).toString();
        // sizeHint gives the width that the whole entry needs; if the cell is narrower, the text
        // is elided.
        const bool cut = index.isValid() && sizeHint(option, index).width() > option.rect.width();
        const QString shown = own.isEmpty() ? index.data().toString() : own;
        // The white-space style keeps the tip from wrapping. The text is escaped, or a name with <
        // or & would be read as markup.
        const QString text = "<p style='white-space:pre'>" + shown.toHtmlEscaped() + "</p>";
        // An empty text hides a tip that is still showing.
        QToolTip::showText(event->globalPos(), cut || !own.isEmpty() ? text : QString(), view);
        return true;
    }

    void setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex& index) const override
    {
        auto& edit = static_cast<QLineEdit&>(*editor);
        if (!edit.isModified() || edit.text() == index.data().toString())
            return;
        // Qt can commit the same editor twice, for instance on Enter and again when the focus
        // leaves. With the flag cleared, the second call stops above.
        edit.setModified(false);
        // The new text is not written to the model; onEndLabelEdit gets it and may apply it with
        // SetItemText. The handle is passed, not the item, which may be deleted before the posted
        // call runs.
        m_control.Post([&control = m_control, item = HandleOf(index), text = FromQString(edit.text())] {
            Raise(control.onEndLabelEdit, item, text);
        });
    }

    CTreeCtrl& m_control;
    QPointer<QObject> m_controlAlive;
    std::unordered_map<HTREEITEM, QTreeWidgetItem*> m_items;
    std::unordered_map<CString, QIcon> m_icons;
    HTREEITEM m_pressed = HTREEITEM::None;
    HTREEITEM m_dropTarget = HTREEITEM::None;
    QPoint m_pressPoint;
    QLabel* m_pDragImage = nullptr; // owned by the viewport
};

bool CTreeCtrl::Create(CWnd& parent, int id)
{
    return CreateWidget(*this, std::make_unique<QTreeWidget>(), parent, id);
}

void CTreeCtrl::ConnectWidget()
{
    auto* widget = WidgetAs<QTreeWidget>(*this);
    m_pBehaviour = widget ? new Behaviour(*this, *widget) : nullptr;
    if (!widget)
        return;
    QObject* context = ConnectionContext(*this);
    QObject::connect(widget, &QTreeWidget::itemSelectionChanged, context, [this] {
        // quiet is set while SelectItem or Forget changes the selection, so those changes are not
        // reported from here.
        if (Tree() && !Tree()->quiet)
            Raise(onSelChanged, GetSelectedItem());
    });
    // Raised for opening and closing alike, also when Expand changes the state, since quiet covers
    // only the selection.
    const auto expanding = [this](const QTreeWidgetItem* item) { Raise(onItemExpanding, HandleOf(item)); };
    QObject::connect(widget, &QTreeWidget::itemExpanded, context, expanding);
    QObject::connect(widget, &QTreeWidget::itemCollapsed, context, expanding);
    // Posted, because the widget goes on using the item after this signal.
    QObject::connect(widget, &QTreeWidget::itemDoubleClicked, context, [this](QTreeWidgetItem* item) {
        if (item->childCount() > 0)
            item->setExpanded(!item->isExpanded());
        Post([this, handle = HandleOf(item)] { Raise(onDoubleClick, handle); });
    });
}

CTreeCtrl::Behaviour* CTreeCtrl::Tree() const
{
    // The Behaviour dies with the widget, so m_pBehaviour may be used only while the window
    // exists. Read it through this method.
    return IsWindow() ? m_pBehaviour : nullptr;
}

HTREEITEM CTreeCtrl::InsertItem(HTREEITEM parent, HTREEITEM before)
{
    if (!Tree())
        return HTREEITEM::None;
    QTreeWidgetItem* under = parent == HTREEITEM::None ? Tree()->widget.invisibleRootItem() : Tree()->Find(parent);
    if (!under)
        return HTREEITEM::None;
    QTreeWidgetItem* next = Tree()->Find(before);
    // If before is unknown or sits under another parent, the position is -1 and the new item goes
    // to the end.
    const int position = next ? under->indexOfChild(next) : -1;
    return Tree()->Insert(*under, position >= 0 ? position : under->childCount());
}

void CTreeCtrl::DeleteItem(HTREEITEM item)
{
    if (QTreeWidgetItem* doomed = Behaviour::Find(*this, item)) {
        Tree()->Forget(*doomed);
        delete doomed;
    }
}

void CTreeCtrl::DeleteChildItems(HTREEITEM item)
{
    if (QTreeWidgetItem* parent = Behaviour::Find(*this, item)) {
        // All children are forgotten before the first is deleted, while Forget can still read
        // their handles.
        for (int i = 0; i < parent->childCount(); ++i)
            Tree()->Forget(*parent->child(i));
        qDeleteAll(parent->takeChildren());
    }
}

CString CTreeCtrl::GetItemText(HTREEITEM item) const
{
    const QTreeWidgetItem* found = Behaviour::Find(*this, item);
    return found ? FromQString(found->text(0)) : CString();
}

void CTreeCtrl::SetItemText(HTREEITEM item, CStringView text)
{
    if (QTreeWidgetItem* found = Behaviour::Find(*this, item))
        found->setText(0, ToQString(text));
}

void CTreeCtrl::SetItemToolTip(HTREEITEM item, CStringView text)
{
    if (QTreeWidgetItem* found = Behaviour::Find(*this, item))
        found->setToolTip(0, ToQString(text));
}

void CTreeCtrl::SetItemImage(HTREEITEM item, CStringView iconName)
{
    QTreeWidgetItem* found = Behaviour::Find(*this, item);
    // Setting the same icon again would count as a change, which resets a text that is being edited.
    if (!found || found->data(0, kIconNameRole) == ToQString(iconName))
        return;
    found->setData(0, kIconNameRole, ToQString(iconName));
    found->setIcon(0, Tree()->Icon(iconName));
}

void CTreeCtrl::Expand(HTREEITEM item, bool expand)
{
    if (QTreeWidgetItem* found = Behaviour::Find(*this, item))
        found->setExpanded(expand);
}

HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    // value(0) answers null for an empty selection, which HandleOf turns into None.
    return Tree() ? HandleOf(Tree()->widget.selectedItems().value(0)) : HTREEITEM::None;
}

void CTreeCtrl::SelectItem(HTREEITEM item)
{
    QTreeWidgetItem* found = Behaviour::Find(*this, item);
    if (!found)
        return;
    {
        // Qt's own signal is silenced here and the event raised by hand below, so it comes exactly
        // once, even if the item was already selected. The scope ends first, so that selection
        // changes made by the handler are reported again.
        const ScopedValue quiet(Tree()->quiet, true);
        Tree()->widget.setCurrentItem(found, 0, QItemSelectionModel::ClearAndSelect);
        Tree()->widget.scrollToItem(found);
    }
    Raise(onSelChanged, item);
}

HTREEITEM CTreeCtrl::HitTest(CPoint point) const
{
    return Tree() ? HandleOf(Tree()->widget.itemAt(ToQPoint(point))) : HTREEITEM::None;
}

void CTreeCtrl::EnableLabelEditing(bool enable)
{
    if (Tree())
        Tree()->widget.setEditTriggers(enable ? kEditTriggers : QAbstractItemView::NoEditTriggers);
}

void CTreeCtrl::EditLabel(HTREEITEM item)
{
    // editItem does not ask for the edit triggers, so this works even while EnableLabelEditing is
    // off.
    if (QTreeWidgetItem* found = Behaviour::Find(*this, item))
        Tree()->widget.editItem(found);
}

void CTreeCtrl::ShowDrag(HTREEITEM dragged, CPoint point, HTREEITEM target)
{
    if (const QTreeWidgetItem* found = Behaviour::Find(*this, dragged))
        Tree()->ShowDrag(*found, ToQPoint(point), target);
}

void CTreeCtrl::HideDrag()
{
    if (Tree())
        Tree()->HideDrag();
}
