#pragma once

#include "host/drawing/object_id.h"

#include <span>

// Centres the current drawing's view on the objects when auto pan or auto zoom is on; auto zoom also sizes it by the
// zoom factor. An object without extents is reported and left out.
void ZoomToSelectionSet(std::span<const YkDbObjectId> objects);
