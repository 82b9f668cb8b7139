// For the layers that may see Qt; never included by a public header.
#pragma once

class QPainter;

// What a page is drawn on. The origin is the top left corner of its printable part.
struct PrintCanvas {
    QPainter& painter;
};
