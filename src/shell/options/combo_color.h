#pragma once

#include "platform/ui/controls/combo_box.h"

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

    int m_nColor = 0; // as last given to SetColor
};
