/*
 * Puts an icon into a QLabel, either a named one or the style's warning sign.
 */
#include "platform/ui/controls/static.h"

#include "platform/ui/qt/widgets.h"

#include <QImageReader>
#include <QLabel>
#include <QStyle>

void CStatic::SetIcon(CStringView iconName)
{
    // The size is read from the image itself, so the icon is shown unscaled.
    if (auto* label = WidgetAs<QLabel>(*this))
        label->setPixmap(LoadIcon(iconName).pixmap(QImageReader(IconLocation(iconName)).size()));
}

void CStatic::SetWarningIcon()
{
    constexpr int kSize = 32;
    if (auto* label = WidgetAs<QLabel>(*this))
        label->setPixmap(label->style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(kSize));
}
