/*
 * Mouse and wheel events become picks, pans and zooms of the current document, and painting goes
 * through a pixmap that is kept between paint events. Invalidate() marks the pixmap, or an area of
 * it, as out of date; the next paintEvent() has UpdatePicture() repair it and then copies the
 * exposed parts to the widget. A press starts a drag, moves extend it, and the release decides
 * what it meant. A pick answers a prompt for a point or one object, adds to m_gathered for a
 * prompt for objects, and changes the pick-first set when no prompt waits. EndPrompt() empties
 * m_gathered, so read Gathered() before it.
 */
#include "host/window/canvas.h"

#include "host/api/editor.h"
#include "host/api/selection.h"
#include "host/core/notation.h"
#include "host/drawing/picking.h"

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace {

constexpr double kPickTolerance = 5; // pixels
// Measured as horizontal plus vertical distance from the press, so that a slightly unsteady click
// still counts as a click.
constexpr int kDragThreshold = 5;
constexpr double kZoomPerNotch = 1.25;
constexpr double kAnglePerNotch = 120;
// Past this many separate areas waiting to be painted, they are painted as the one rectangle around them: a region of
// many rectangles costs more to keep than what lies between them costs to paint.
constexpr int kMostStaleAreas = 32;

YkApDocument* CurrentDocument()
{
    return ykDocManagerPtr()->curDocument();
}

// Without `toggle` the union; with it, objects that are all selected already are taken out.
YkDbObjectIdArray Merged(YkDbObjectIdArray selection, const YkDbObjectIdArray& objects, bool toggle)
{
    const std::unordered_set<YkDbObjectId> selected(selection.begin(), selection.end());
    const size_t before = selection.size();
    std::ranges::copy_if(objects, std::back_inserter(selection),
                         [&](YkDbObjectId id) { return !selected.contains(id); });
    // Nothing was added, so each object was selected already. From {1, 2}, toggling {2, 3} gives
    // {1, 2, 3}, but toggling {2} gives {1}.
    if (toggle && selection.size() == before) {
        const std::unordered_set<YkDbObjectId> unwanted(objects.begin(), objects.end());
        std::erase_if(selection, [&](YkDbObjectId id) { return unwanted.contains(id); });
    }
    return selection;
}

} // namespace

Canvas::Canvas()
{
    setObjectName(QStringLiteral("canvas"));
    // Qt then does not erase the background, so both branches of paintEvent() must cover every
    // exposed pixel.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setContextMenuPolicy(Qt::PreventContextMenu);
    // Without tracking, moves arrive only while a button is down and onPointerMoved would fall
    // silent in between.
    setMouseTracking(true);
    setCursor(Qt::CrossCursor);
    setMinimumSize(200, 120);
}

void Canvas::BeginPrompt(Prompt::Kind kind)
{
    m_prompt = kind;
}

void Canvas::EndPrompt()
{
    m_prompt.reset();
    ykedHighlight(std::exchange(m_gathered, {}), false);
}

void Canvas::Invalidate()
{
    m_staleArea = {};
    // Without a view ShiftOfPicture() answers nothing, so the next paint redoes everything.
    // Further calls before then ask for no second update().
    if (std::exchange(m_pictureView, std::nullopt))
        update();
}

void Canvas::Invalidate(const YkDbExtents& area)
{
    if (!m_pictureView || area.isEmpty())
        return;
    // Measured in the view the picture was painted in, not the document's present one:
    // UpdatePicture() moves these areas along with the picture.
    const QRect pixels = PixelsOf(Viewport(*m_pictureView, size()), area).intersected(rect());
    if (pixels.isEmpty())
        return;
    m_staleArea += pixels;
    if (m_staleArea.rectCount() <= kMostStaleAreas)
        return update(pixels);
    m_staleArea = m_staleArea.boundingRect();
    update(m_staleArea);
}

void Canvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (const YkApDocument* document = CurrentDocument()) {
        UpdatePicture(*document);
        for (const QRect& area : event->region()) {
            // The source rectangle counts the pixmap's own pixels. At a ratio of 1.5, an area at
            // (10, 20) of 100 x 50 is read from (15, 30), 150 x 75.
            const QRectF inPicture(QPointF(area.topLeft()) * devicePixelRatioF(),
                                   QSizeF(area.size()) * devicePixelRatioF());
            painter.drawPixmap(area, m_picture, inPicture);
        }
        // Drawn on the widget and not into the picture, so that moving the window leaves nothing
        // to repair there.
        PaintSelectionWindow(painter);
    } else {
        painter.fillRect(rect(), palette().mid());
        painter.drawText(rect(), Qt::AlignCenter,
                         QStringLiteral("No drawing is open. Choose File > New or File > Open."));
    }
}

// A drawing that is centred, as after "Zoom to All", goes on filling the canvas when a bar docks or the window changes.
// One that was wholly in view, but is no longer, is zoomed to all.
void Canvas::resizeEvent(QResizeEvent* event)
{
    YkApDocument* document = CurrentDocument();
    // The sizes are divided by below. The first resize has no valid old size and ends here too.
    if (!document || event->oldSize().isEmpty() || size().isEmpty())
        return;
    YkDbExtents all;
    for (const YkDbObjectId id : document->database()->objects())
        all.add(document->database()->entity(id)->extents());
    if (all.isEmpty())
        return;
    // The view height at which everything just fits. For a drawing of 400 x 100 that is 200 on a
    // canvas of 800 x 400, and 400 on one of 400 x 400.
    const auto neededHeight = [&](QSize canvas) {
        return std::max(all.height(), all.width() * canvas.height() / canvas.width());
    };
    const YkView view = document->view();
    // An offset of the centres costs room twice. In a view 100 wide, a drawing 60 wide fits while
    // it is at most 20 off centre.
    const auto showsAll = [&](QSize canvas) {
        const double width = view.height * canvas.width() / canvas.height();
        return std::abs(all.center().x - view.center.x) * 2 + all.width() <= width &&
               std::abs(all.center().y - view.center.y) * 2 + all.height() <= view.height;
    };
    // Scaling by the ratio keeps any margin: 220 for a needed 200 becomes 440 for a needed 400. A
    // drawing that is a single point needs no height, and the ratio would be 0 / 0.
    if (view.center == all.center() && neededHeight(size()) > 0)
        document->setView({view.center, view.height * (neededHeight(size()) / neededHeight(event->oldSize()))});
    else if (showsAll(event->oldSize()) && !showsAll(size()))
        document->zoomToExtents();
}

// Paints what has come into sight and what has changed; the whole picture only when it is new or out of date.
void Canvas::UpdatePicture(const YkApDocument& document)
{
    QRegion stale = rect();
    // Taken out even when the whole picture is redone, because the areas mean nothing in a later
    // view.
    const QRegion changed = std::exchange(m_staleArea, {});
    if (m_picture.size() != size() * devicePixelRatioF()) {
        m_picture = QPixmap(size() * devicePixelRatioF());
        m_picture.setDevicePixelRatio(devicePixelRatioF());
    } else if (const auto shift = ShiftOfPicture(document)) {
        const QPoint inDevicePixels = *shift * devicePixelRatioF();
        m_picture.scroll(inDevicePixels.x(), inDevicePixels.y(), m_picture.rect());
        // What the moved picture still covers needs no painting. Moved 30 pixels right, it leaves
        // a strip 30 wide at the left edge.
        stale -= rect().translated(*shift);
        stale += changed.translated(*shift);
    }
    QPainter painter(&m_picture);
    // Only a whole painting decides anew about smooth lines. Strips and patches follow m_smooth,
    // or they would stand out from the rest.
    if (stale == QRegion(rect())) {
        m_smooth = PaintDrawing(painter, rect(), document, ViewportOf(document));
    } else {
        for (const QRect& area : stale)
            PaintDrawing(painter, area, document, ViewportOf(document), m_smooth);
    }
    m_pictureView = document.view();
}

// How far the kept picture must move to show the present view; nothing unless that is a whole number of pixels.
std::optional<QPoint> Canvas::ShiftOfPicture(const YkApDocument& document) const
{
    constexpr double kRoundingError = 0.01;
    if (!m_pictureView || m_pictureView->height != document.view().height)
        return std::nullopt;
    // If the view's centre goes 10 units right at 2 pixels per unit, the old centre lies 20 pixels
    // left of the middle, and so the picture moves by (-20, 0).
    const QPointF shift = ViewportOf(document).ToPixels(m_pictureView->center) - QRectF(rect()).center();
    // At this distance nothing of the old picture remains in sight. The negated test also catches
    // a shift that is not a number.
    if (!(shift.manhattanLength() < width() + height()))
        return std::nullopt;
    const auto isWhole = [](QPointF point) { return (point - point.toPoint()).manhattanLength() < kRoundingError; };
    // Both kinds of pixel must come out whole: at a ratio of 1.5, a shift of 4 is 6 device pixels
    // and can be scrolled, but 3 is 4.5 and cannot.
    return isWhole(shift) && isWhole(shift * devicePixelRatioF()) ? std::optional(shift.toPoint()) : std::nullopt;
}

void Canvas::PaintSelectionWindow(QPainter& painter) const
{
    if (!m_drag || !m_drag->moved || m_drag->button != Qt::LeftButton || !IsSelecting())
        return;
    // The same test as in Pick(); they must agree, so that the window looks like the mode it will
    // select with.
    const bool crossing = m_drag->latest.x() < m_drag->start.x();
    painter.setPen(QPen(Qt::white, 1, crossing ? Qt::DashLine : Qt::SolidLine));
    painter.setBrush(crossing ? QColor(80, 220, 120, 50) : QColor(80, 140, 255, 50));
    painter.drawRect(QRectF(m_drag->start, m_drag->latest).normalized());
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    setFocus();
    m_drag = Drag{event->button(), event->pos(), event->pos()};
}

void Canvas::mouseMoveEvent(QMouseEvent* event)
{
    YkApDocument* document = CurrentDocument();
    if (!document)
        return;
    if (m_drag && (m_drag->moved || (event->pos() - m_drag->start).manhattanLength() >= kDragThreshold)) {
        // Moves below the threshold leave `latest` at the press, so the first step makes up for
        // them and the grabbed point stays under the pointer.
        const QPoint step = event->pos() - std::exchange(m_drag->latest, event->pos());
        m_drag->moved = true;
        if (m_drag->button != Qt::LeftButton)
            document->setView(
                {ViewportOf(*document).ToDrawing(QRectF(rect()).center() - step), document->view().height});
        update();
    }
    onPointerMoved(PointAt(*document, event->pos()));
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    // Taken out before the callbacks run, so that the canvas is no longer dragging when they are
    // called.
    const auto drag = std::exchange(m_drag, std::nullopt);
    YkApDocument* document = CurrentDocument();
    update();
    if (!drag || !document)
        return;
    if (drag->button == Qt::LeftButton)
        Pick(*document, *drag, event->modifiers().testAnyFlags(Qt::ShiftModifier | Qt::ControlModifier));
    if (drag->button != Qt::RightButton || drag->moved)
        return;
    // A right click with nothing selected first picks what is under the pointer, so that
    // onRightClick can find it in the pick-first set.
    if (!m_prompt && document->pickfirst().empty())
        Pick(*document, *drag, false);
    onRightClick(mapToGlobal(drag->start));
}

void Canvas::wheelEvent(QWheelEvent* event)
{
    YkApDocument* document = CurrentDocument();
    if (!document)
        return;
    const YkView before = document->view();
    // Keeps the point under the pointer in place. With the centre at 0 and the pointer over 100,
    // one notch in puts the pointer over 80, so the centre moves by 20. The second measurement
    // must follow the first setView(), whose view it reads.
    const YkGePoint fixed = ViewportOf(*document).ToDrawing(event->position());
    document->setView(
        {before.center, before.height / std::pow(kZoomPerNotch, event->angleDelta().y() / kAnglePerNotch)});
    const YkGePoint moved = ViewportOf(*document).ToDrawing(event->position());
    document->setView(
        {{before.center.x + fixed.x - moved.x, before.center.y + fixed.y - moved.y}, document->view().height});
}

// Rounded to the decimals that a pixel can tell apart.
CString Canvas::PointAt(const YkApDocument& document, QPoint pixel) const
{
    const Viewport viewport = ViewportOf(document);
    // At 40 pixels per unit this is 100, giving two decimals; at 0.05 it is 0.1, which rounds to
    // tens.
    const double steps = std::pow(10.0, std::ceil(std::log10(viewport.PixelsPerUnit())));
    const YkGePoint point = viewport.ToDrawing(QPointF(pixel));
    return PointText({std::round(point.x * steps) / steps, std::round(point.y * steps) / steps});
}

YkDbObjectId Canvas::ObjectAt(const YkApDocument& document, QPoint pixel) const
{
    const Viewport viewport = ViewportOf(document);
    return PickObject(*document.database(), viewport.ToDrawing(QPointF(pixel)),
                      kPickTolerance / viewport.PixelsPerUnit());
}

void Canvas::Pick(YkApDocument& document, const Drag& drag, bool toggle)
{
    const YkDbDatabase& drawing = *document.database();
    if (m_prompt == Prompt::Kind::Point) {
        onAnswer(PointAt(document, drag.start));
    } else if (m_prompt == Prompt::Kind::Object) {
        const YkDbObjectId picked = ObjectAt(document, drag.start);
        onAnswer(picked.isNull() ? u"none" : ToText(picked.number()));
    } else if (IsSelecting() && drag.moved) {
        const auto mode = drag.latest.x() < drag.start.x() ? WindowMode::Crossing : WindowMode::Inside;
        const YkDbExtents window = ViewportOf(document).ToDrawing(QRectF(drag.start, drag.latest));
        Select(document, ObjectsInWindow(drawing, window, mode), toggle);
    } else if (IsSelecting()) {
        // A selection takes what outermost() answers, whereas a prompt for one object gets the
        // picked object itself.
        const YkDbObjectId picked = drawing.outermost(ObjectAt(document, drag.start));
        // A click on nothing passes an empty list: it clears the pick-first set, or with `toggle`
        // leaves it alone.
        Select(document, picked.isNull() ? YkDbObjectIdArray() : YkDbObjectIdArray{picked}, toggle);
    }
}

void Canvas::Select(YkApDocument& document, const YkDbObjectIdArray& objects, bool toggle)
{
    // While a prompt gathers, a plain pick adds to the set; without a prompt it replaces the
    // pick-first set. The highlighting comes off the old set first, since toggling may take
    // objects out.
    if (m_prompt) {
        document.setHighlighted(m_gathered, false);
        m_gathered = Merged(m_gathered, objects, toggle);
        document.setHighlighted(m_gathered, true);
    } else if (document.isQuiescent()) {
        document.setPickfirst(toggle ? Merged(document.pickfirst(), objects, true) : objects);
    }
}
