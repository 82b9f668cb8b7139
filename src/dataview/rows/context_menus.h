#pragma once

#include "platform/grid/data_grid_view.h"

class CJexRowsView;

// Shows the menu for that part of the grid, and posts the chosen command to the view.
void ShowGridContextMenu(CJexRowsView& view, const GridHit& hit, CPoint screenPoint);
