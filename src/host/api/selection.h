#pragma once

// Choosing objects of the current drawing. A selection set is an array of ids without repeats, in
// order of selection. Without a drawing nothing is selected and every prompt counts as cancelled.

#include "host/api/command_line.h"
#include "host/drawing/object_id.h"

#include <span>

enum class YkSelectionMode {
    PickfirstOrAsk, // "_:l:c:p" and no mode: the pick-first set when there is one, else what the user selects
    PickfirstOnly,  // "_I": never asks
};

// None when the user cancels or nothing is selected. Leaves the pick-first set as it is.
std::optional<YkDbObjectIdArray> ykedSSGet(YkSelectionMode mode = YkSelectionMode::PickfirstOrAsk);

// The pick-first set: what the user selected before giving a command. Empty when there is none.
YkDbObjectIdArray ykedSSGetFirst();

// Replaces the pick-first set; no objects clear it. Repeats and erased objects are left out.
void ykedSSSetFirst(std::span<const YkDbObjectId> objects);

// Draws objects, of whichever open drawing, highlighted or plain, until the pick-first set is next replaced.
void ykedHighlight(std::span<const YkDbObjectId> objects, bool highlighted);

// Asks for one object. A pick inside a block gives the outermost block reference.
YkAnswer<YkDbObjectId> ykedEntSel(std::u16string_view prompt);

struct YkNestedPick {
    YkDbObjectId object;
    YkDbObjectIdArray containers; // the block references around it, innermost first
};

// Asks for one object, reaching into blocks.
YkAnswer<YkNestedPick> ykedNEntSelP(std::u16string_view prompt);
