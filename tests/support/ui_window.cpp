/*
 * Finds controls by id and reads or works them through Qt. Reading goes through Widget alone and
 * so also covers hidden and disabled controls, while most actions go through Usable, which insists
 * on a visible, enabled control of the right kind and activates its window. Entries of lists are
 * hit with mouse events at a computed point of their cell, and keys go to the widget with the
 * focus. Actions end in Settle, so that posted work is done before the test looks again. Widgets
 * are held by guarded pointers where an event may delete them.
 */
#include "platform/ui/application.h"
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/dialogs/dialog.h"
#include "platform/ui/qt/widgets.h"
#include "support/ui_driver.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

// How far from an entry's left edge its check box and its text are hit.
constexpr int kCheckBoxOffset = 9;
constexpr int kTextOffset = 40;

void Settle()
{
    AfxGetApp()->RunUntilIdle();
}

// Focus events reach only the active window.
void Activate(QWidget& widget)
{
    if (widget.isVisible() && QApplication::activeWindow() != widget.window()) {
        widget.activateWindow();
        QApplication::processEvents();
    }
}

QWidget* Find(const QWidget& root, int id)
{
    if (QWidget* control = FindControl(root, id))
        return control;
    // This second search covers only the current page of each tab control, as a user cannot reach
    // the others.
    for (const QTabWidget* tabs : root.findChildren<QTabWidget*>()) {
        if (QWidget* control = tabs->currentWidget() ? FindControl(*tabs->currentWidget(), id) : nullptr)
            return control;
    }
    return nullptr;
}

// The control as a user can work it; otherwise the test fails.
template <class Widget = QWidget>
Widget* Usable(const UiWindow& window, int id)
{
    QWidget* widget = window.Widget(id);
    // Widget has already failed the test, so there is nothing to add.
    if (!widget)
        return nullptr;
    auto* wanted = qobject_cast<Widget*>(widget);
    if (!wanted || !widget->isVisible() || !widget->isEnabled()) {
        ADD_FAILURE() << "Control " << id << " is " << (!wanted ? "of another kind" : "hidden or disabled");
        return nullptr;
    }
    Activate(*widget);
    return wanted;
}

// Combo boxes and item views both keep their entries in a Qt model, which lets the reading
// functions treat them alike. Null for any other widget; tab controls are handled apart in
// RowCount and CellText.
const QAbstractItemModel* ModelOf(const QWidget* widget)
{
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->model();
    const auto* view = qobject_cast<const QAbstractItemView*>(widget);
    return view ? view->model() : nullptr;
}

// Gives the first entry with exactly this text. When there is none, the failure lists the entries
// that do exist, and the -1 makes PointOnCell refuse the cell, so no click is sent.
int IndexOf(const UiWindow& window, int id, CStringView text)
{
    const std::vector<CString> items = window.Items(id);
    const auto found = std::find(items.begin(), items.end(), text);
    if (found != items.end())
        return static_cast<int>(found - items.begin());
    ADD_FAILURE() << "Control " << id << " has no entry \"" << ToUtf8(text) << "\" among " << ToUtf8(Join(items, u"|"));
    return -1;
}

std::optional<QPoint> PointOnCell(QAbstractItemView& view, int row, int column, int offset = kTextOffset)
{
    const QModelIndex cell = view.model()->index(row, column);
    if (!cell.isValid()) {
        ADD_FAILURE() << "Control " << ControlIdOf(view) << " has no cell " << row << ", " << column;
        return std::nullopt;
    }
    // Scrolled into view first, so that the rectangle lies inside the viewport, which receives the
    // events.
    view.scrollTo(cell);
    const QRect rect = view.visualRect(cell);
    // Half the width is the limit, to stay inside narrow cells: with the offset 40, a cell 200
    // wide is hit 40 from its left edge, and one 50 wide at 25.
    return QPoint(rect.left() + std::min(offset, rect.width() / 2), rect.center().y());
}

void SendMouse(QWidget& widget, QEvent::Type type, QPoint point, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = {})
{
    // A move has no button as its cause but reports it as held; a release names its button but no
    // longer holds it.
    QMouseEvent event(type, point, widget.mapToGlobal(point), type == QEvent::MouseMove ? Qt::NoButton : button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, modifiers);
    // Marks the event as coming from the window system, as real mouse input does.
    QSpontaneKeyEvent::setSpontaneous(&event);
    // Called directly, since sendEvent would clear that mark again.
    qApp->notify(&widget, &event);
}

// How a click differs from a single left click on the entry's text. Callers name only the fields
// that they change.
struct CellClick {
    Qt::MouseButton button = Qt::LeftButton;
    Qt::KeyboardModifiers modifiers;
    int offset = kTextOffset;
    bool twice = false;
};

void ClickOnCell(const UiWindow& window, int id, int row, int column, const CellClick& click = {})
{
    auto* view = Usable<QAbstractItemView>(window, id);
    const auto point = view ? PointOnCell(*view, row, column, click.offset) : std::nullopt;
    if (!point)
        return;
    // A step may close the window and delete the list, so the viewport is checked again before
    // each event.
    const QPointer<QWidget> viewport = view->viewport();
    std::vector<QEvent::Type> steps{QEvent::MouseButtonPress, QEvent::MouseButtonRelease};
    // Makes four events in all, as Qt sends the second press of a double click as an event type of
    // its own.
    if (click.twice)
        steps.insert(steps.end(), {QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease});
    for (const QEvent::Type step : steps) {
        if (viewport)
            SendMouse(*viewport, step, *point, click.button, click.modifiers);
    }
    Settle();
}

void SendKey(const UiWindow& window, int key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* root = Usable(window, UiWindow::kItself);
    if (!root)
        return;
    // When nothing in the window has the focus, the key goes to the widget this window stands for.
    const QPointer<QWidget> focus = root->window()->focusWidget() ? root->window()->focusWidget() : root;
    // As from the keyboard: the window's shortcuts come first, unless the focus claims the key.
    if (qt_sendShortcutOverrideEvent(focus, 0, key, modifiers, text)) {
        // A shortcut has used the key, so the focus must not receive it as well.
        Settle();
        return;
    }
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, key, modifiers, text);
        // The press may already have deleted the widget, for example when Escape closes a dialog;
        // the release is then dropped.
        if (focus)
            QApplication::sendEvent(focus, &event);
    }
    Settle();
}

} // namespace

// Shared by all copies of a UiWindow. The pointer turns null when the widget is deleted, which is
// how IsOpen and Widget notice that the window is gone.
struct UiWindow::State {
    QPointer<QWidget> widget;
};

UiWindow::UiWindow(const CWnd& window) : UiWindow(WidgetOf(window)) {}

UiWindow::UiWindow(QWidget* widget) : m_pState(std::make_shared<State>(State{widget})) {}

bool UiWindow::IsOpen() const
{
    if (!m_pState->widget || !m_pState->widget->isVisible())
        return false;
    // A dialog that has ended can still be on the screen until its modal loop returns, so it is
    // asked too. For a window without a CDialog behind it, being visible is enough.
    const auto* dialog = dynamic_cast<CDialog*>(WindowAt(m_pState->widget));
    return !dialog || !dialog->HasEnded();
}

CString UiWindow::Title() const
{
    return Widget() ? FromQString(Widget()->windowTitle()) : CString();
}

QWidget* UiWindow::Widget(int id) const
{
    QWidget* root = m_pState->widget;
    // A null root skips the search and leads to the failure below, with its own wording.
    QWidget* widget = id == kItself || !root ? root : Find(*root, id);
    if (!widget)
        ADD_FAILURE() << (root ? "There is no control " : "The window is gone; wanted control ") << id;
    return widget;
}

bool UiWindow::IsEnabled(int id) const
{
    const QWidget* widget = Widget(id);
    return widget && widget->isEnabled();
}

bool UiWindow::IsVisible(int id) const
{
    const QWidget* widget = Widget(id);
    return widget && widget->isVisible();
}

bool UiWindow::IsChecked(int id) const
{
    const QWidget* widget = Widget(id);
    // Read by property name, which works for buttons and checkable group boxes alike. A widget
    // without that property counts as not checked.
    return widget && widget->property("checked").toBool();
}

CString UiWindow::Text(int id) const
{
    const QWidget* widget = Widget(id);
    // The first property that the widget has decides: a combo box gives its current entry, a
    // multi-line edit its plain text, a line edit, label, button or message box its text, and a
    // group box its title. The window title must stay last, because every widget has one.
    for (const char* name : {"currentText", "plainText", "text", "title", "windowTitle"}) {
        if (const QVariant text = widget ? widget->property(name) : QVariant(); text.isValid())
            return FromQString(text.toString());
    }
    return {};
}

int UiWindow::FocusedId() const
{
    const QWidget* focus = Widget() ? Widget()->window()->focusWidget() : nullptr;
    // The focus may sit on an inner part without an id, such as the line edit of an editable combo
    // box; the nearest parent with an id then answers. 0 when there is none.
    while (focus && ControlIdOf(*focus) == 0)
        focus = focus->parentWidget();
    return focus ? ControlIdOf(*focus) : 0;
}

std::vector<CString> UiWindow::Items(int id, int column) const
{
    std::vector<CString> items;
    for (int row = 0, count = RowCount(id); row < count; ++row)
        items.push_back(CellText(id, row, column));
    return items;
}

std::vector<CString> UiWindow::SelectedItems(int id) const
{
    const QWidget* widget = Widget(id);
    std::vector<int> rows;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(widget)) {
        for (const QModelIndex& row : view->selectionModel()->selectedRows())
            rows.push_back(row.row());
    } else if (widget && widget->property("currentIndex").toInt() >= 0) {
        // Combo boxes and tab controls have one current entry at most; an index of -1 means none
        // and leaves the result empty.
        rows.push_back(widget->property("currentIndex").toInt());
    }
    // The selection model promises no order. Sorted, rows 4 and 1 come out as 1 and 4, so a test
    // can compare the texts from top to bottom.
    std::sort(rows.begin(), rows.end());
    std::vector<CString> items(rows.size());
    std::transform(rows.begin(), rows.end(), items.begin(), [&](int row) { return CellText(id, row, 0); });
    return items;
}

std::vector<CString> UiWindow::CheckedItems(int id) const
{
    std::vector<CString> items;
    const QAbstractItemModel* model = ModelOf(Widget(id));
    for (int row = 0; model && row < model->rowCount(); ++row) {
        // An entry without a check box has no value for this role and reads as 0, which is
        // unchecked. A partly checked one is left out too.
        if (model->index(row, 0).data(Qt::CheckStateRole).toInt() == Qt::Checked)
            items.push_back(CellText(id, row, 0));
    }
    return items;
}

// Tabs are counted by the tab control itself, and everything else through its model. A control
// without entries of either kind gives 0, so that Items comes out empty.
int UiWindow::RowCount(int id) const
{
    const QWidget* widget = Widget(id);
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        return tabs->count();
    return ModelOf(widget) ? ModelOf(widget)->rowCount() : 0;
}

CString UiWindow::CellText(int id, int row, int column) const
{
    const QWidget* widget = Widget(id);
    // A tab has only its title, so the column is ignored.
    if (const auto* tabs = qobject_cast<const QTabWidget*>(widget))
        return FromQString(tabs->tabText(row));
    return ModelOf(widget) ? FromQString(ModelOf(widget)->index(row, column).data().toString()) : CString();
}

void UiWindow::Click(int id)
{
    // Guarded, because moving the focus runs handlers of the control that loses it, and these may
    // delete the button.
    const QPointer<QAbstractButton> button = Usable<QAbstractButton>(*this, id);
    // QAbstractButton::click leaves the focus alone, but a user's click moves it first, so that an
    // edit box being left can react before the command runs. Buttons that take no focus from the
    // mouse leave it where it is.
    if (button && (button->focusPolicy() & Qt::ClickFocus) != 0)
        button->setFocus(Qt::MouseFocusReason);
    if (button)
        button->click();
    Settle();
}

void UiWindow::SetChecked(int id, bool check)
{
    // The state is read first because a click toggles it; a control that is already right is not
    // touched and sends no notification.
    if (IsChecked(id) != check)
        Click(id);
}

void UiWindow::SetText(int id, CStringView text)
{
    QWidget* widget = Usable(*this, id);
    if (!widget)
        return;
    widget->setFocus(Qt::MouseFocusReason);
    const auto* combo = qobject_cast<QComboBox*>(widget);
    // An editable combo box gives its inner line edit. One with a fixed list gives null and ends
    // in the failure below, as do read-only edits.
    QLineEdit* line = combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(widget);
    auto* edit = qobject_cast<QPlainTextEdit*>(widget);
    if (line && !line->isReadOnly()) {
        // insert replaces the selection and, unlike setText, puts the result before the edit's
        // validator.
        line->selectAll();
        line->insert(ToQString(text));
    } else if (edit && !edit->isReadOnly()) {
        edit->selectAll();
        edit->insertPlainText(ToQString(text));
    } else {
        ADD_FAILURE() << "Control " << id << " takes no text";
    }
    Settle();
}

void UiWindow::Focus(int id)
{
    if (QWidget* widget = Usable(*this, id))
        widget->setFocus(Qt::MouseFocusReason);
    Settle();
}

void UiWindow::Type(CStringView text)
{
    // Qt names letter keys by their capitals, so "a" is sent with the code of Qt::Key_A and the
    // text "a". Each character is a press and release of its own and may move the focus for the
    // next one.
    for (const QChar character : text)
        SendKey(*this, character.toUpper().unicode(), character, {});
}

namespace {

int QtKeyOf(Key key)
{
    static const std::map<Key, int> kCodes{
        {Key::Back, Qt::Key_Backspace},
        {Key::Tab, Qt::Key_Tab},
        {Key::Return, Qt::Key_Return},
        {Key::Escape, Qt::Key_Escape},
        {Key::Space, Qt::Key_Space},
        {Key::PageUp, Qt::Key_PageUp},
        {Key::PageDown, Qt::Key_PageDown},
        {Key::End, Qt::Key_End},
        {Key::Home, Qt::Key_Home},
        {Key::Left, Qt::Key_Left},
        {Key::Up, Qt::Key_Up},
        {Key::Right, Qt::Key_Right},
        {Key::Down, Qt::Key_Down},
        {Key::Insert, Qt::Key_Insert},
        {Key::Delete, Qt::Key_Delete},
        {Key::F1, Qt::Key_F1},
        {Key::F2, Qt::Key_F2},
    };
    // Throws std::out_of_range for a key that the table lacks, so a new Key value needs an entry
    // there.
    return kCodes.at(key);
}

} // namespace

void UiWindow::Press(Key key, bool shift)
{
    // Space carries a text because edit boxes insert the text of a key event, not its code. The
    // other keys in the table work by code alone.
    SendKey(*this, QtKeyOf(key), key == Key::Space ? " " : "", shift ? Qt::ShiftModifier : Qt::NoModifier);
}

void UiWindow::PressCtrl(Key key, bool shift)
{
    SendKey(*this, QtKeyOf(key), {}, shift ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier);
}

void UiWindow::PressCtrl(char16_t capital)
{
    // The character serves as the key code: u'C' is 0x43, the same value as Qt::Key_C. A small
    // letter would not match, hence the capital.
    SendKey(*this, capital, {}, Qt::ControlModifier);
}

void UiWindow::Close()
{
    if (QWidget* widget = Usable(*this, kItself))
        widget->close();
    Settle();
}

void UiWindow::Select(int id, CStringView text)
{
    // The entries of a combo box may change when it drops down.
    if (auto* combo = qobject_cast<QComboBox*>(Usable(*this, id))) {
        combo->setFocus(Qt::MouseFocusReason);
        // Runs the drop-down handler without opening the list.
        if (const auto* control = dynamic_cast<CComboBox*>(WindowAt(combo)))
            Raise(control->onDropDown);
    }
    // Looked up only now, since that handler may have filled the list anew and moved the entry.
    if (const int index = IndexOf(*this, id, text); index >= 0)
        SelectIndex(id, index);
}

void UiWindow::SelectIndex(int id, int index)
{
    QWidget* widget = Usable(*this, id);
    if (widget && (index < 0 || index >= RowCount(id))) {
        ADD_FAILURE() << "Control " << id << " has no entry " << index;
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        combo->setFocus(Qt::MouseFocusReason);
        combo->setCurrentIndex(index);
        // setCurrentIndex says nothing when the index stays the same and never emits activated,
        // the signal for a choice made by the user, so it is sent by hand.
        emit combo->activated(index);
    } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
        tabs->setCurrentIndex(index);
    } else if (widget) {
        // Whatever else has entries is a list, where a click on the first column selects the row.
        ClickOnCell(*this, id, index, 0);
    }
    Settle();
}

void UiWindow::ToggleSelection(int id, CStringView text)
{
    ClickOnCell(*this, id, IndexOf(*this, id, text), 0, {.modifiers = Qt::ControlModifier});
}

void UiWindow::ToggleCheck(int id, CStringView text)
{
    ClickOnCell(*this, id, IndexOf(*this, id, text), 0, {.offset = kCheckBoxOffset});
}

void UiWindow::DoubleClick(int id, CStringView text)
{
    ClickOnCell(*this, id, IndexOf(*this, id, text), 0, {.twice = true});
}

void UiWindow::ClickCell(int id, int row, int column)
{
    ClickOnCell(*this, id, row, column);
}

void UiWindow::RightClickCell(int id, int row, int column)
{
    ClickOnCell(*this, id, row, column, {.button = Qt::RightButton});
}

void UiWindow::Spin(int id, bool up)
{
    // Depends on the spin control creating its upper arrow before its lower one, as children are
    // found in that order.
    if (const QWidget* spin = Usable(*this, id))
        spin->findChildren<QToolButton*>().at(up ? 0 : 1)->click();
    Settle();
}

void UiWindow::Drag(int fromId, CStringView text, int toId, int toRow)
{
    auto* source = Usable<QAbstractItemView>(*this, fromId);
    // The target only has to exist; unlike the source it may be disabled or of any kind.
    QWidget* target = Widget(toId);
    const auto start = source ? PointOnCell(*source, IndexOf(*this, fromId, text), 0) : std::nullopt;
    if (!start || !target)
        return;
    // Kept in screen coordinates, since source and target are different widgets. A row, when one
    // is given, replaces the middle of the control.
    QPoint end = target->mapToGlobal(target->rect().center());
    if (auto* list = qobject_cast<QAbstractItemView*>(target); list && toRow >= 0)
        end = list->viewport()->mapToGlobal(PointOnCell(*list, toRow, 0).value_or(QPoint()));

    QWidget& viewport = *source->viewport();
    SendMouse(viewport, QEvent::MouseButtonPress, *start);
    // While a button is down, its widget receives all mouse events, so the moves and the release
    // go to the source's viewport, with a point that usually lies outside it. The first move may
    // do no more than start the drag; the second then arrives as a move over the target.
    for (const QEvent::Type step : {QEvent::MouseMove, QEvent::MouseMove, QEvent::MouseButtonRelease})
        SendMouse(viewport, step, viewport.mapFromGlobal(end));
    Settle();
}

void UiWindow::ChooseFile(CStringView path, int filterIndex)
{
    auto* dialog = Usable<QFileDialog>(*this, kItself);
    if (!dialog)
        return;
    // Counted from 1 outside and from 0 in Qt's list: 2 picks the entry at 1.
    dialog->selectNameFilter(dialog->nameFilters().value(filterIndex - 1));
    // The name that Qt's own file dialog, not the one of the operating system, gives to its edit.
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(ToQString(path));
    // accept is protected in QFileDialog but public in QDialog. Being virtual, it still runs the
    // file dialog's version.
    static_cast<QDialog*>(dialog)->accept();
    Settle();
}

void UiWindow::Resize(int width, int height)
{
    if (QWidget* widget = Widget())
        widget->resize(width, height);
    Settle();
}

void UiWindow::SavePicture(const std::string& path) const
{
    // Lets waiting layout and command updates finish, so that the picture shows their result.
    Settle();
    EXPECT_TRUE(Widget() && Widget()->grab().save(QString::fromStdString(path))) << path;
}
