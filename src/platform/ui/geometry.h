// Points, rectangles and colours, in device-independent pixels.
#pragma once

#include <cstdint>

struct CPoint {
    int x = 0;
    int y = 0;

    bool operator==(const CPoint&) const = default;
};

struct CSize {
    int cx = 0;
    int cy = 0;
};

// The right and bottom edges lie just outside the rectangle.
struct CRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CPoint TopLeft() const { return {left, top}; }
    // Integer division drops the half: for edges 0 and 5 the centre is 2.
    CPoint CenterPoint() const { return {left + Width() / 2, top + Height() / 2}; }
    // Of the rectangle {0, 0, 10, 10}, (9, 9) is inside and (10, 10) is not. An empty rectangle
    // contains no point.
    bool PtInRect(CPoint point) const
    {
        return point.x >= left && point.x < right && point.y >= top && point.y < bottom;
    }
    bool operator==(const CRect&) const = default;
};

// A colour as 0x00BBGGRR.
using COLORREF = std::uint32_t;

// Each part must lie in 0 to 255; a larger one would spill into its neighbour. RGB(255, 128, 0)
// gives 0x000080FF.
constexpr COLORREF RGB(int red, int green, int blue)
{
    return static_cast<COLORREF>(red | green << 8 | blue << 16);
}
constexpr int GetRValue(COLORREF color)
{
    return static_cast<int>(color & 0xFFU);
}
// The shift binds before the mask: 0x000080FF becomes 0x80, which is 128.
constexpr int GetGValue(COLORREF color)
{
    return static_cast<int>(color >> 8 & 0xFFU);
}
constexpr int GetBValue(COLORREF color)
{
    return static_cast<int>(color >> 16 & 0xFFU);
}
