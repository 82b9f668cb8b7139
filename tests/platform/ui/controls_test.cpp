/*
 * Drives the controls of one dialog from both sides: by calls on the control objects, as the
 * program makes them, and by input through m_window, as a user gives it. Handlers made with Note
 * write a word into a log, and TakeLog hands the log over and empties it, so that each check sees
 * what was told since the last one. Much of what is tested is the difference between the two
 * sides: a change made by the program stays silent, one made by the user is reported.
 */
#include "platform/ui/controls/combo_box.h"
#include "platform/ui/controls/edit.h"
#include "platform/ui/controls/list_box.h"
#include "platform/ui/controls/list_ctrl.h"
#include "platform/ui/controls/tree_ctrl.h"
#include "platform/ui/drag_drop.h"
#include "platform/ui/qt/bridge.h"
#include "window_fixture.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTreeWidget>
#include <QWidget>

#include <set>

namespace {

using testing::ElementsAre;

class Controls : public WindowFixture {
protected:
    // The handler is in place before the first entry goes in, so a control that reported its own
    // filling would show up in the log. The entries are chosen for searching: two differ only in
    // case, and name2, which merely begins like them, comes first.
    template <class List>
    List& Filled(int id)
    {
        List& list = m_dialog.Item<List>(id);
        list.onSelChange = Note(u"changed");
        // The count is read before the entry is added, so the item data is ten times the index: 0,
        // 10, 20 and 30.
        for (const char16_t* entry : {u"name2", u"name", u"NAME", u"size"})
            list.AddString(entry, list.GetCount() * 10);
        return list;
    }

    CDialog m_dialog{IDD_CONTROLS};
    // Must stay below m_dialog, which it shows: members are initialised in the order of their
    // declaration and destroyed in reverse.
    UiWindow m_window = Show(m_dialog);
};

TEST_F(Controls, ListsAndCombosTellOnlyWhatTheUserSelects)
{
    const std::vector<CItemList*> lists{&Filled<CListBox>(IDC_SOURCE), &Filled<CComboBox>(IDC_KIND),
                                        &Filled<CComboBox>(IDC_TABLE)};
    for (CItemList* list : lists) {
        SCOPED_TRACE(list->GetDlgCtrlID());
        EXPECT_EQ(list->GetCurSel(), CItemList::kNone);
        // An exact match wins (NAME is 2), then a whole match in another case (Name is 1, past
        // name2 at 0), then a mere beginning (nam is 0). A search that finds nothing returns kNone
        // but leaves the selection at 0, on which the next steps build.
        EXPECT_EQ(list->SelectString(u"NAME"), 2);
        EXPECT_EQ(list->SelectString(u"Name"), 1);
        EXPECT_EQ(list->SelectString(u"nam"), 0);
        EXPECT_EQ(list->SelectString(u"x"), CItemList::kNone);
        // The selection belongs to the entry and not to the index: name2 moves from 0 to 1 and
        // stays selected, and deleting it leaves nothing selected.
        list->InsertString(0, u"first");
        EXPECT_EQ(list->GetSelectedText(), u"name2");
        list->DeleteString(1);
        EXPECT_EQ(list->GetCurSel(), CItemList::kNone);
        EXPECT_EQ(TakeLog(), u"");

        // Now the user chooses. The single word in the log at the end covers both steps: the
        // choice is told, the emptying of the list is not.
        m_window.Select(list->GetDlgCtrlID(), u"size");
        EXPECT_EQ(list->GetItemData(list->GetCurSel()), 30);
        list->ResetContent();
        EXPECT_EQ(TakeLog(), u"changed");
    }
}

TEST_F(Controls, AnEditableComboKeepsWhatWasTyped)
{
    auto& combo = Filled<CComboBox>(IDC_TABLE);
    combo.SetCurSel(0);
    m_window.SetText(IDC_TABLE, u"");
    // What is typed begins like the entry size, yet it is neither completed nor taken as a choice,
    // and a new entry does not overwrite it.
    m_window.Type(u"si");
    combo.AddString(u"more");
    EXPECT_EQ(combo.GetWindowText(), u"si");
    EXPECT_EQ(combo.GetCurSel(), CComboBox::kNone);
}

TEST_F(Controls, DroppingDownIsNotLosingTheFocus)
{
    auto& combo = Filled<CComboBox>(IDC_KIND);
    combo.onDropDown = Note(u"drop");
    combo.onKillFocus = Note(u"left");
    // The open list takes the focus inside Qt, but to the program the combo still has it. Were
    // that passed on, the log would hold left after drop; it may come only when the focus goes to
    // another control.
    m_window.Focus(IDC_KIND);
    m_window.Press(Key::Space);
    ASSERT_NE(QApplication::activePopupWidget(), nullptr);
    QApplication::activePopupWidget()->close();
    EXPECT_EQ(TakeLog(), u"drop");
    m_window.Focus(IDC_NAME);
    EXPECT_EQ(TakeLog(), u"left");
}

TEST_F(Controls, APlainClickReplacesAPreselectionAndTicksAreReported)
{
    auto& list = Filled<CCheckListBox>(IDC_MANY);
    list.SetSel(0);
    list.SetSel(1);
    list.SetCheck(3, true);
    EXPECT_EQ(TakeLog(), u"");
    // A plain click drops the preselected 0 and 1 and leaves 3; toggling name then adds 1 to it.
    m_window.Select(IDC_MANY, u"size");
    m_window.ToggleSelection(IDC_MANY, u"name");
    EXPECT_THAT(list.GetSelItems(), ElementsAre(1, 3));

    // The handler reads the tick itself, which proves that the new state is already set when the
    // program is told. Entry size is among the ticked ones at the end because of SetCheck above.
    bool tickedWhenTold = false;
    list.onSelChange = [&] { tickedWhenTold = list.GetCheck(0); };
    m_window.ToggleCheck(IDC_MANY, u"name2");
    EXPECT_TRUE(tickedWhenTold);
    EXPECT_THAT(m_window.CheckedItems(IDC_MANY), ElementsAre(u"name2", u"size"));
}

TEST_F(Controls, RadioButtonsExcludeOneAnotherAndCanAllBeCleared)
{
    m_dialog.CheckDlgButton(IDC_UP, true);
    // Checking the second button clears the first, as in any radio group. Clearing the second
    // brings the first one back neither by itself nor by the group's rule that one must be on.
    m_dialog.CheckDlgButton(IDC_DOWN, true);
    EXPECT_FALSE(m_window.IsChecked(IDC_UP));
    m_dialog.CheckDlgButton(IDC_DOWN, false);
    EXPECT_FALSE(m_window.IsChecked(IDC_UP) || m_window.IsChecked(IDC_DOWN));
}

TEST_F(Controls, EditBoxesReportRealChangesAndPasteAtTheSelection)
{
    for (const int id : {IDC_NAME, IDC_NOTES}) {
        auto& edit = m_dialog.Item<CEdit>(id);
        edit.SetWindowText(u"a = 3");
        // Set after the first text, so that only the second SetWindowText could be heard; it
        // brings the same text and must stay silent.
        edit.onChange = Note(u"changed");
        edit.SetWindowText(u"a = 3");
        EXPECT_EQ(TakeLog(), u"");

        // Cutting the a leaves " = 3". The selection from 3 to the end is then the digit, which
        // the pasted a replaces, and the caret ends up behind it at 4. How often a change is told
        // on the way is left open, just that it is.
        edit.SetSel(0, 1);
        edit.Cut();
        edit.SetSel(3, CEdit::kEnd);
        edit.Paste();
        EXPECT_EQ(edit.GetWindowText(), u" = a");
        EXPECT_EQ(edit.GetSel().start, 4);
        EXPECT_NE(TakeLog(), u"");
    }

    auto& notes = m_dialog.Item<CEdit>(IDC_NOTES);
    // A line break given as CR LF is read back as a plain LF, while the tab and the no-break space
    // come back unchanged.
    notes.SetWindowText(u"a\r\n\tb\u00A0");
    notes.SetSel(CEdit::kEnd, CEdit::kEnd);
    m_window.Focus(IDC_NOTES);
    // In the box for several lines Enter starts a new line and does not reach the dialog's default
    // button, so the window must still be open.
    m_window.Press(Key::Return);
    EXPECT_EQ(notes.GetWindowText(), u"a\n\tb\u00A0\n");
    EXPECT_TRUE(m_window.IsOpen());
}

TEST_F(Controls, ALazyListAsksOnlyForTheRowsItShows)
{
    auto& list = m_dialog.Item<CListCtrl>(IDC_ROWS);
    std::set<int> asked;
    // Inserting a row that is already in the set returns the existing element, so the answer is
    // the row's number however often it is asked for.
    list.onGetDispInfo = [&](int row, int) { return ToText(*asked.insert(row).first); };
    list.onFindItem = [](const CString& typed) { return LeadingInteger(typed); };
    list.AddColumn(u"Number", 80);
    list.SetItemCount(1'000'000);

    m_window.Focus(IDC_ROWS);
    m_window.Type(u"512");
    EXPECT_THAT(list.GetSelectedItems(), ElementsAre(512));
    // Grabbing the widget paints it at once, so the rows around the last one are asked for before
    // the checks. Fewer than 100 of the million may have been needed in all.
    m_window.Press(Key::End);
    m_window.Widget()->grab();
    EXPECT_EQ(list.GetFocusedItem(), 999'999);
    EXPECT_TRUE(asked.contains(999'998));
    EXPECT_LT(asked.size(), 100U);
    // The handlers refer to the set of this function, while the dialog belongs to the fixture and
    // lives longer. The list has to go first, or a late repaint would reach a dead set.
    list.DestroyWindow();
}

// The width that a wider list has to spare goes to the columns that are named for it, in proportion, and not all to the
// last; what the user drags a column to counts from then on.
TEST_F(Controls, AWiderListSpreadsItsWidthOverTheGrowingColumns)
{
    auto& list = m_dialog.Item<CListCtrl>(IDC_ROWS);
    auto* view = dynamic_cast<QTableView*>(m_window.Widget(IDC_ROWS));
    // The widths add up to 380, the least that the columns take together. Below that nothing
    // shrinks, hence the std::max further down.
    for (const auto& [title, width] : {std::pair{u"(", 30}, {u"Field", 100}, {u"Value", 200}, {u"And/Or", 50}})
        list.AddColumn(title, width);
    list.SetGrowingColumns({1, 2});
    const auto widths = [&] {
        std::vector<int> each;
        for (int column = 0; column < 4; ++column)
            each.push_back(view->columnWidth(column));
        return each;
    };
    for (const int wide : {700, 1400}) {
        m_window.Resize(wide, 500);
        // Lets Qt lay the dialog out at its new size before the widths are read.
        QApplication::processEvents();
        const std::vector<int> now = widths();
        const int room = view->horizontalHeader()->width();
        EXPECT_GT(room, wide / 3) << "the list grows with the dialog";
        EXPECT_EQ(now[0], 30);
        EXPECT_EQ(now[3], 50);
        EXPECT_EQ(now[0] + now[1] + now[2] + now[3], std::max(room, 380)) << wide;
        // The second growing column started twice as wide as the first and stays so. With 680 to
        // fill, 600 remain beside 30 and 50, which makes 200 and 400; the tolerance is for
        // rounding.
        EXPECT_NEAR(now[2], 2 * now[1], 2) << wide;
    }
    // The dialog is resized afterwards, since it is the next spreading that could put the column
    // back to 50.
    view->horizontalHeader()->resizeSection(3, 80); // by the user
    m_window.Resize(700, 500);
    QApplication::processEvents();
    EXPECT_EQ(widths()[3], 80);
}

TEST_F(Controls, OwnerDrawingReachesListsAndTheClosedCombo)
{
    struct RedCombo : CComboBox {
        RedCombo() { SetOwnerDraw(); }
        void DrawItem(CPainter& painter, const DrawItemInfo& item) override
        {
            painter.FillRect(item.rect, RGB(255, 0, 0));
        }
    };
    struct RedList : CCheckListBox {
        RedList() { SetOwnerDraw(30); }
        void DrawItem(CPainter& painter, const DrawItemInfo& item) override
        {
            painter.FillRect(item.rect, RGB(255, 0, 0));
        }
    };
    Filled<RedCombo>(IDC_KIND).SetCurSel(0);
    // With rows 30 high the second one covers y from 30 to 59, so this is its last line of pixels.
    EXPECT_EQ(Filled<RedList>(IDC_SOURCE).ItemFromPoint({5, 59}), 1);

    // The height of 11 lies within the first row of the list as well as in the field of the closed
    // combo.
    const auto colorAt = [&](int id, int x) { return m_window.Widget(id)->grab().toImage().pixelColor(x, 11); };
    EXPECT_EQ(colorAt(IDC_KIND, 40), Qt::red);
    EXPECT_EQ(colorAt(IDC_SOURCE, 40), Qt::red);
    EXPECT_NE(colorAt(IDC_SOURCE, 9), Qt::red); // the check box
}

TEST_F(Controls, ADropThatAListRefusesDoesNotFallThroughToTheDialog)
{
    // Accepts a single format, which it remembers from entering until leaving. OnDrop notes that
    // format, so the list tells what was dropped where.
    struct Target : COleDropTarget {
        void OnDragEnter(const COleDataObject& data, CPoint) override { entered = data.format; }
        DROPEFFECT OnDragOver(CPoint) override { return entered == accepted ? DROPEFFECT_COPY : DROPEFFECT_NONE; }
        DROPEFFECT OnDrop(CPoint, DROPEFFECT effect) override
        {
            dropped.push_back(entered);
            return effect;
        }
        void OnDragLeave() override { entered.clear(); }

        CString accepted, entered;
        std::vector<CString> dropped;
    } list, page;
    list.accepted = u"name";
    page.accepted = u"size";
    list.Register(m_dialog.Item(IDC_TARGET));
    page.Register(m_dialog);
    auto& source = Filled<CListBox>(IDC_SOURCE);
    // The entry's own text serves as the format, so the choice of entry decides which of the two
    // targets would take it.
    source.onBeginDrag = [&](int index) { DoDragDrop(source, {source.GetText(index)}); };

    m_window.Drag(IDC_SOURCE, u"name", IDC_TARGET);
    // The page would accept size, but the pointer is over a control with a target of its own, and
    // that one's refusal is final.
    m_window.Drag(IDC_SOURCE, u"size", IDC_TARGET);
    m_window.Drag(IDC_SOURCE, u"size", IDC_SOURCE, 3); // never leaves the entry
    EXPECT_THAT(list.dropped, ElementsAre(u"name"));
    EXPECT_THAT(page.dropped, ElementsAre());

    // The source list has no target registered, so here the drop does go to the dialog beneath.
    // Passing over other entries must not have moved the selection either.
    m_window.Drag(IDC_SOURCE, u"size", IDC_SOURCE, 0);
    EXPECT_THAT(page.dropped, ElementsAre(u"size"));
    EXPECT_EQ(source.GetSelectedText(), u"size");
}

// A dialog's controls go before its widgets, which may still hear of the mouse meanwhile.
TEST_F(Controls, ATreeTellsNothingOnceItsControlIsGone)
{
    // Held by pointer so that the control can be destroyed in the middle of the test while its
    // widget is still there.
    auto tree = std::make_unique<CTreeCtrl>();
    ASSERT_TRUE(tree->Create(m_dialog, 1));
    tree->SetItemText(tree->InsertItem(HTREEITEM::None), u"dragged");
    tree->onBeginDrag = [this](HTREEITEM) { m_log.emplace_back(u"drag"); };
    // A QPointer turns null when its widget is deleted, which lets the test make sure below that
    // the second drag still has a live widget to act on.
    const QPointer<QTreeWidget> widget = WidgetAs<QTreeWidget>(*tree);
    QWidget& viewport = *widget->viewport();
    const QPointF onItem = widget->visualItemRect(widget->topLevelItem(0)).center();
    // Beyond the distance from which Qt counts a pressed move as a drag.
    const QPointF away = onItem + QPointF(3 * QApplication::startDragDistance(), 0);
    const auto drag = [&] {
        QMouseEvent press(QEvent::MouseButtonPress, onItem, viewport.mapToGlobal(onItem), Qt::LeftButton,
                          Qt::LeftButton, {});
        QMouseEvent move(QEvent::MouseMove, away, viewport.mapToGlobal(away), Qt::NoButton, Qt::LeftButton, {});
        // sendEvent delivers at once and does not run the event loop, so the second drag gives a
        // deletion that is still pending no chance to happen. Sending goes to the viewport, whose
        // coordinates visualItemRect uses.
        QApplication::sendEvent(&viewport, &press);
        QApplication::sendEvent(&viewport, &move);
    };
    drag();
    EXPECT_EQ(TakeLog(), u"drag");

    tree.reset();
    ASSERT_TRUE(widget) << "deleted later";
    drag();
    EXPECT_EQ(TakeLog(), u"");
}

} // namespace
