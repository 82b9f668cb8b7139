// Drag and drop of private data between the controls of one top-level window.
#pragma once

#include "platform/base/text.h"
#include "platform/ui/geometry.h"

#include <cstddef>
#include <memory>
#include <vector>

class CWnd;

enum DROPEFFECT { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2 };

struct COleDataObject {
    CString format; // a name that source and target agree on
    std::vector<std::byte> bytes;
};

// Starts a drag while the left button is down on source, and returns at once. Releasing the button
// drops; Escape cancels.
void DoDragDrop(CWnd& source, COleDataObject data);

// Receives what is dragged over a window. Only the innermost registered window under the mouse is
// asked: what it refuses does not reach the windows around it. Points are in its client area.
class COleDropTarget {
public:
    COleDropTarget();
    virtual ~COleDropTarget();
    COleDropTarget(const COleDropTarget&) = delete;
    COleDropTarget& operator=(const COleDropTarget&) = delete;

    // Serves window until either of the two is destroyed.
    void Register(CWnd& window);

    virtual void OnDragEnter(const COleDataObject& data, CPoint point) = 0;
    // Follows the entry and every move.
    virtual DROPEFFECT OnDragOver(CPoint point) = 0;
    // Called in place of OnDragLeave when the last OnDragOver did not refuse.
    virtual DROPEFFECT OnDrop(CPoint point, DROPEFFECT effect) = 0;
    virtual void OnDragLeave() = 0;
};
