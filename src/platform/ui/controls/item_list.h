#pragma once

#include "platform/ui/painter.h"
#include "platform/ui/wnd.h"

#include <cstdint>

// What list boxes and combo boxes share: unsorted entries, each a text and a number. An index outside
// the list is harmless. Changing entries or the selection by program raises no event.
class CItemList : public CWnd {
public:
    static constexpr int kNone = -1;

    int GetCount() const;
    // Both answer the index of the new entry.
    int AddString(CStringView text, std::int64_t data = 0);
    int InsertString(int index, CStringView text, std::int64_t data = 0);
    // Deleting the selected entry leaves none selected.
    void DeleteString(int index);
    void ResetContent();

    CString GetText(int index) const;
    std::int64_t GetItemData(int index) const;
    void SetItemData(int index, std::int64_t data);

    virtual int GetCurSel() const = 0;
    // kNone clears the selection.
    virtual void SetCurSel(int index) = 0;
    // Empty without a selection.
    CString GetSelectedText() const { return GetText(GetCurSel()); }

    // The searches ignore letter case, and answer kNone when nothing matches.
    // The first entry that begins with prefix.
    int FindString(CStringView prefix) const;
    // The entry with that text; among several, one with the same letter case.
    int FindStringExact(CStringView text) const;
    // Selects the entry with that text, or else the first that begins with it. No match changes nothing.
    int SelectString(CStringView text);

    // The user changed the selection.
    std::function<void()> onSelChange;

protected:
    // From now on DrawItem paints the entries. Call it from the constructor. Entries are as high as a
    // line of text, and at least minimumItemHeight.
    void SetOwnerDraw(int minimumItemHeight = 0) { m_ownerDrawHeight = minimumItemHeight; }
    virtual void DrawItem(CPainter& /*painter*/, const DrawItemInfo& /*item*/) {}

    std::optional<int> m_ownerDrawHeight;
};
