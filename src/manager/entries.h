// What the rest of the module may ask of the manager palette.
//
// The palette is created when it is first shown. Until then the refreshing and posting functions do nothing, so their
// callers need no test of their own.
#pragma once

#include "res/menus/manager.h"

class CQelPath;

// The bodies of the commands dbNexus and dbnClose.
void ShowDbNxsManager();
void CloseDbNxsManager();
// For the module's unloading: destroys the palette with its tree and reactors. Connections stay as they are.
void DeleteDbNxsManager();

// Lists again what lies below the data source that the path names, after it was connected or disconnected.
void RefreshDataSourceNode(const CQelPath& path);
// Lists the data sources again, and what lies below each.
void RefreshDataSources();

enum class PaletteCommand {
    LinkSelect = ID_PALETTE_LINK_SELECT,
    ViewQueryData = ID_PALETTE_VIEW_QUERY_DATA, // of a stored query that the user picks
    Synchronize = ID_PALETTE_SYNCHRONIZE,       // a link template that the user picks
};

// The palette runs the command from the event loop, after the caller has returned, also while it is hidden.
void PostPaletteCommand(PaletteCommand command);

// Whether the current drawing is in an in-place reference edit, during which most commands refuse to run.
bool IsLongTransactionActive();
// Says so on the command line; outside a command, pass true to have the prompt shown again.
void PrintLongTransactionMessage(bool postPrompt);

// Each asks for a file and works on the current drawing.
void ExportQuerySet();
void ImportQuerySet();
void ExportTemplateSet();
void ImportTemplateSet();
