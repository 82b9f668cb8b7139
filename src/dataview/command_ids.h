// The commands of the data view: those of its menus and toolbar, what the link button turns into in the two label
// modes, and what the view posts to itself.
#pragma once

#include "res/menus/data_view.h"
#include "res/toolbars/data_view.h"
