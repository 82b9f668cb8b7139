#pragma once

#include "platform/base/text.h"

// Replaces the host's escapes by their characters: \U+00E9 is a UTF-16 code, and \M+18140 is a digit that selects
// an East Asian code page followed by two bytes in it. What is no valid escape stays as it is.
CString DecodeNameEscapes(CStringView name);
