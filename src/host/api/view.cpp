#include "host/api/view.h"

#include "host/core/host_state.h"
#include "platform/ui/painter.h"

bool ykedSetView(YkGePoint center, double width, double height)
{
    YkApDocument* document = ykDocManagerPtr()->curDocument();
    if (!document)
        return false;
    const double needed = std::max(height, width / TheScreen().AspectRatio());
    document->setView({center, needed > 0 ? needed : document->view().height});
    return true;
}

void ykedUpdateDisplay()
{
    TheScreen().PaintNow();
}

COLORREF ykedGetRGB(int color)
{
    return PaletteColor(color);
}
