#pragma once

#include "platform/ui/controls/combo_box.h"

// An entry of the list: its colour number, or kNoColor for the last entry while it holds none.
struct ColorEntry {
    static constexpr int kNoColor = -1;

    int nColor = kNoColor;
    CString strName;
};

// Offers the seven named colours of the drawing palette, each with a swatch, and a last entry for any other colour.
class CComboColor : public CYkUiComboBox {
public:
    CComboColor();

    // Adds the entries and selects `color`.
    void Fill(int color);
    void SetColor(int color);
    int GetColor() const { return m_nColor; }

    bool IsOtherSelected() const;
    // The colour of the selected entry; nothing for the last entry while it holds none.
    std::optional<int> SelectedColor() const;

private:
    void DrawItem(CPainter& painter, const DrawItemInfo& item) override;

    std::vector<ColorEntry> m_entries; // one for each item, in the same order
    int m_nColor = 0;                  // as last given to SetColor
};
