#pragma once

#include "host/drawing/geometry.h"
#include "platform/ui/geometry.h"

// Centres the current drawing's view on the point and zooms so that it shows at least the given
// width and height. With both 0 it keeps its size. False without a drawing.
bool ykedSetView(YkGePoint center, double width = 0, double height = 0);

// Repaints the drawing now rather than when the host is next idle.
void ykedUpdateDisplay();

// The colour that a number from 1 to 255 stands for.
COLORREF ykedGetRGB(int color);
