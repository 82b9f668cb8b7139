#pragma once

#include "platform/base/text.h"

// Decodes bytes of a numbered code page (932, 936, 949, 950, 1252, 1361 ...). Nothing when the code page is unknown or
// the bytes are not valid in it.
std::optional<CString> DecodeCodePage(int codePage, std::string_view bytes);
