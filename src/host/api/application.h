#pragma once

// The host's windows, its help, and what it knows about itself.

#include "platform/base/text.h"

#include <filesystem>
#include <string_view>

class CWnd;
class YkDbDatabase;

// The main window: the parent of dialogs and the frame into which bars dock. Null while no host runs.
CWnd* ykedGetKrvnFrame();

// The command line's input box, for giving it the focus. Null while no host runs.
CWnd* ykedGetKrvnDockCmdLine();

// Takes a passing message off the status bar.
void ykedRestoreStatusBar();

// Shows the guide at the place marked <a id="TOPIC"></a>, without regard to case.
// False when the guide has no such topic; it then opens at its beginning.
bool ykedHelp(std::u16string_view topic);

// Whether the text may name a layer, a template or a query: 1 to 255 characters, no blank at
// either end, no control character and none of < > / \ " : ; ? * | , = `. A backslash is allowed
// where it begins an escape \U+XXXX or \M+XXXXX.
bool ykdbSNValid(std::u16string_view name);

class YkDbHostApplicationServices {
public:
    // The current document's drawing; null when none is open.
    YkDbDatabase* workingDatabase() const;
};

const YkDbHostApplicationServices* ykdbHostApplicationServices();

// Enters a module as one that adds pages to the tabbed dialog of that name.
void ykedRegisterExtendedTab(std::u16string_view module, std::u16string_view dialogName);

// For the owner of a tabbed dialog, while building it: sends kYkInitTabDialog with the packet to
// every loaded module that has registered for the dialog.
class CZpUiTabExtensionManager;
void ykedExtendTabDialog(std::u16string_view dialogName, CZpUiTabExtensionManager* packet);
