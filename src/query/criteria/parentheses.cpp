/*
 * Keeps the parentheses of all rows in balance while the user clicks, by changing the rows in
 * place. The sign of OpenGroups decides what a click does: above 0 an opening one waits for its
 * partner, below 0 a closing one has lost its own. ReplaceNearest moves the mark when a partner
 * comes or goes, and GetCellText then drops what is unmarked.
 */
#include "query/criteria/parentheses.h"

namespace {

// Changes the nearest `from` among the opening cells, looking upwards from the row and then from the last row.
void ReplaceNearest(std::vector<JexBuilderRow>& rows, size_t row, char16_t from, char16_t to)
{
    for (size_t step = 0; step < rows.size(); ++step) {
        // Adding rows.size() keeps the unsigned index from passing below 0: with 4 rows and row 1
        // the order is 1, 0, 3, 2.
        CString& cell = rows[(row + rows.size() - step) % rows.size()].opening;
        if (const size_t found = cell.rfind(from); found != CString::npos) {
            cell[found] = to;
            return;
        }
    }
}

// Opening parentheses less closing ones. Below 0 after the row that opened a group was deleted.
int OpenGroups(const std::vector<JexBuilderRow>& rows)
{
    int open = 0;
    for (const JexBuilderRow& row : rows)
        open += static_cast<int>(row.opening.size()) - static_cast<int>(row.closing.size());
    return open;
}

} // namespace

CString GetCellText(CStringView cell)
{
    CString text;
    for (const char16_t parenthesis : cell) {
        if (IsMatched(parenthesis))
            text += WithoutMark(parenthesis);
    }
    return text;
}

bool ClickOpeningCell(std::vector<JexBuilderRow>& rows, size_t row)
{
    CString& cell = rows[row].opening;
    if (const int open = OpenGroups(rows); open <= 0) {
        if (cell.size() >= kMaxParenthesesPerCell)
            return false;
        // Below 0 a closing parenthesis already waits, so the new one is matched at once; at 0 it
        // stays plain until a closing click.
        cell += open == 0 ? u'(' : kMatchedOpening;
    } else if (!cell.empty()) {
        // The pending parenthesis takes over the partner of the one that goes.
        if (IsMatched(cell.back()))
            ReplaceNearest(rows, row, u'(', kMatchedOpening);
        cell.pop_back();
    }
    return true;
}

bool ClickClosingCell(std::vector<JexBuilderRow>& rows, size_t row)
{
    CString& cell = rows[row].closing;
    if (const int open = OpenGroups(rows); open > 0) {
        if (cell.size() >= kMaxParenthesesPerCell)
            return false;
        cell += kMatchedClosing;
        ReplaceNearest(rows, row, u'(', kMatchedOpening);
    } else if (!cell.empty()) {
        // With the counts level, taking a matched closing one away leaves its opening one pending
        // again. Below 0 the one that goes was surplus, and no opening mark may change.
        if (open == 0 && IsMatched(cell.back()))
            ReplaceNearest(rows, row, kMatchedOpening, u'(');
        cell.pop_back();
    }
    return true;
}

void MatchHandedParentheses(std::vector<JexBuilderRow>& rows)
{
    // The pointers lead into the cells, so the loop may overwrite characters but must not lengthen
    // or shorten a cell. The last one in is the innermost: for "((" and ")" only the second "(" is
    // marked.
    std::vector<char16_t*> open;
    for (JexBuilderRow& row : rows) {
        for (char16_t& parenthesis : row.opening) {
            if (parenthesis == u'(')
                open.push_back(&parenthesis);
        }
        for (char16_t& parenthesis : row.closing) {
            if (parenthesis == u')' && !open.empty()) {
                *open.back() = kMatchedOpening;
                open.pop_back();
                parenthesis = kMatchedClosing;
            }
        }
    }
}
