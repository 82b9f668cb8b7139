// The operators that the tabs offer. An operator's text is what the user sees ("at most (<=)"); its word is what goes
// into SQL ("<=").
#pragma once

#include "platform/base/text.h"

#include <vector>

inline constexpr CStringView kOperatorLike = u"Like";
inline constexpr CStringView kOperatorIn = u"In";
inline constexpr CStringView kOperatorIsNull = u"Is Null";
inline constexpr CStringView kOperatorIsNotNull = u"Is Not Null";

// The ten texts, "=" first.
std::vector<CString> OperatorList();

// The text of the operator with that word; that of "=" when there is none.
CString FindOperatorText(CStringView word);

// These take a text or a word.
CString OperatorWord(CStringView op);
bool OperatorTakesValue(CStringView op);
bool OperatorTakesList(CStringView op);
