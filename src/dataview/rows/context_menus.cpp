/*
 * Shows the context menu that belongs to the part of the grid that was hit. The menu is loaded
 * first, its commands are then enabled by the state of the frame, the grid, the editor and the
 * record set, and at last it is tracked for the view. Without a menu or a record set nothing is
 * shown.
 */
#include "dataview/rows/context_menus.h"

#include "dataview/command_ids.h"
#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_view.h"
#include "platform/ui/menu.h"
#include "shell/resource_scope.h"

namespace {

int MenuIdFor(GridHitType type)
{
    switch (type) {
    case GridHitType::TopLeftHeader:
        return IDR_ROWS_CORNER_MENU;
    case GridHitType::ColumnHeader:
        return IDR_ROWS_COLUMN_MENU;
    case GridHitType::RowHeader:
        return IDR_ROWS_ROW_MENU;
    default:
        return IDR_ROWS_CELL_MENU;
    }
}

// The four menus share their rules; a command that a menu lacks is passed over. The frame has its own say on viewing
// linked objects and on the link mode.
void EnableMenuItems(CMenu& menu, CJexRowsView& view, const GridHit& hit)
{
    // Asked once for the whole menu: a busy frame disables each command listed below, whatever its
    // own condition says.
    const bool ready = !view.GetFrame().IsFrameBusy();
    const auto enable = [&](std::initializer_list<int> commands, bool possible) {
        for (const int command : commands)
            menu.EnableMenuItem(command, ready && possible);
    };
    const CJexRowsGrid& grid = view.GetGridViewControl();
    const CJexRowsEditor& editor = view.Editor();
    const bool editable = !view.IsDataViewReadOnly();

    enable({ID_ROWS_COPY, ID_ROWS_FIND, ID_FIND_IN_COLUMN, ID_ROWS_SORT, ID_HIDE_COLUMNS, ID_ROWS_FORMAT,
            ID_FILE_PRINT_PREVIEW},
           true);
    enable({ID_ALIGN_STANDARD, ID_ALIGN_LEFT, ID_ALIGN_CENTER, ID_ALIGN_RIGHT}, true);
    enable({ID_UNHIDE_ALL_COLUMNS}, grid.Columns().AreAnyColumnsHidden());
    enable({ID_FREEZE_COLUMNS}, grid.CanFreezeCols());
    enable({ID_UNFREEZE_ALL_COLUMNS}, grid.CanUnfreezeCols());
    enable({ID_CLEAR_MARKS}, grid.GetMarkedRowsCount() > 0);
    enable({ID_LINK_IN_CURRENT_MODE}, view.GetFrame().EnableLinkButtons());

    // IsInTransaction answers whether the data source has transactions at all, not whether one is
    // open, so the editor's state has to supply the rest.
    enable({ID_ROWS_COMMIT, ID_ROWS_RESTORE},
           (editor.IsModified() || editor.IsCurrentRowDirty()) && view.GetRecordset()->IsInTransaction());
    enable({ID_RECORD_ADD, ID_RECORD_DELETE}, editable);
    enable({ID_REPLACE_IN_COLUMN}, editable && view.GetRecordset()->IsFieldWritable(hit.cell.column));
    enable({ID_ROWS_EDIT, ID_ROWS_CLEAR, ID_ROWS_REPLACE}, editor.CanClear());
    enable({ID_ROWS_CUT}, editor.CanCut());
    enable({ID_ROWS_PASTE}, editor.CanPaste());
}

} // namespace

void ShowGridContextMenu(CJexRowsView& view, const GridHit& hit, CPoint screenPoint)
{
    const CTemporaryResourceOverride resources;
    std::optional<CMenu> menu = CMenu::LoadMenu(MenuIdFor(hit.type));
    // EnableMenuItems uses the record set without a test, so this check has to come first.
    if (!menu || view.GetRecordset() == nullptr)
        return;
    EnableMenuItems(*menu, view, hit);
    menu->TrackPopupMenu(screenPoint, view);
}
