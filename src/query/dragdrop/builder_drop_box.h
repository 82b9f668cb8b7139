#pragma once

#include "query/dragdrop/drop_box.h"

// One of the Query Builder's three lists; its control id tells which. They keep every sort field among the shown ones.
class CJexBuilderDropBox : public CJexDropBox {
public:
    // The item data of the sort list.
    enum Direction { kAscending = 0, kDescending = 1 };

    // Either may be this very list.
    CJexBuilderDropBox(CJexBuilderDropBox& shownList, CJexBuilderDropBox& sortList);

    // Names that differ in letter case are different fields.
    bool Holds(CStringView field) const { return IndexOf(field) != kNone; }
    void Remove(CStringView field);

    DROPEFFECT OnDrop(const CJexTargetObject& payload, CPoint point) override;
    DROPEFFECT CanDrop(const CJexTargetObject& payload) const override;

    // The user changed the entries.
    std::function<void()> onEntriesChanged;

protected:
    bool OnKeyDown(const KeyEvent& key) override;
    bool OnRButtonDown(const MouseEvent& mouse) override;
    void DrawItem(CPainter& painter, const DrawItemInfo& item) override;

private:
    bool IsShownList() const { return this == &m_shownList; }
    bool IsSortList() const { return this == &m_sortList; }
    int IndexOf(CStringView field) const;
    void MoveEntry(CStringView field, CPoint point);
    void RemoveSelected();
    void RemoveAll();

    CJexBuilderDropBox& m_shownList;
    CJexBuilderDropBox& m_sortList;
};
