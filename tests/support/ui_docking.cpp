/*
 * Sends mouse, tooltip and context menu events to a docking bar and its toolbar buttons. The
 * functions that change something finish by running the application until it is idle, so that a
 * test sees the result at once.
 */
#include "support/ui_docking.h"

#include "platform/ui/application.h"
#include "platform/ui/qt/convert.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDockWidget>
#include <QTest>
#include <QToolTip>

namespace {

constexpr int kInset = 4;

// On a button 40 wide and 20 high the arrow is hit at (36, 10) and the face at (4, 10).
QPoint PointOn(const QWidget& button, bool arrow)
{
    return {arrow ? button.width() - kInset : kInset, button.height() / 2};
}

} // namespace

void ClickDropDownArrow(const UiWindow& window, int command)
{
    if (QWidget* button = window.Widget(command))
        QTest::mouseClick(button, Qt::LeftButton, {}, PointOn(*button, true));
    AfxGetApp()->RunUntilIdle();
}

CString ToolTipOf(const UiWindow& window, int command, bool overArrow)
{
    QWidget* button = window.Widget(command);
    if (!button)
        return {};
    const QPoint point = PointOn(*button, overArrow);
    QHelpEvent event(QEvent::ToolTip, point, button->mapToGlobal(point));
    QApplication::sendEvent(button, &event);
    CString text = FromQString(QToolTip::text());
    QToolTip::hideText();
    return text;
}

void FloatBar(const UiWindow& bar, bool floating)
{
    // The cast to a reference throws std::bad_cast when the widget is no QDockWidget.
    dynamic_cast<QDockWidget&>(*bar.Widget()).setFloating(floating);
    AfxGetApp()->RunUntilIdle();
}

void RightClickBarTitle(const UiWindow& bar)
{
    const QPoint point(kInset, 1);
    QContextMenuEvent event(QContextMenuEvent::Mouse, point, bar.Widget()->mapToGlobal(point));
    QApplication::sendEvent(bar.Widget(), &event);
    AfxGetApp()->RunUntilIdle();
}
