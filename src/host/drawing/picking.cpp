/*
 * Finds objects by a point or by a window. Both searches let forEachVisible narrow the drawing
 * down by extents and then test each candidate more closely. As it visits the members of blocks
 * but not the block references, PickObject returns a member itself, while ObjectsInWindow climbs
 * to the outermost block.
 */
#include "host/drawing/picking.h"

#include <cmath>

namespace {

double Distance(YkGePoint from, YkGePoint to)
{
    return std::hypot(to.x - from.x, to.y - from.y);
}

double DistanceToSegment(YkGePoint point, YkGePoint start, YkGePoint end)
{
    const double dx = end.x - start.x;
    const double dy = end.y - start.y;
    const double lengthSquared = dx * dx + dy * dy;
    // The share of the way from start to end at which the point projects onto the line; a segment
    // without length uses its start. From (0,0) to (10,0), the point (13,4) gives 1.3, clamped to
    // 1, and so a distance of 5.
    const double along = lengthSquared > 0 ? ((point.x - start.x) * dx + (point.y - start.y) * dy) / lengthSquared : 0;
    const double share = std::clamp(along, 0.0, 1.0);
    return Distance(point, {start.x + share * dx, start.y + share * dy});
}

double DistanceToOutline(YkGePoint point, const YkDbEntity& entity, const YkDbExtents& box)
{
    if (const auto* line = entity.as<YkDbLine>())
        return DistanceToSegment(point, line->start, line->end);
    if (const auto* leader = entity.as<YkDbLeader>())
        return DistanceToSegment(point, leader->tip, leader->tail);
    if (const auto* circle = entity.as<YkDbCircle>())
        return std::abs(Distance(point, circle->center) - circle->radius);
    // Rectangles and texts are left, and both are measured to the four edges of their box.
    const YkGePoint upperLeft{box.min.x, box.max.y};
    const YkGePoint lowerRight{box.max.x, box.min.y};
    return std::min({DistanceToSegment(point, box.min, upperLeft), DistanceToSegment(point, box.min, lowerRight),
                     DistanceToSegment(point, box.max, upperLeft), DistanceToSegment(point, box.max, lowerRight)});
}

bool Surrounds(const YkDbEntity& entity, const YkDbExtents& box, YkGePoint point)
{
    if (const auto* circle = entity.as<YkDbCircle>())
        return Distance(point, circle->center) <= circle->radius;
    // Rectangles do not count, so a point well inside one does not pick it.
    return entity.as<YkDbText>() && box.contains({point, point});
}

} // namespace

YkDbObjectId PickObject(const YkDbDatabase& drawing, YkGePoint point, double tolerance)
{
    YkDbObjectId best;
    double bestRank = std::numeric_limits<double>::max();
    const YkDbExtents near{{point.x - tolerance, point.y - tolerance}, {point.x + tolerance, point.y + tolerance}};
    drawing.forEachVisible(near, [&](YkDbObjectId id, const YkDbEntity& entity, const YkDbExtents& box) {
        const double distance = DistanceToOutline(point, entity, box);
        if (distance > tolerance && !Surrounds(entity, box, point))
            return;
        // Outline hits rank by distance, at most the tolerance; hits inside rank above that by
        // width. With a tolerance of 2, an outline 1.5 away ranks 1.5 and a surrounding circle of
        // radius 5 ranks 12. On a tie the later object wins.
        const double rank = distance <= tolerance ? distance : tolerance + box.width();
        if (rank <= bestRank) {
            best = id;
            bestRank = rank;
        }
    });
    return best;
}

YkDbObjectIdArray ObjectsInWindow(const YkDbDatabase& drawing, const YkDbExtents& window, WindowMode mode)
{
    YkDbObjectIdArray found;
    drawing.forEachVisible(window, [&](YkDbObjectId id, const YkDbEntity& entity, const YkDbExtents& box) {
        // A rectangle around the whole window is passed over in both modes, so objects within a
        // frame can be selected without it.
        const bool framesTheWindow = entity.as<YkDbRectangle>() && box.contains(window);
        if (!framesTheWindow)
            found.push_back(drawing.outermost(id));
    });
    // Several members may lead to the same block, and std::unique drops only neighbours, hence the
    // sort.
    std::ranges::sort(found);
    found.erase(std::unique(found.begin(), found.end()), found.end());
    // So far a touch was enough. The test takes the extents of the whole block, not just of the
    // member that was found.
    if (mode == WindowMode::Inside)
        std::erase_if(found, [&](YkDbObjectId id) { return !window.contains(drawing.entity(id)->extents()); });
    return found;
}
