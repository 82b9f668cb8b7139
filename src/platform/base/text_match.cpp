/*
 * Tests a value against the text by position and letter case, leaving comparison without case to
 * the helpers in text.h.
 */
#include "platform/base/text_match.h"

bool TextMatch::Matches(CStringView value) const
{
    switch (where) {
    case Where::Whole:
        return matchCase ? value == text : EqualsNoCase(value, text);
    case Where::Start:
        return matchCase ? value.starts_with(text) : StartsWithNoCase(value, text);
    case Where::Anywhere:
        return (matchCase ? value.find(text) : FindNoCase(value, text)) != CString::npos;
    }
    return false;
}
