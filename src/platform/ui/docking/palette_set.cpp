#include "platform/ui/docking/palette_set.h"

#include "platform/ui/qt/bridge.h"

#include <QWidget>

bool CZpUiPaletteSet::AddPalette(CZpUiPalette& palette, CStringView name)
{
    if (!palette.Create(*this))
        return false;
    // No narrower than what it holds needs, so that a toolbar in it is never cut.
    const CSize minimum = palette.GetMinimumSize();
    QWidget* widget = WidgetOf(palette);
    widget->setMinimumSize(QSize(minimum.cx, minimum.cy).expandedTo(widget->minimumSizeHint()));
    WidgetOf(palette)->setAccessibleName(ToQString(name));
    return true;
}
