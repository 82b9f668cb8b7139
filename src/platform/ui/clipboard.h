// The system's clipboard, for text.
#pragma once

#include "platform/base/text.h"

bool ClipboardHasText();
CString GetClipboardText();
void SetClipboardText(CStringView text);
