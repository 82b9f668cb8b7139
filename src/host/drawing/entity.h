#pragma once

#include "host/drawing/geometry.h"
#include "host/drawing/object_id.h"
#include "platform/base/text.h"

#include <string_view>
#include <variant>

// Colours are numbers from 1 to 255; see ykedGetRGB. This one is the canvas's own ink.
inline constexpr int kYkDefaultColor = 7;
inline constexpr int kYkLastColor = 255;
inline constexpr double kYkDefaultTextHeight = 2.5;

struct YkDbLine {
    YkGePoint start;
    YkGePoint end;
};

struct YkDbCircle {
    YkGePoint center;
    double radius = 0;
};

struct YkDbRectangle {
    YkGePoint corner;
    YkGePoint oppositeCorner;
};

struct YkDbText {
    // Texts are set in a fixed-pitch font. Both measures are in text heights.
    static constexpr double kCharacterWidth = 0.6;
    static constexpr double kLineSpacing = 1.25;

    YkGePoint position; // left end of the first line's baseline; further lines follow below
    CString text;       // '\n' separates lines
    double height = kYkDefaultTextHeight;
};

// An arrow that leads from a note to what the note is about.
struct YkDbLeader {
    YkGePoint tip;
    YkGePoint tail;
};

// Objects that are selected and erased as one. The members keep their ids and may be block
// references themselves. Made only by YkDbDatabase::makeBlock.
struct YkDbBlockReference {
    YkDbObjectIdArray members;
};

using YkDbShape = std::variant<YkDbLine, YkDbCircle, YkDbRectangle, YkDbText, YkDbLeader, YkDbBlockReference>;

// One object of a drawing, as a value: to change it, copy it and hand the copy to YkDbDatabase::modify.
struct YkDbEntity {
    YkDbShape shape;
    int color = kYkDefaultColor;
    bool visible = true; // a hidden object is neither drawn nor picked
    CString layer{};     // when adding, empty stands for the current layer

    // The shape when it is of that kind, else null.
    template <class Shape>
    const Shape* as() const
    {
        return std::get_if<Shape>(&shape);
    }
    template <class Shape>
    Shape* as()
    {
        return std::get_if<Shape>(&shape);
    }

    // "line", "circle", "rect", "text", "leader" or "block".
    std::u16string_view kindName() const;

    // Empty for a block reference whose members are all erased.
    YkDbExtents extents() const;
};

// The object with this id; null when it is erased or its drawing is closed. The pointer holds until
// the object is next changed.
const YkDbEntity* ykdbOpenYkDbEntity(YkDbObjectId id);
