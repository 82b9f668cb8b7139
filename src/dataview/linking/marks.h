#pragma once

class CJexRowsGrid;
class CJexRowsView;

// Marks the selected rows as the options say: in their colour, and besides the earlier marks or in their place.
void MarkLinkedRecords(CJexRowsGrid& grid);
// Clears the marks unless they are to accumulate.
void ClearEarlierMarks(CJexRowsGrid& grid);
// Call inside the undo step of an operation that is about to change the marks: undoing the step brings back the marks
// that there are now, as long as the view shows the same rows.
void KeepMarksForUndo(CJexRowsView& view);
