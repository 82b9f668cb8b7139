/*
 * Supplies colours for owner drawing. GetSysColor reads the application's current palette at each
 * call, so a change of theme shows at the next drawing. PaletteColor maps a number to a named
 * colour, a computed hue or a grey.
 */
#include "platform/ui/painter.h"

#include "platform/ui/qt/convert.h"

#include <QGuiApplication>
#include <QPalette>

#include <array>

namespace {

// The position in the array is the palette number, so the order must not change.
constexpr std::array kNamedColors{RGB(0, 0, 0),       RGB(255, 0, 0),    RGB(255, 255, 0), RGB(0, 255, 0),
                                  RGB(0, 255, 255),   RGB(0, 0, 255),    RGB(255, 0, 255), RGB(255, 255, 255),
                                  RGB(128, 128, 128), RGB(192, 192, 192)};
constexpr int kFirstWheelColor = 10;
constexpr int kFirstGrey = 250;
constexpr int kShadesPerHue = 10;
constexpr int kDegreesPerHue = 15;
constexpr int kDarkeningPerShadePair = 40;
constexpr int kGreyStep = 36;
constexpr int kFull = 255;

// Shades come in pairs, strong and pale, from bright to dark.
COLORREF WheelColor(int position)
{
    // Palette number 35 is position 25: shade 5 of hue 30, with saturation 127 because the shade
    // is odd, and brightness 255 - 2 * 40 = 175.
    const int shade = position % kShadesPerHue;
    return FromQColor(QColor::fromHsv(position / kShadesPerHue * kDegreesPerHue, shade % 2 == 0 ? kFull : kFull / 2,
                                      kFull - shade / 2 * kDarkeningPerShadePair));
}

} // namespace

COLORREF GetSysColor(SysColor color)
{
    const QPalette palette = QGuiApplication::palette();
    switch (color) {
    case SysColor::Window:
        return FromQColor(palette.color(QPalette::Active, QPalette::Base));
    case SysColor::WindowFrame:
        return FromQColor(palette.color(QPalette::Active, QPalette::Shadow));
    case SysColor::GrayText:
        return FromQColor(palette.color(QPalette::Disabled, QPalette::Text));
    case SysColor::Highlight:
        return FromQColor(palette.color(QPalette::Active, QPalette::Highlight));
    case SysColor::HighlightText:
        return FromQColor(palette.color(QPalette::Active, QPalette::HighlightedText));
    case SysColor::WindowText:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return FromQColor(palette.color(QPalette::Active, QPalette::Text));
}

COLORREF PaletteColor(int number)
{
    if (number < 0 || number > kLastPaletteColor)
        return kNamedColors.front();
    if (number < kFirstWheelColor)
        return kNamedColors.at(number);
    if (number < kFirstGrey)
        return WheelColor(number - kFirstWheelColor);
    // Runs from 36 for number 250 to 216 for number 255, so neither black nor white is repeated.
    const int grey = (number - kFirstGrey + 1) * kGreyStep;
    return RGB(grey, grey, grey);
}
