#pragma once

#include "manager/manager_frame.h"
#include "platform/ui/docking/palette_set.h"

class DbNxsManagerPalette : public CZpUiPalette {
public:
    CSize GetMinimumSize() const override { return {100, 100}; }
    DbNxsManagerFrame& Frame() { return m_frame; }

private:
    bool OnCreate() override { return m_frame.Create(*this); }

    DbNxsManagerFrame m_frame;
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
    void OnShowControlBar(bool shown) override;
    bool OnHelpInfo() override { return OnHelp(); }
    static bool OnHelp();
    void OnViewQueryData();
    void OnSynchronize();

    DbNxsManagerPalette m_palette;
};
