#pragma once

#include "manager/nodes/item.h"
#include "res/menus/manager.h"

// A table of a data source.
class CTabItem final : public CItem {
public:
    // The command that attaches the table to the first of CManagerTree::GetDrawingFileNames; the others follow.
    static constexpr int kAttachToFirstDrawing = ID_ATTACH_TO_FIRST_DRAWING;

    CString GetDisplayText() const override { return NameAt(kQelTableName); }
    NodeImage GetImageIndex() const override;
    void Populate(bool connect) override;
    bool IsButtonEnabled(int command) const override;
    void OnCommand(int command) override;

private:
    int GetMenuResourceId() const override;
    void UpdateContextMenu(CMenu& popup) const override;
    void AttachToDrawing(int index);
};
