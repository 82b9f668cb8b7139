#pragma once

#include "platform/ui/controls/list_box.h"

// A list box whose empty entries are drawn as divider lines.
class CJexListBoxDivider : public CZpUiListBox {
public:
    CJexListBoxDivider() { SetOwnerDraw(); }

protected:
    void DrawItem(CPainter& painter, const DrawItemInfo& item) override;
};
