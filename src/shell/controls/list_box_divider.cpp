/*
 * Draws an entry that has text as that text, and an entry without text as a horizontal line
 * halfway down its rectangle, over a fresh window-coloured background.
 */
#include "shell/controls/list_box_divider.h"

void CJexListBoxDivider::DrawItem(CPainter& painter, const DrawItemInfo& item)
{
    const CString text = GetText(item.item);
    if (!text.empty()) {
        painter.DrawText(item.rect, text, item.textColor);
        return;
    }
    const int middle = item.rect.CenterPoint().y;
    painter.FillRect(item.rect, GetSysColor(SysColor::Window)); // a divider never looks selected
    painter.DrawLine({item.rect.left, middle}, {item.rect.right, middle}, GetSysColor(SysColor::WindowText));
}
