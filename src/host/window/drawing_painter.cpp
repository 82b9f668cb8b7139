/*
 * Objects of the drawing database are painted in canvas pixels, by way of a Viewport that maps
 * between the two. PaintDrawing() collects what is visible in an area, clears the area and paints
 * the highlighted objects last, so that they lie on top. PixelsOf() widens a changed area by the
 * same overhang that PaintDrawing() searches beyond its own. The two must agree, or remains of
 * pens and arrows could stay behind at the edges.
 */
#include "host/window/drawing_painter.h"

#include "host/api/view.h"
#include "platform/ui/qt/convert.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

constexpr QColor kBackground(33, 40, 48);
constexpr QColor kHighlight(80, 170, 255);
constexpr int kHighlightWidth = 3;

// In pixels.
constexpr double kDotSize = 2;       // anything smaller is painted as a dot
constexpr double kLegibleHeight = 4; // a lower text is painted as its box
constexpr double kArrowLength = 8;
// Covers an arrow's barb of 8 and half the highlighting pen, 1.5, with room to spare; longer
// arrows or wider pens may need more.
constexpr int kOverhang = 12; // how far pens and arrows may reach beyond an object's extents
// Texts of all heights are drawn in this one size and scaled by the painter.
constexpr int kFontSize = 100;

// Above this many objects in one go, speed counts for more than smooth edges.
constexpr size_t kMostSmoothObjects = 5000;

// The box is in pixels. The entity is borrowed from the database, so a piece must not outlive the
// painting it was collected for.
struct Piece {
    const YkDbEntity* entity;
    QRectF box;
};

class ShapePainter {
public:
    ShapePainter(QPainter& painter, const Viewport& viewport) : m_painter(painter), m_viewport(viewport)
    {
        QFont font(QStringLiteral("monospace"));
        font.setStyleHint(QFont::Monospace);
        font.setPixelSize(kFontSize);
        font.setHintingPreference(QFont::PreferNoHinting);
        m_painter.setFont(font);
    }

    void Paint(const Piece& piece)
    {
        const YkDbEntity& entity = *piece.entity;
        // The order of the tests matters. A dot must be small both ways, so a long flat line is
        // still drawn as a line. A text too low to read fails its test and falls through to the
        // last branch, as does a type that is not named here.
        if (piece.box.width() < kDotSize && piece.box.height() < kDotSize)
            m_painter.drawPoint(piece.box.center());
        else if (const auto* line = entity.as<YkDbLine>())
            m_painter.drawLine(m_viewport.ToPixels(line->start), m_viewport.ToPixels(line->end));
        else if (const auto* leader = entity.as<YkDbLeader>())
            PaintLeader(*leader);
        else if (const auto* text = entity.as<YkDbText>(); text && HeightOf(*text) >= kLegibleHeight)
            PaintText(*text);
        else if (entity.as<YkDbCircle>())
            m_painter.drawEllipse(piece.box);
        else
            m_painter.drawRect(piece.box);
    }

private:
    double HeightOf(const YkDbText& text) const { return text.height * m_viewport.PixelsPerUnit(); }

    void PaintLeader(const YkDbLeader& leader)
    {
        constexpr double kBarbAngle = 18;
        const QLineF shaft(m_viewport.ToPixels(leader.tip), m_viewport.ToPixels(leader.tail));
        m_painter.drawLine(shaft);
        // The shaft runs from tip to tail, so both barbs start at the tip and lean back along it.
        // Half the shaft is their limit: one of 10 pixels gets barbs of 5.
        for (const double angle : {shaft.angle() - kBarbAngle, shaft.angle() + kBarbAngle})
            m_painter.drawLine(
                QLineF::fromPolar(std::min(kArrowLength, shaft.length() / 2), angle).translated(shaft.p1()));
    }

    void PaintText(const YkDbText& text)
    {
        // A text 12 pixels high is drawn at a scale of 0.12, and the line spacing shrinks with it.
        const double scale = HeightOf(text) / kFontSize;
        m_painter.translate(m_viewport.ToPixels(text.position));
        m_painter.scale(scale, scale);
        double baseline = 0;
        for (const CString& line : Split(text.text, u'\n')) {
            m_painter.drawText(QPointF(0, baseline), ToQString(line));
            baseline += kFontSize * YkDbText::kLineSpacing;
        }
        // The next shape is given in plain canvas pixels. This also clears a transform set by the
        // caller, so the painter must come without one.
        m_painter.resetTransform();
    }

    QPainter& m_painter;
    const Viewport& m_viewport;
};

bool IsHighlighted(const YkApDocument& document, YkDbObjectId id)
{
    // Goes up through the owners until there is none, so that the parts of a highlighted object
    // are highlighted with it.
    return !id.isNull() && (document.isHighlighted(id) || IsHighlighted(document, document.database()->ownerOf(id)));
}

} // namespace

// A canvas without height counts as one pixel high, which keeps the scale above zero for the
// division in ToDrawing(). The view's height must not be zero.
Viewport::Viewport(const YkView& view, QSize size)
    : m_center(view.center), m_middle(size.width() / 2.0, size.height() / 2.0),
      m_scale(std::max(size.height(), 1) / view.height)
{
}

QPointF Viewport::ToPixels(YkGePoint point) const
{
    // In the drawing y grows upwards, in pixels downwards. With the centre at (0, 0), 2 pixels per
    // unit and a canvas of 800 x 600, (10, 20) lands on (420, 260).
    return m_middle + QPointF(point.x - m_center.x, m_center.y - point.y) * m_scale;
}

YkGePoint Viewport::ToDrawing(QPointF pixel) const
{
    const QPointF offset = (pixel - m_middle) / m_scale;
    return {m_center.x + offset.x(), m_center.y - offset.y()};
}

YkDbExtents Viewport::ToDrawing(const QRectF& area) const
{
    // Built up with add(), because y turns over and a selection window dragged leftwards comes
    // with its corners swapped.
    YkDbExtents box;
    box.add(ToDrawing(area.topLeft()));
    box.add(ToDrawing(area.bottomRight()));
    return box;
}

QRect PixelsOf(const Viewport& viewport, const YkDbExtents& area)
{
    const QRectF pixels = QRectF(viewport.ToPixels(area.min), viewport.ToPixels(area.max)).normalized();
    return pixels.toAlignedRect().adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang);
}

bool PaintDrawing(QPainter& painter, const QRect& area, const YkApDocument& document, const Viewport& viewport,
                  std::optional<bool> smooth)
{
    std::vector<Piece> plain;
    std::vector<Piece> highlighted;
    // Objects just outside the area may reach into it with their pens and arrows; the clipping
    // cuts off the rest.
    const QRect reach = area.adjusted(-kOverhang, -kOverhang, kOverhang, kOverhang);
    document.database()->forEachVisible(
        viewport.ToDrawing(QRectF(reach)), [&](YkDbObjectId id, const YkDbEntity& entity, const YkDbExtents& box) {
            const QRectF pixels = QRectF(viewport.ToPixels(box.min), viewport.ToPixels(box.max)).normalized();
            (IsHighlighted(document, id) ? highlighted : plain).push_back({&entity, pixels});
        });

    const bool fewObjects = smooth.value_or(plain.size() + highlighted.size() <= kMostSmoothObjects);
    painter.setClipRect(area);
    painter.fillRect(area, kBackground);
    painter.setRenderHint(QPainter::Antialiasing, fewObjects);
    ShapePainter shapes(painter, viewport);

    std::optional<int> color;
    for (const Piece& piece : plain) {
        // exchange() gives the colour of the piece before, or none at first, so the pen is set
        // only when the colour changes. Width 0 is one pixel at any scale.
        if (std::exchange(color, piece.entity->color) != color)
            painter.setPen(QPen(ToQColor(ykedGetRGB(*color)), 0));
        shapes.Paint(piece);
    }
    painter.setPen(QPen(kHighlight, fewObjects ? kHighlightWidth : 0));
    for (const Piece& piece : highlighted)
        shapes.Paint(piece);
    return fewObjects;
}
