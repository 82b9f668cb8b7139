// The commands of the data view: those of its menus and toolbar, and the three that no resource lists.
#pragma once

#include "res/menus/data_view.h"
#include "res/toolbars/data_view.h"

// What the link button turns into in the two label modes.
inline constexpr int ID_CREATE_LABEL = 26079;
inline constexpr int ID_CREATE_ATTACHED_LABEL = 26080;
// Posted by the view to itself.
inline constexpr int ID_VIEW_ONLY_LINKED_RECORDS = 26119;
