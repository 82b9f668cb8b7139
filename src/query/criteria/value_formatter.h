// Turns what the user typed, or picked from a column, into SQL literals. Whatever goes in, only literals come out.
#pragma once

#include "platform/sqldata/row.h"

#include <functional>

// Why a value was refused.
enum class JexRefusal {
    WrongType, // the column cannot hold it
    Missing,   // a comparison with nothing typed, which could never be true
    NoBounds,  // a range with neither limit
};

class CJexValueFormatter {
public:
    using RefusalHandler = std::function<void(const CString& column, const CString& typed, JexRefusal why)>;

    // The columns must outlive the formatter. onRefused, when given, hears of each value that its column refuses.
    explicit CJexValueFormatter(const CQorRow& columns, RefusalHandler onRefused = {});

    // The literal of the column's type. A text column takes one complete quoted literal as it stands and quotes
    // anything else; for the other types, blank text and the word null are NULL. A refused value comes back quoted.
    CString FormatColumnValue(const CString& column, const CString& typed);

    // The literals of a comma list, joined by commas. An item that holds a comma is typed in quotes.
    CString FormatInList(const CString& column, CStringView typed);

    // What follows the operator: a literal, a list in parentheses, or nothing. Blank text is refused where it would
    // be NULL: nothing equals NULL, and Is Null is the way to find empty cells.
    CString FormatOperand(const CString& column, CStringView op, const CString& typed);

    // For what a statement misses as a whole.
    void Refuse(const CString& column, const CString& typed, JexRefusal why);
    // False once a value was refused.
    bool AllAccepted() const { return m_allAccepted; }

private:
    const CQorRow& m_columns;
    RefusalHandler m_onRefused;
    bool m_allAccepted = true;
};

// How a value must be typed to mean itself: as it is, unless it looks like a literal or has blanks at an end.
CString AsTypedValue(const CString& value);

// The typed list with further items behind it.
CString AppendToTypedList(CStringView typed, CStringView items);
