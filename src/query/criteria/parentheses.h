// The parenthesis cells of the Query Builder's grid. A parenthesis that has its partner carries a mark; only those
// go into SQL, so a half-made group does no harm.
#pragma once

#include "query/criteria/criteria.h"

constexpr size_t kMaxParenthesesPerCell = 6;
constexpr char16_t kMatchedMark = 128;
constexpr char16_t kMatchedOpening = u'(' + kMatchedMark;
constexpr char16_t kMatchedClosing = u')' + kMatchedMark;

constexpr bool IsMatched(char16_t parenthesis)
{
    return parenthesis >= kMatchedMark;
}

constexpr char16_t WithoutMark(char16_t parenthesis)
{
    return parenthesis % kMatchedMark;
}

// A parenthesis cell as it goes into SQL.
CString GetCellText(CStringView cell);

// The user's clicks on the two cells of a row. One group is open at a time: "(" can be added only while none is, and
// ")" only while one is; a click at any other time takes a parenthesis away. False, and no change, for a full cell.
bool ClickOpeningCell(std::vector<JexBuilderRow>& rows, size_t row);
bool ClickClosingCell(std::vector<JexBuilderRow>& rows, size_t row);

// Rows that another tab hands over carry plain parentheses around what belongs together. Marks each "(" and the ")"
// that closes it, so that the group is drawn and goes into SQL as one that the user made.
void MatchHandedParentheses(std::vector<JexBuilderRow>& rows);
