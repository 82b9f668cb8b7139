/*
 * Builds a block from all real rows and visible columns and then narrows it to the selection,
 * which leaves out hidden columns and keeps the display order.
 */
#include "platform/grid/grid_block.h"

#include "platform/grid/data_grid_view.h"

GridBlock GridBlock::Everything(const JexDataGridView& grid)
{
    GridBlock block{.columns = grid.Columns().Visible()};
    // Without real rows this is Add(0, -1), which adds nothing.
    block.rows.Add(0, grid.RealRowCount() - 1);
    return block;
}

GridBlock GridBlock::Selected(const JexDataGridView& grid)
{
    if (grid.Selection().IsEmpty() && !grid.HasCurrentCell())
        return {};
    const GridSelection selection =
        grid.Selection().IsEmpty() ? GridSelection::OfCell(grid.GetCurrentCell()) : grid.Selection();
    GridBlock block = Everything(grid);
    std::erase_if(block.columns, [&](int column) { return !selection.CoversColumn(column); });
    if (!selection.HasWholeColumns()) {
        block.rows = selection.rows;
        // Selected rows can include the new row, which is not a real one.
        block.rows.Remove(grid.NewRowIndex(), grid.NewRowIndex());
    }
    return block;
}
