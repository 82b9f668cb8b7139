#pragma once

#include "host/api/documents.h"

#include <QPointF>
#include <QRect>
#include <QSize>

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

// Paints one area of the canvas afresh.
void PaintDrawing(QPainter& painter, const QRect& area, const YkApDocument& document, const Viewport& viewport);
