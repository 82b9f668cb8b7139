#pragma once

#include "platform/ui/docking/dock_control_bar.h"

class CZpUiPalette;

// A dock control bar that holds a palette.
class CZpUiPaletteSet : public CZpUiDockControlBar {
public:
    // Creates the palette's window, which fills the set. The palette stays the caller's.
    bool AddPalette(CZpUiPalette& palette, CStringView name);
};

// A panel inside a palette set.
class CZpUiPalette : public CWnd {
public:
    virtual CSize GetMinimumSize() const = 0;
};
