// What a cell looks like, on the screen and on paper.
#pragma once

#include "platform/grid/grid_columns.h"

#include <QPainter>

constexpr int kCellPadding = 4; // left and right of the text

int RowHeightFor(const QFont& font);
Qt::Alignment ToQtAlignment(ColumnAlignment alignment);
// One line in the painter's font, ending in an ellipsis where it does not fit.
void PaintCellText(QPainter& painter, const QRect& rect, CStringView text, ColumnAlignment alignment,
                   const QColor& color);
