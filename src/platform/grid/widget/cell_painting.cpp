/*
 * Turns a cell's value into one line of text cut to its cell, and gives the table, the headers and
 * the editor a common row height and alignment.
 */
#include "platform/grid/widget/cell_painting.h"

#include "platform/ui/qt/convert.h"

int RowHeightFor(const QFont& font)
{
    constexpr int kSpaceAroundLine = 6;
    return QFontMetrics(font).height() + kSpaceAroundLine;
}

Qt::Alignment ToQtAlignment(ColumnAlignment alignment)
{
    switch (alignment) {
    case ColumnAlignment::MiddleCenter:
        return Qt::AlignHCenter | Qt::AlignVCenter;
    case ColumnAlignment::MiddleRight:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

void PaintCellText(QPainter& painter, const QRect& rect, CStringView text, ColumnAlignment alignment,
                   const QColor& color)
{
    if (text.empty())
        return;
    QString line = ToQString(text);
    // A tab or line break inside the value becomes a space, so that a value of several lines reads
    // as one.
    std::replace_if(
        line.begin(), line.end(), [](QChar c) { return c < u' '; }, u' ');
    // A cell 100 wide leaves 92 for the text, and the ellipsis is reckoned against that.
    const QRect inner = rect.adjusted(kCellPadding, 0, -kCellPadding, 0);
    painter.setPen(color);
    painter.drawText(inner, static_cast<int>(ToQtAlignment(alignment)) | Qt::TextSingleLine,
                     painter.fontMetrics().elidedText(line, Qt::ElideRight, inner.width()));
}
