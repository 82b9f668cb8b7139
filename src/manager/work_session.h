#pragma once

#include "platform/base/text.h"

class CQelPath;

// Exists, as dbnManagerSession, once the palette has been asked for. It works on dbnManagerPaletteSet.
class DbNxsWorkSession {
public:
    void ShowOrCreateManagerPaletteSet() const;
    void RefreshDataSourceNode(const CQelPath& path) const;
    void RefreshDataSources() const;
};

// What DBNSTATE says.
bool IsManagerShowing();

// Puts the popups with these tags into the menu bar, loading the module's menu group if need be. Does nothing while the
// main popup is there.
void InsertPopups(const std::vector<CStringView>& tags);
