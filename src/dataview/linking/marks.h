#pragma once

class CJexRowsGrid;

// Marks the selected rows as the options say: in their colour, and besides the earlier marks or in their place.
void MarkLinkedRecords(CJexRowsGrid& grid);
// Clears the marks unless they are to accumulate.
void ClearEarlierMarks(CJexRowsGrid& grid);
