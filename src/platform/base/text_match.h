// A text to look for in others, as the searches of the data view look for it.
#pragma once

#include "platform/base/text.h"

struct TextMatch {
    enum class Where { Whole, Start, Anywhere };

    CString text;
    Where where = Where::Anywhere;
    bool matchCase = false; // else letters are compared as EqualsNoCase compares them

    // An empty text matches every value, except as a whole.
    bool Matches(CStringView value) const;
};
