#pragma once

#include "host/api/documents.h"

#include <QPointF>
#include <QRect>
#include <QSize>

#include <optional>

class QPainter;

// Maps between drawing units and the pixels of a canvas that shows a view.
class Viewport {
public:
    Viewport(const YkView& view, QSize size);

    double PixelsPerUnit() const { return m_scale; }
    QPointF ToPixels(YkGePoint point) const;
    YkGePoint ToDrawing(QPointF pixel) const;
    YkDbExtents ToDrawing(const QRectF& area) const;

private:
    YkGePoint m_center;
    QPointF m_middle;
    double m_scale;
};

// The pixels where what lies in the area is painted, pens and arrows included.
QRect PixelsOf(const Viewport& viewport, const YkDbExtents& area);

// Paints one area of the canvas afresh. Smooth lines cost too much for many objects: `smooth` says whether to draw
// them, or when it is empty the number of objects in the area decides. Answers what was decided.
bool PaintDrawing(QPainter& painter, const QRect& area, const YkApDocument& document, const Viewport& viewport,
                  std::optional<bool> smooth = {});
