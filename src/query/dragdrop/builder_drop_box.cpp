/*
 * Handles drops, removals, the popup menu and the drawing of sort directions for the builder's
 * lists. Each list holds references to the shown list and the sort list and finds its own role by
 * comparing them with itself. A field dropped on the sort list is added to the shown list when it
 * is missing there, and one removed from the shown list also leaves the sort list. Changes by the
 * user end in a call of onEntriesChanged, which must be set by then.
 */
#include "query/dragdrop/builder_drop_box.h"

#include "platform/ui/menu.h"
#include "res/dialogs/query_builder_tab.h"
#include "res/menus/query.h"

#include <array>

CJexBuilderDropBox::CJexBuilderDropBox(CJexBuilderDropBox& shownList, CJexBuilderDropBox& sortList)
    : m_shownList(shownList), m_sortList(sortList)
{
    if (IsSortList())
        SetOwnerDraw();
    MapCommand(ID_BUILDER_REMOVE_FIELD, [this] { RemoveSelected(); });
    MapCommand(ID_BUILDER_REMOVE_ALL, [this] { RemoveAll(); });
}

int CJexBuilderDropBox::IndexOf(CStringView field) const
{
    const int index = FindStringExact(field);
    return GetText(index) == field ? index : kNone;
}

DROPEFFECT CJexBuilderDropBox::CanDrop(const CJexTargetObject& payload) const
{
    // A drag that starts and ends in the sort list changes the order, so the field being there
    // already is no obstacle.
    if (IsSortList() && payload.sourceId == IDC_BUILDER_SORT_FIELDS)
        return DROPEFFECT_MOVE;
    // The sort list takes fields from other sources too, the shown list only from the field list,
    // and a list with neither role takes nothing.
    const bool takesSource = IsSortList() || (IsShownList() && payload.sourceId == IDC_QUERY_FIELDS);
    return takesSource && !Holds(payload.text) ? DROPEFFECT_COPY : DROPEFFECT_NONE;
}

DROPEFFECT CJexBuilderDropBox::OnDrop(const CJexTargetObject& payload, CPoint point)
{
    const DROPEFFECT effect = CanDrop(payload);
    if (effect == DROPEFFECT_NONE)
        return effect;
    if (effect == DROPEFFECT_MOVE)
        MoveEntry(payload.text, point);
    else
        CJexDropBox::OnDrop(payload, point);
    // After a drop on the shown list itself the base class has just added the field, so this acts
    // only for the sort list.
    if (!m_shownList.Holds(payload.text))
        m_shownList.SetCurSel(m_shownList.AddString(payload.text));
    onEntriesChanged();
    return effect;
}

// Below the last entry counts as on it.
void CJexBuilderDropBox::MoveEntry(CStringView field, CPoint point)
{
    // Position and direction are read before the deletion, which shifts the entries below. With a,
    // b, c, dragging a onto c deletes index 0 and inserts at 2, giving b, c, a; dragging c onto a
    // gives c, a, b.
    const int from = IndexOf(field);
    const int to = ItemFromPoint(point);
    const auto direction = GetItemData(from);
    DeleteString(from);
    SetCurSel(InsertString(to == kNone ? GetCount() : to, field, direction));
}

void CJexBuilderDropBox::Remove(CStringView field)
{
    DeleteString(IndexOf(field));
    // Only the shown list passes the removal on: a field that leaves the sort list stays shown.
    if (IsShownList())
        m_sortList.Remove(field);
}

void CJexBuilderDropBox::RemoveSelected()
{
    if (GetCurSel() == kNone || !(IsShownList() || IsSortList()))
        return;
    Remove(GetSelectedText());
    onEntriesChanged();
}

void CJexBuilderDropBox::RemoveAll()
{
    // The sort list is emptied in either case, since no sort field may remain once the shown list
    // is empty.
    m_sortList.ResetContent();
    if (IsShownList())
        ResetContent();
    onEntriesChanged();
}

// The arrow and paging keys are swallowed: by keyboard, an entry is chosen by typing its first letters.
bool CJexBuilderDropBox::OnKeyDown(const KeyEvent& key)
{
    if (key.key == Key::Delete)
        RemoveSelected();
    return key.key != Key::Character && key.key != Key::Space && key.key != Key::Tab && key.key != Key::Escape &&
           key.key != Key::F1 && !key.alt;
}

bool CJexBuilderDropBox::OnRButtonDown(const MouseEvent& mouse)
{
    SetFocus();
    const auto menu = CMenu::LoadMenu(IDR_BUILDER_LIST_MENU);
    if (!menu || !(IsShownList() || IsSortList()))
        return false;
    // The entry under the pointer is selected first, because the remove command acts on the
    // selection. A click below the entries keeps the selection as it was.
    if (const int index = ItemFromPoint(mouse.point); index != kNone && index != GetCurSel()) {
        SetCurSel(index);
        onSelChange();
    }
    menu->TrackPopupMenu(ClientToScreen(mouse.point), *this);
    return true;
}

// A triangle that points up for an ascending field and down for a descending one, then the name.
void CJexBuilderDropBox::DrawItem(CPainter& painter, const DrawItemInfo& item)
{
    constexpr int kMargin = 3;
    const int half = painter.AverageCharWidth() * 2 / 3;
    const CPoint centre{item.rect.left + kMargin + half, item.rect.CenterPoint().y};
    // The vertical axis grows downwards, so a negative offset puts the tip on top. With an average
    // width of 6, half is 4 and the triangle is 8 wide and 8 high.
    const int toTip = GetItemData(item.item) == kDescending ? half : -half;
    const std::array<CPoint, 3> triangle{
        {{centre.x - half, centre.y - toTip}, {centre.x, centre.y + toTip}, {centre.x + half, centre.y - toTip}}};
    painter.FillPolygon(triangle, item.textColor);

    CRect text = item.rect;
    text.left = centre.x + half + 2 * kMargin;
    painter.DrawText(text, GetText(item.item), item.textColor);
}
