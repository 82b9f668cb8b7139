// The module's life in the host.
#pragma once

#include "platform/base/text.h"

inline constexpr CStringView kModuleFileName = u"JEXDLG.KVX";

extern "C" {

// Takes the host's messages (YkRxMessage): start, unload, and a tabbed dialog being built. Answers a YkRxResult.
int ykrxEntryPoint(int message, void* packet);
int ykrxGetApiVersion();
}

// Binds the engine and registers the commands and the context menu. A failure is printed.
int InitJexDlgModule();
// Takes everything down, also after a failed start. The module may be started again afterwards.
void UnloadJexDlgModule();
