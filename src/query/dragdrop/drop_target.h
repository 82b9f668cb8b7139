// Dragging a table or field name from one control of a query tab to another.
#pragma once

#include "platform/ui/drag_drop.h"

#include <optional>

// What travels: an entry of a list, and the control id of that list.
struct CJexTargetObject {
    CString text;
    int sourceId = 0;

    // Nothing for a text that is too long for the format.
    std::optional<COleDataObject> Pack() const;
    // Nothing for data of another format or size.
    static std::optional<CJexTargetObject> Unpack(const COleDataObject& data);
};

// The control that decides about drops. Points are in the client area of the target's window.
class CJexDropTargetOwner {
public:
    virtual ~CJexDropTargetOwner() = default;

    // Answers what it did. Called only after CanDrop agreed.
    virtual DROPEFFECT OnDrop(const CJexTargetObject& payload, CPoint point) = 0;
    virtual DROPEFFECT CanDrop(const CJexTargetObject& payload) const = 0;
};

// Serves the window that it is registered on. The owner is asked once, when a drag enters.
class CJexDropTarget : public COleDropTarget {
public:
    // The owner must outlive the target.
    explicit CJexDropTarget(CJexDropTargetOwner& owner) : m_owner(owner) {}

    void OnDragEnter(const COleDataObject& data, CPoint point) override;
    DROPEFFECT OnDragOver(CPoint point) override;
    DROPEFFECT OnDrop(CPoint point, DROPEFFECT effect) override;
    void OnDragLeave() override { m_accepted.reset(); }

private:
    CJexDropTargetOwner& m_owner;
    std::optional<CJexTargetObject> m_accepted;
};
