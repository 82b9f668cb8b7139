#include "dataview/linking/marks.h"

#include "dataview/rows/rows_grid.h"
#include "host/api/view.h"
#include "shell/settings.h"

void MarkLinkedRecords(CJexRowsGrid& grid)
{
    ClearEarlierMarks(grid);
    grid.SetMarkedRecordStyle(ykedGetRGB(dbNexusSettings().markColor()));
    if (!dbNexusSettings().isMarkIndicatedRecords())
        return;
    for (const int row : grid.SelectedRows())
        grid.MarkRecord(row);
}

void ClearEarlierMarks(CJexRowsGrid& grid)
{
    if (!dbNexusSettings().isAccumulateRecordSet())
        grid.ClearMarkedRows();
}
