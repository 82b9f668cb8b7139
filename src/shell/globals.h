// What the whole module shares. User-interface thread only. See also dbnResUtil in resource_scope.h.
#pragma once

#include "shell/krvn_menu.h"

#include <memory>

class CJexDataViewManager;
class DbNxsManagerPaletteSet;
class DbNxsWorkSession;

// The id under which the host started the module; may be null.
extern void* dbnAppId;

// Exists from start-up until unload, which commits it.
extern std::unique_ptr<CJexDataViewManager> dbnDataViewManager;
extern bool dbnDataViewManagerMade;

// Makes the data-view manager unless that has been done since the module was loaded.
void MakeDataViewManagerOnce();

// Both are made when the manager palette is first shown, and live until unload.
extern std::unique_ptr<DbNxsWorkSession> dbnManagerSession;
extern std::unique_ptr<DbNxsManagerPaletteSet> dbnManagerPaletteSet;

extern CQelKrvnMenu dbnKrvnMenu;

// The module has had a popup in the menu bar, so its menu group is to be unloaded with it.
extern bool dbnMenuGroupLoaded;
