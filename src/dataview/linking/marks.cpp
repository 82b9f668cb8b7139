/*
 * Keeps the marks on grid rows in line with the settings and with undo. Marking works on the rows
 * selected at that moment, so callers select first.
 */
#include "dataview/linking/marks.h"

#include "dataview/entries.h"
#include "dataview/rows/rows_grid.h"
#include "dataview/rows/rows_view.h"
#include "host/api/view.h"
#include "host/drawing/database.h"
#include "shell/settings.h"

void MarkLinkedRecords(CJexRowsGrid& grid)
{
    ClearEarlierMarks(grid);
    grid.SetMarkedRecordStyle(ykedGetRGB(dbNexusSettings().markColor()));
    // The style is set even when marking is switched off; only the marks themselves are left out.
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

void KeepMarksForUndo(CJexRowsView& view)
{
    YkDbDatabase* drawing = view.GetDataView().GetYkDbDatabase();
    if (!drawing)
        return;
    // The function runs at undo time, when the view may be closed or show other rows. It therefore
    // carries its own copy of the marks and looks the view up afresh.
    drawing->undoController().record([marks = view.GetGridViewControl().MarkedRows(), rows = view.GetRecordset()] {
        const CJexDataView* bar = CJexDataViewManager::GetDataView();
        CJexRowsView* shown = bar ? bar->GetView() : nullptr;
        if (!shown || shown->GetRecordset() != rows)
            return;
        CJexRowsGrid& grid = shown->GetGridViewControl();
        grid.ClearMarkedRows();
        for (const int row : marks.Rows())
            grid.MarkRecord(row);
    });
}
