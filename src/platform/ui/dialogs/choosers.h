// The colour and font dialogs. Each answers nothing when it is cancelled.
#pragma once

#include "platform/base/text.h"
#include "platform/ui/geometry.h"

#include <functional>
#include <optional>

class CWnd;

// Offers the drawing palette (see PaletteColor) and answers a colour number.
std::optional<int> ChoosePaletteColor(CWnd* owner, int initialNumber);

struct FontSpec {
    CString face; // empty: the standard font
    int pointSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec&) const = default;
};

struct FontChoice {
    FontSpec font;
    COLORREF color = 0;
};

// onHelp serves the Help button and F1.
std::optional<FontChoice> ChooseFont(CWnd* owner, CStringView title, const FontChoice& initial,
                                     const std::function<void()>& onHelp);
