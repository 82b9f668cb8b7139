/*
 * Turns paths of item texts into Qt events on the viewport of a tree widget. Find follows a path
 * to its item, PointOf scrolls there and gives a point on it, and Send delivers a mouse event at
 * that point. Clicks and drags end with Hover({}), which sends a leave event and lets posted work
 * run. The place of the last hover over an item is kept for ClickWhereTheMouseRests.
 */
#include "support/ui_tree.h"

#include "platform/ui/application.h"
#include "platform/ui/qt/convert.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

constexpr int kIntoText = 24;

// Follows Qt's convention: `button` is the one whose change caused the event, `held` are those
// down after it. A move therefore has no button of its own, and a release no longer holds the one
// it names.
void Send(QTreeWidget& tree, QEvent::Type type, CPoint point, Qt::MouseButton button, Qt::MouseButtons held)
{
    const QPoint at = ToQPoint(point);
    QMouseEvent event(type, at, tree.viewport()->mapToGlobal(at), button, held, Qt::NoModifier);
    QApplication::sendEvent(tree.viewport(), &event);
}

void PressAndRelease(QTreeWidget& tree, QEvent::Type press, CPoint point, Qt::MouseButton button)
{
    Send(tree, press, point, button, button);
    Send(tree, QEvent::MouseButtonRelease, point, button, Qt::NoButton);
}

QLineEdit* EditorOf(const QTreeWidget& tree)
{
    for (auto* editor : tree.findChildren<QLineEdit*>()) {
        // An editor that has finished may stay behind as a hidden child until Qt deletes it.
        if (!editor->isHidden())
            return editor;
    }
    return nullptr;
}

} // namespace

UiTree::UiTree(const UiWindow& window, int id) : m_pTree(qobject_cast<QTreeWidget*>(window.Widget(id)))
{
    // Throws instead of just failing the test, because the other methods use the pointer
    // unchecked.
    if (!m_pTree)
        throw std::logic_error("the control is no tree");
}

QTreeWidgetItem* UiTree::Find(CStringView path) const
{
    // The invisible root lies above the top-level items, so the first part of a path is looked up
    // like the rest. Among siblings with the same text the first is taken, and a text that
    // contains a slash cannot be named.
    QTreeWidgetItem* item = m_pTree->invisibleRootItem();
    for (const CString& text : Split(path, u'/')) {
        int i = 0;
        while (i < item->childCount() && item->child(i)->text(0) != ToQString(text))
            ++i;
        if (i == item->childCount())
            throw std::logic_error("the tree has no item " + ToUtf8(path));
        item = item->child(i);
    }
    return item;
}

CPoint UiTree::PointOf(CStringView path) const
{
    QTreeWidgetItem* item = Find(path);
    // Also expands collapsed parents; until then the item has no rectangle to aim at.
    m_pTree->scrollToItem(item);
    const QRect rect = m_pTree->visualItemRect(item);
    return {rect.left() + kIntoText, rect.center().y()};
}

std::vector<CString> UiTree::Children(CStringView path) const
{
    std::vector<CString> texts;
    const QTreeWidgetItem* item = Find(path);
    for (int i = 0; i < item->childCount(); ++i)
        texts.push_back(FromQString(item->child(i)->text(0)));
    return texts;
}

CString UiTree::Icon(CStringView path) const
{
    const QTreeWidgetItem* item = Find(path);
    // An icon has no text to compare, so the accessible description is returned, and this makes
    // sure that there is a picture as well.
    EXPECT_FALSE(item->icon(0).pixmap(1).isNull()) << "no picture for " << ToUtf8(path);
    return FromQString(item->data(0, Qt::AccessibleDescriptionRole).toString());
}

CString UiTree::ToolTip(CStringView path) const
{
    return FromQString(Find(path)->toolTip(0));
}

bool UiTree::IsExpanded(CStringView path) const
{
    return Find(path)->isExpanded();
}

CString UiTree::Selected() const
{
    QStringList texts;
    // Climbs from the item to the top and prepends each text, which gives the same form of path
    // that Find takes.
    for (const QTreeWidgetItem* item = m_pTree->selectedItems().value(0); item; item = item->parent())
        texts.prepend(item->text(0));
    return FromQString(texts.join('/'));
}

void UiTree::Click(CStringView path)
{
    PressAndRelease(*m_pTree, QEvent::MouseButtonPress, PointOf(path), Qt::LeftButton);
    Hover({});
}

// Uses the stored point without a new lookup or scrolling, so the click hits the same spot even if
// the tree has changed since Hover.
void UiTree::ClickWhereTheMouseRests()
{
    PressAndRelease(*m_pTree, QEvent::MouseButtonPress, m_mouse, Qt::LeftButton);
    Hover({});
}

void UiTree::DoubleClick(CStringView path)
{
    const CPoint point = PointOf(path);
    PressAndRelease(*m_pTree, QEvent::MouseButtonPress, point, Qt::LeftButton);
    // Qt reports a double click as press, release, double click, release. Both clicks share one
    // point, whatever the first does to the tree.
    PressAndRelease(*m_pTree, QEvent::MouseButtonDblClick, point, Qt::LeftButton);
    Hover({});
}

void UiTree::RightClick(CStringView path)
{
    PressAndRelease(*m_pTree, QEvent::MouseButtonPress, PointOf(path), Qt::RightButton);
    Hover({});
}

void UiTree::Drag(CStringView from, CStringView to, const std::function<void()>& beforeRelease)
{
    const CPoint start = PointOf(from);
    const CPoint end = PointOf(to);
    Send(*m_pTree, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
    // The first move goes just far enough for Qt to take it as a drag of the source item: with a
    // distance of 10 and a start at x 50 it ends at x 60. The second goes to the target.
    for (const CPoint point : {CPoint{start.x + QApplication::startDragDistance(), start.y}, end})
        Send(*m_pTree, QEvent::MouseMove, point, Qt::NoButton, Qt::LeftButton);
    if (beforeRelease)
        beforeRelease();
    Send(*m_pTree, QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    Hover({});
}

void UiTree::Hover(CStringView path)
{
    QEvent leave(QEvent::Leave);
    if (path.empty())
        QApplication::sendEvent(m_pTree->viewport(), &leave);
    else
        Send(*m_pTree, QEvent::MouseMove, m_mouse = PointOf(path), Qt::NoButton, Qt::NoButton);
    AfxGetApp()->RunUntilIdle();
}

void UiTree::Press(Key key)
{
    // UiWindow sends keys to the widget that has the focus, so the tree must take it first.
    m_pTree->setFocus();
    UiWindow(m_pTree).Press(key);
}

bool UiTree::IsEditing() const
{
    return EditorOf(*m_pTree) != nullptr;
}

void UiTree::EnterText(CStringView text)
{
    QLineEdit* editor = EditorOf(*m_pTree);
    ASSERT_NE(editor, nullptr) << "no text is being edited";
    editor->selectAll();
    editor->insert(ToQString(text));
    // Return makes the view's delegate commit the text and close the editor.
    QTest::keyClick(editor, Qt::Key_Return);
    AfxGetApp()->RunUntilIdle();
}
