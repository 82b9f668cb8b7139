// Finding visible objects by where they are.
#pragma once

#include "host/drawing/database.h"

// The innermost object whose outline passes nearest to the point, within the tolerance; failing that, the smallest
// text or circle around the point. Null when there is none.
YkDbObjectId PickObject(const YkDbDatabase& drawing, YkGePoint point, double tolerance);

enum class WindowMode { Inside, Crossing };

// The objects outside blocks that lie wholly inside the window or, when crossing, whose extents reach into it.
YkDbObjectIdArray ObjectsInWindow(const YkDbDatabase& drawing, const YkDbExtents& window, WindowMode mode);
