#pragma once

#include "manager/nodes/item.h"

// A table of a data source.
class CTabItem final : public CItem {
public:
    // The command that attaches the table to the first of CManagerTree::GetDrawingFileNames; the others follow.
    static constexpr int kAttachToFirstDrawing = 15000;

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
