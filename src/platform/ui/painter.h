// Owner drawing.
#pragma once

#include "platform/base/text.h"
#include "platform/ui/geometry.h"

#include <span>

enum class SysColor { Window, WindowText, WindowFrame, GrayText, Highlight, HighlightText };

COLORREF GetSysColor(SysColor color);

// The drawing palette: 1 red, 2 yellow, 3 green, 4 cyan, 5 blue, 6 magenta, 7 white, 8 and 9 greys,
// 10 to 249 a wheel of hues in ten shades each, 250 to 255 greys. Any other number gives black.
constexpr int kLastPaletteColor = 255;
COLORREF PaletteColor(int number);

// Draws into one item of a control, in the control's font. Valid only during the call it is handed to.
class CPainter {
public:
    virtual ~CPainter() = default;

    virtual void FillRect(const CRect& rect, COLORREF color) = 0;
    virtual void FillPolygon(std::span<const CPoint> corners, COLORREF color) = 0;
    virtual void DrawLine(CPoint from, CPoint to, COLORREF color) = 0;
    virtual void DrawFocusRect(const CRect& rect) = 0;
    // One line from the left edge, centred vertically and clipped to rect.
    virtual void DrawText(const CRect& rect, CStringView text, COLORREF color) = 0;

    virtual int TextWidth(CStringView text) const = 0;
    virtual int AverageCharWidth() const = 0;
};

// The item to draw. The control has already painted its background, highlighted when it is selected,
// and its check box.
struct DrawItemInfo {
    int item = 0;
    int column = 0;
    CRect rect; // without the check box
    bool selected = false;
    COLORREF textColor = 0; // suits the background and the enabled state
};
