#pragma once

#include "dataview/data_view.h"
#include "platform/grid/grid_selection.h"

// What commands and scripts can do in the rows view: select rows, choose a column, and sort. Rows and columns are given
// as the user sees them, counting from 1; a column also by its name. Rows are those that exist: the empty row at the
// end of an editable view is none of them.
class CJexRowsDoors {
public:
    // The view outlives this object.
    explicit CJexRowsDoors(CJexRowsView& view) : m_view(view) {}

    // The text holds ranges such as "2-4,7", or the value to find in the current column: as the whole text with
    // nFindExact, else as its beginning in any letter case. Without nFindAll each call finds the next match. This and
    // CmdSelectColumn are refused while another drawing is active.
    bool CmdSelectRows(CJexDataView::eSelectType eType, CStringView text, int& nActualRowsSelected, bool nFindExact,
                       bool nFindAll);
    // An empty text keeps the current column. Puts the column's number into USERI1.
    bool CmdSelectColumn(CStringView column);
    // By the columns between the commas, or else the current one; descending for a collation that begins with D.
    // Refused when one of them is not there.
    bool CmdSort(CStringView columns, CStringView collation);

    bool HasColumn(CStringView numberOrName) const { return ColumnOf(numberOrName) != kNoIndex; }
    int RecordRowCount() const { return LastRecordRow() + 1; }
    bool NamesRows(CStringView ranges) const { return CmdGetRange(ranges).succeeded; }

private:
    // The rows that a request names. One that fails halfway keeps what it had by then.
    struct Choice {
        bool succeeded = false;
        RowSet rows;
        std::int64_t count = 0; // a row that two ranges name counts twice, so it may pass the rows of the grid
        int currentRow = kNoIndex;

        void Add(int first, int last);
    };

    Choice OnSelectRows(CJexDataView::eSelectType eType, CStringView text, bool nFindExact, bool nFindAll);
    Choice OneRow(int row) const;
    Choice CmdGetRange(CStringView ranges) const;
    bool CmdParseRange(CStringView token, Choice& choice) const;
    Choice CmdFindAndSelect(CStringView value, bool nFindExact, bool nFindAll);
    int FindStartRow() const;
    bool OnSelectColumn(CStringView column);

    // kNoIndex when the view holds no rows.
    int LastRecordRow() const;
    bool IsRecordRow(int row) const;
    // Both answer kNoIndex when there is none.
    int CurrentOrFirstColumn() const;
    int ColumnOf(CStringView numberOrName) const;

    CJexRowsView& m_view;
    bool m_bLastFindSucceeded = false;
};
