/*
 * Provides the points and upright boxes with which the drawing code measures. Both are plain
 * values; a box does not remember what was added, so after a removal it has to be built anew.
 */
#pragma once

#include <algorithm>
#include <limits>

// A point in drawing units. Drawings are flat; y grows upwards.
struct YkGePoint {
    double x = 0;
    double y = 0;

    bool operator==(const YkGePoint&) const = default;
};

// An upright box. Starts out empty and grows around whatever is added.
struct YkDbExtents {
    YkGePoint min{std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};
    YkGePoint max{std::numeric_limits<double>::lowest(), std::numeric_limits<double>::lowest()};

    // A box around a single point is not empty. Ask this before width(), height() or center(),
    // which are meaningless for an empty box.
    bool isEmpty() const { return min.x > max.x || min.y > max.y; }
    double width() const { return max.x - min.x; }
    double height() const { return max.y - min.y; }
    YkGePoint center() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }

    void add(YkGePoint point) { add(YkDbExtents{point, point}); }
    void add(const YkDbExtents& other)
    {
        min = {std::min(min.x, other.min.x), std::min(min.y, other.min.y)};
        max = {std::max(max.x, other.max.x), std::max(max.y, other.max.y)};
    }

    bool intersects(const YkDbExtents& other) const
    {
        // Edges count, so boxes that merely touch do intersect.
        return min.x <= other.max.x && other.min.x <= max.x && min.y <= other.max.y && other.min.y <= max.y;
    }
    bool contains(const YkDbExtents& other) const
    {
        // Equal boxes contain each other, and an empty one counts as contained.
        return min.x <= other.min.x && other.max.x <= max.x && min.y <= other.min.y && other.max.y <= max.y;
    }
};
