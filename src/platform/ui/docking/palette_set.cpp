#include "platform/ui/docking/palette_set.h"

#include "platform/ui/qt/bridge.h"

bool CZpUiPaletteSet::AddPalette(CZpUiPalette& palette, CStringView name)
{
    if (!palette.Create(*this))
        return false;
    const CSize minimum = palette.GetMinimumSize();
    WidgetOf(palette)->setMinimumSize(minimum.cx, minimum.cy);
    WidgetOf(palette)->setAccessibleName(ToQString(name));
    return true;
}
