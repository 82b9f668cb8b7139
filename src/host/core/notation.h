// Numbers, points and lists of objects as they are written on the command line.
#pragma once

#include "host/drawing/database.h"

#include <optional>

// Always with a decimal point, whatever the locale. Nothing for a text that is no number, or an absurdly large one.
std::optional<double> ParseReal(CStringView text);
CString RealText(double number);

// "X,Y"
std::optional<YkGePoint> ParsePoint(CStringView text);
CString PointText(YkGePoint point);

// IDS, such as "1-3,7", or "all" for every visible object outside blocks. A range stands for those of its numbers that
// exist, members of blocks left out. Nothing when the text is malformed or an entry names no object.
std::optional<YkDbObjectIdArray> ParseIds(CStringView text, const YkDbDatabase& drawing);
CString IdsText(std::span<const YkDbObjectId> objects);
