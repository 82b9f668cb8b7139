#pragma once

#include "platform/ui/controls/list_box.h"
#include "query/dragdrop/drop_target.h"

// A list whose entries can be dragged away. Unless a subclass says otherwise, it appends whatever is dropped on it.
class CJexDropBox : public CZpUiListBox, public CJexDropTargetOwner {
public:
    void Attach(CWnd& parent, int id);

    DROPEFFECT OnDrop(const CJexTargetObject& payload, CPoint point) override;
    DROPEFFECT CanDrop(const CJexTargetObject& /*payload*/) const override { return DROPEFFECT_COPY; }

private:
    CJexDropTarget m_dropTarget{*this};
};

// The SQL tab's lists, which take no drops.
class CJexSqlDropBox : public CJexDropBox {
public:
    DROPEFFECT CanDrop(const CJexTargetObject& /*payload*/) const override { return DROPEFFECT_NONE; }
};
