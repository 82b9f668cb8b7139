/*
 * Fills a combo box with the seven named colours and a last entry for any other, and draws each
 * with a swatch. Item positions, m_entries and colour numbers are tied together: a named colour
 * stands at its number less one. Fill must run before SetColor, which changes the last entry and
 * would make at() throw while the list is empty.
 */
#include "shell/options/combo_color.h"

#include "platform/base/resources.h"
#include "res/strings/options.h"
#include "shell/settings.h"

#include <array>

namespace {

// These are palette numbers and also fix the order of the list, so kColorNames must name the
// colours in the same sequence.
enum NamedColor { kRed = 1, kYellow, kGreen, kCyan, kBlue, kMagenta, kWhite };
constexpr int kLightGrey = 9;
constexpr int kNoColor = ColorEntry::kNoColor;

constexpr std::array kColorNames = {IDS_COLOR_RED,  IDS_COLOR_YELLOW,  IDS_COLOR_GREEN, IDS_COLOR_CYAN,
                                    IDS_COLOR_BLUE, IDS_COLOR_MAGENTA, IDS_COLOR_WHITE};
constexpr int kOtherEntry = kColorNames.size();

constexpr int kItemHeight = 15;
constexpr int kSwatchLeft = 6;
constexpr int kSwatchSize = 10;
constexpr int kTextLeft = 21;

// "White" shows as black or white, whichever the background is not.
void DrawBlackAndWhite(CPainter& painter, const CRect& face)
{
    painter.FillRect(face, RGB(255, 255, 255));
    // The top left, top right and bottom right corners: the half above the diagonal turns black,
    // and the rest stays white.
    const std::array upperRight = {face.TopLeft(), CPoint{face.right, face.top}, CPoint{face.right, face.bottom}};
    painter.FillPolygon(upperRight, RGB(0, 0, 0));
}

// A tiny picture of the colour dialog.
void DrawPalette(CPainter& painter, const CRect& face)
{
    // Measured from the corner of an 8 by 8 face, the size that DrawItem leaves inside the frame.
    // The grey patch covers all of it and must come first, or it would hide the others.
    constexpr std::pair<CRect, int> kPatches[] = {
        {{0, 0, 8, 8}, kLightGrey}, {{0, 0, 8, 1}, kCyan}, {{1, 3, 2, 5}, kBlue},    {{3, 3, 4, 5}, kYellow},
        {{1, 6, 2, 8}, kGreen},     {{3, 6, 4, 8}, kCyan}, {{5, 6, 6, 8}, kMagenta},
    };
    for (const auto& [patch, color] : kPatches) {
        painter.FillRect(
            {face.left + patch.left, face.top + patch.top, face.left + patch.right, face.top + patch.bottom},
            PaletteColor(color));
    }
}

} // namespace

CComboColor::CComboColor()
{
    SetOwnerDraw(kItemHeight);
}

void CComboColor::Fill(int color)
{
    m_entries.clear();
    for (const int name : kColorNames)
        m_entries.push_back({kRed + static_cast<int>(m_entries.size()), LoadString(name)});
    m_entries.push_back({kNoColor, LoadString(IDS_COLOR_OTHER)});
    for (const ColorEntry& entry : m_entries)
        AddString(entry.strName);
    SetColor(color < kRed ? CQelDbNexusSettings::kDefaultMarkColor : color);
}

void CComboColor::SetColor(int color)
{
    m_nColor = color;
    // Choosing a named colour also empties the last entry, so an earlier other colour is not
    // offered again.
    m_entries.at(kOtherEntry).nColor = color > kWhite ? color : kNoColor;
    // Colour 5 selects item 4, and colour 30 selects item 7, the last. Colours below kRed have no
    // item; Fill replaces them with the default before it calls this.
    SetCurSel(color > kWhite ? kOtherEntry : color - kRed);
    // Going from colour 30 to 40 leaves the same item selected, yet its swatch has to change.
    Invalidate();
}

bool CComboColor::IsOtherSelected() const
{
    return GetCurSel() == kOtherEntry;
}

std::optional<int> CComboColor::SelectedColor() const
{
    const int selected = GetCurSel();
    // A negative index means that nothing is selected.
    if (selected < 0 || selected >= static_cast<int>(m_entries.size()))
        return std::nullopt;
    const int color = m_entries[selected].nColor;
    return color >= kRed ? std::optional(color) : std::nullopt;
}

void CComboColor::DrawItem(CPainter& painter, const DrawItemInfo& item)
{
    const CRect& rect = item.rect;
    if (item.item < 0 || item.item >= static_cast<int>(m_entries.size()))
        return;
    const ColorEntry& entry = m_entries[item.item];
    painter.DrawText({rect.left + kTextLeft, rect.top, rect.right, rect.bottom}, entry.strName, item.textColor);

    const int left = rect.left + kSwatchLeft;
    // For an item from 0 to 15 the middle is 7, so the swatch reaches from 2 to 12.
    const int top = rect.CenterPoint().y - kSwatchSize / 2;
    // Fills the whole swatch with the frame colour; the face, one pixel smaller on each side, is
    // painted over it and leaves the edge showing.
    painter.FillRect({left, top, left + kSwatchSize, top + kSwatchSize}, GetSysColor(SysColor::WindowFrame));

    const CRect face{left + 1, top + 1, left + kSwatchSize - 1, top + kSwatchSize - 1};
    const int color = entry.nColor;
    if (color == kWhite)
        DrawBlackAndWhite(painter, face);
    else if (color == kNoColor)
        DrawPalette(painter, face);
    else
        painter.FillRect(face, PaletteColor(color));
}
