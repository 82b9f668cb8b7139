// Between our value types and Qt's. For the layers that may see Qt; never included by a public header.
#pragma once

#include "platform/base/text.h"
#include "platform/ui/input.h"

#include <QColor>
#include <QPoint>
#include <QRect>
#include <QString>

class QFont;
class QKeyEvent;
class QMouseEvent;
struct FontSpec;

inline QString ToQString(CStringView text)
{
    // The length is passed along, so the view need not end in a null character. The result is a
    // copy and may outlive the view.
    return QStringView(text.data(), static_cast<qsizetype>(text.size())).toString();
}
inline CString FromQString(const QString& text)
{
    return text.toStdU16String();
}

inline QPoint ToQPoint(CPoint point)
{
    return {point.x, point.y};
}
inline CPoint FromQPoint(QPoint point)
{
    return {point.x(), point.y()};
}

inline QRect ToQRect(const CRect& rect)
{
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}
inline CRect FromQRect(const QRect& rect)
{
    // CRect's right and bottom lie just outside the rectangle, while QRect::right() is the last
    // column inside. With x 10 and width 20 the right edge must be 30, where right() would give
    // 29.
    return {rect.x(), rect.y(), rect.x() + rect.width(), rect.y() + rect.height()};
}

inline QColor ToQColor(COLORREF color)
{
    return {GetRValue(color), GetGValue(color), GetBValue(color)};
}
inline COLORREF FromQColor(const QColor& color)
{
    // The alpha value is lost, so a translucent colour comes back opaque from ToQColor.
    return RGB(color.red(), color.green(), color.blue());
}

QFont ToQFont(const FontSpec& font);
FontSpec FromQFont(const QFont& font);

KeyEvent FromQKeyEvent(const QKeyEvent& event);
MouseEvent FromQMouseEvent(const QMouseEvent& event);
