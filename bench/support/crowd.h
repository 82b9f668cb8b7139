// A drawing that is full of small objects.
#pragma once

#include "host/drawing/entity.h"

#include <array>
#include <cstdlib>

// The object `index` of a crowd of circles, lines, rectangles and texts, 400 a row, 10 units apart.
inline YkDbEntity CrowdMember(int index)
{
    constexpr int kPerRow = 400;
    const auto [row, column] = std::div(index, kPerRow);
    const YkGePoint at{10.0 * column, 10.0 * row};
    const YkGePoint across{at.x + 6, at.y + 6};
    const std::array<YkDbShape, 4> shapes = {YkDbCircle{at, 4}, YkDbLine{at, across}, YkDbRectangle{at, across},
                                             YkDbText{at, u"Oak"}};
    return {shapes.at(index % shapes.size())};
}
