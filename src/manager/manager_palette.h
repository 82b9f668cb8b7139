#pragma once

#include "manager/manager_frame.h"
#include "platform/ui/docking/palette_set.h"
#include "platform/ui/window_hook.h"

class DbNxsManagerPalette : public CZpUiPalette {
public:
    CSize GetMinimumSize() const override { return {100, 100}; }
    DbNxsManagerFrame& Frame() { return m_frame; }

private:
    bool OnCreate() override { return m_frame.Create(*this); }

    DbNxsManagerFrame m_frame;
};

// Closing the palette's floating frame only hides the palette.
class CDBNMWindowHook : public CSubclassWnd {
private:
    bool OnClose() override;
};

// The manager palette as the user sees it. However it is shown or hidden, DBNSTATE and the dbNexus menu follow. It runs
// the commands of PaletteCommand.
class DbNxsManagerPaletteSet : public CZpUiPaletteSet {
public:
    DbNxsManagerPaletteSet();
    ~DbNxsManagerPaletteSet() override;

    // Makes the window and shows it where the user left it.
    void CreatePaletteSet();

    CManagerTree& Tree() { return m_palette.Frame().Tree(); }
    void RefreshDataSourceNode(const CQelPath& path);

private:
    bool OnCreate() override;
    void OnShowWindow(bool shown) override;
    void OnChangedDockedState() override { OnFloatingChanged(); }
    // Hooks the floating frame, once.
    void OnFloatingChanged();
    bool OnHelpInfo() override { return OnHelp(); }
    static bool OnHelp();
    void OnViewQueryData();
    void OnSynchronize();

    CDBNMWindowHook m_hook;
    DbNxsManagerPalette m_palette;
};
