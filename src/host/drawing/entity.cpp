/*
 * Computes the box around an entity and names its kind, both according to the shape held in the
 * variant. For a block, ExtentsOf goes through ykdbOpenYkDbEntity to each member and asks for its
 * extents, so nested blocks recurse.
 */
#include "host/drawing/entity.h"

#include "host/drawing/database.h"

#include <array>

namespace {

YkDbExtents Between(YkGePoint first, YkGePoint second)
{
    YkDbExtents box;
    box.add(first);
    box.add(second);
    return box;
}

struct ExtentsOf {
    YkDbExtents operator()(const YkDbLine& line) const { return Between(line.start, line.end); }
    YkDbExtents operator()(const YkDbRectangle& box) const { return Between(box.corner, box.oppositeCorner); }
    YkDbExtents operator()(const YkDbLeader& leader) const { return Between(leader.tip, leader.tail); }

    YkDbExtents operator()(const YkDbCircle& circle) const
    {
        const auto [x, y] = circle.center;
        return Between({x - circle.radius, y - circle.radius}, {x + circle.radius, y + circle.radius});
    }

    YkDbExtents operator()(const YkDbText& text) const
    {
        double longest = 0;
        double length = 0;
        double lineBreaks = 0;
        // Counts UTF-16 units per line and keeps the longest count. A first line of 2 and a second
        // of 4 characters, with height 2 at the origin, give a box from 0 to 4.8 across and from
        // -2.5 to 2 upwards.
        for (const char16_t c : text.text) {
            length = c == u'\n' ? 0 : length + 1;
            lineBreaks += c == u'\n' ? 1 : 0;
            longest = std::max(longest, length);
        }
        const auto [x, y] = text.position;
        return Between({x, y + text.height}, {x + longest * YkDbText::kCharacterWidth * text.height,
                                              y - lineBreaks * YkDbText::kLineSpacing * text.height});
    }

    YkDbExtents operator()(const YkDbBlockReference& block) const
    {
        YkDbExtents box;
        for (const YkDbObjectId id : block.members) {
            // Erased members are skipped, while hidden ones still count.
            if (const YkDbEntity* member = ykdbOpenYkDbEntity(id))
                box.add(member->extents());
        }
        return box;
    }
};

} // namespace

std::u16string_view YkDbEntity::kindName() const
{
    // The order has to follow YkDbShape, since index() picks the name. ReadShape compares the same
    // names, so renaming one here alone makes saved drawings unreadable.
    static constexpr std::array<std::u16string_view, std::variant_size_v<YkDbShape>> kNames = {
        u"line", u"circle", u"rect", u"text", u"leader", u"block"};
    return kNames.at(shape.index());
}

YkDbExtents YkDbEntity::extents() const
{
    return std::visit(ExtentsOf{}, shape);
}

const YkDbEntity* ykdbOpenYkDbEntity(YkDbObjectId id)
{
    const YkDbDatabase* drawing = id.database();
    return drawing ? drawing->entity(id) : nullptr;
}
