/*
 * Makes the operator texts from string resources and gets the word back out of a text by its last
 * parentheses. FindOperatorText searches a freshly built list with OperatorWord, so the list is
 * the one place that pairs words with texts.
 */
#include "query/criteria/operators.h"

#include "platform/base/resources.h"
#include "res/strings/query.h"

#include <algorithm>

std::vector<CString> OperatorList()
{
    // The words lead, so that the entries line up in any font.
    const auto described = [](CStringView token, int descriptionId) {
        return Format(u"%s (%s)", LoadString(descriptionId), token);
    };
    return {described(u"=", IDS_OPERATOR_EQUAL),
            described(u"<>", IDS_OPERATOR_NOT_EQUAL),
            described(u">", IDS_OPERATOR_GREATER),
            described(u">=", IDS_OPERATOR_AT_LEAST),
            described(u"<", IDS_OPERATOR_LESS),
            described(u"<=", IDS_OPERATOR_AT_MOST),
            CString(kOperatorLike),
            CString(kOperatorIn),
            CString(kOperatorIsNull),
            CString(kOperatorIsNotNull)};
}

CString FindOperatorText(CStringView word)
{
    const std::vector<CString> texts = OperatorList();
    // Case counts here: "like" would not be found and would end as the text of "=".
    const auto found =
        std::find_if(texts.begin(), texts.end(), [word](const CString& text) { return OperatorWord(text) == word; });
    return found == texts.end() ? texts.front() : *found;
}

CString OperatorWord(CStringView op)
{
    const size_t open = op.rfind(u" (");
    if (open == CStringView::npos || !op.ends_with(u')'))
        return CString(op);
    // For "at most (<=)" open is 7 and the size 12, so the 2 characters from position 9 remain.
    return CString(op.substr(open + 2, op.size() - open - 3));
}

bool OperatorTakesValue(CStringView op)
{
    // Comparing the whole op is enough for a text too, because the null tests are listed without a
    // description.
    return op != kOperatorIsNull && op != kOperatorIsNotNull;
}

bool OperatorTakesList(CStringView op)
{
    return op == kOperatorIn;
}
