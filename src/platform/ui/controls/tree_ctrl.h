#pragma once

#include "platform/ui/wnd.h"

#include <cstdint>
#include <vector>

// Names an item of a tree. A handle is never used twice, so that of a deleted item is safe to keep: it names nothing.
enum class HTREEITEM : std::uint64_t { None };

// A tree of items with an icon and a text each, at most one of them selected (a QTreeWidget in a template).
class CTreeCtrl : public CWnd {
public:
    bool Create(CWnd& parent, int id);

    // Inserts an empty item under parent (None: at the top level) ahead of `before` (None: last).
    HTREEITEM InsertItem(HTREEITEM parent, HTREEITEM before = HTREEITEM::None);
    // Deletes the items below it too. When the selected one is among them, nothing is selected, and nobody is told.
    void DeleteItem(HTREEITEM item);
    void DeleteChildItems(HTREEITEM item);

    CString GetItemText(HTREEITEM item) const;
    void SetItemText(HTREEITEM item, CStringView text);
    void SetItemImage(HTREEITEM item, CStringView iconName);
    // Shown while the mouse rests on the item, in place of the whole text of one that does not fit.
    void SetItemToolTip(HTREEITEM item, CStringView text);
    void Expand(HTREEITEM item, bool expand = true);

    HTREEITEM GetSelectedItem() const;
    // Scrolls the item into view and raises onSelChanged, also when it was selected already.
    void SelectItem(HTREEITEM item);
    HTREEITEM HitTest(CPoint point) const;

    // Whether F2, or a click on the selected item, starts editing its text. Off at first.
    void EnableLabelEditing(bool enable);
    void EditLabel(HTREEITEM item);

    // Draws the item under the mouse at `point`, highlights the target, and shows by the cursor whether there is one.
    void ShowDrag(HTREEITEM dragged, CPoint point, HTREEITEM target);
    void HideDrag();

    std::function<void(HTREEITEM)> onSelChanged;
    // The item was expanded or collapsed.
    std::function<void(HTREEITEM)> onItemExpanding;
    // Follows the expanding or collapsing that a double click causes.
    std::function<void(HTREEITEM)> onDoubleClick;
    // The mouse moved away from where its left button was pressed on the item.
    std::function<void(HTREEITEM)> onBeginDrag;
    // Posted when the user has entered another text. The item keeps its own: the handler accepts by setting the new
    // one.
    std::function<void(HTREEITEM, const CString& text)> onEndLabelEdit;

protected:
    void ConnectWidget() override;

private:
    class Behaviour;
    // Null without a window.
    Behaviour* Tree() const;

    Behaviour* m_pBehaviour = nullptr; // owned by the window
};
