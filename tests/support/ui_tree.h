// Works a tree control as a user would. An item is named by the texts that lead to it: u"Data Sources/park/trees".
// Naming an item that does not exist fails the test. Every action is followed by the posted work and the command
// update.
#pragma once

#include "support/ui_driver.h"

class QTreeWidget;
class QTreeWidgetItem;

class UiTree {
public:
    UiTree(const UiWindow& window, int id);

    // The texts of the items below an item, or at the top level.
    std::vector<CString> Children(CStringView path = {}) const;
    CString Icon(CStringView path) const;
    // What shows while the mouse rests on the item.
    CString ToolTip(CStringView path) const;
    bool IsExpanded(CStringView path) const;
    // The path of the selected item; empty when there is none.
    CString Selected() const;

    // These expand what lies above the item. The mouse leaves the tree afterwards.
    void Click(CStringView path);
    // On the item that the mouse was moved onto with Hover.
    void ClickWhereTheMouseRests();
    void DoubleClick(CStringView path);
    // See UiDriver::ExpectPopup.
    void RightClick(CStringView path);
    // `beforeRelease` runs while the mouse rests on the target with its button down.
    void Drag(CStringView from, CStringView to, const std::function<void()>& beforeRelease = {});
    // Moves the mouse onto the item and leaves it there; an empty path takes it out of the tree.
    void Hover(CStringView path);

    void Press(Key key);
    bool IsEditing() const;
    // Types over the text that is being edited, and presses Enter.
    void EnterText(CStringView text);

private:
    QTreeWidgetItem* Find(CStringView path) const;
    CPoint PointOf(CStringView path) const;

    QTreeWidget* m_pTree;
    CPoint m_mouse;
};
