#include "shell/script_results.h"

#include "host/api/application.h"
#include "host/api/documents.h"
#include "host/api/variables.h"
#include "platform/base/resources.h"
#include "platform/ui/wnd.h"
#include "res/strings/common.h"
#include "shell/host_helpers.h"
#include "shell/resource_scope.h"

#include <algorithm>

namespace {

constexpr int kOutcomeVariable = 5;

template <class... Arguments>
CString PromptText(int promptId, const Arguments&... arguments)
{
    const CTemporaryResourceOverride resources;
    return FormatString(promptId, arguments...);
}

void PrintLine(CStringView text)
{
    ykutPrintf(u'\n' + CString(text) + u'\n');
}

} // namespace

bool DBNSUCCESS(bool ok)
{
    DBN_INTEGER_RESULT(ok ? 1 : 0, kOutcomeVariable);
    return ok;
}

void DBN_INTEGER_RESULT(std::int64_t value, int number)
{
    if (ykDocManagerPtr()->documentCount() > 0)
        CYkSysInt(static_cast<std::int16_t>(std::clamp<std::int64_t>(value, INT16_MIN, INT16_MAX)))
            .Write(u"USERI" + ToText(number));
}

bool PromptOnOff(int promptId, bool& value)
{
    const auto answer = ykedGetString(PromptText(promptId, value));
    if (answer && answer->size() == 1)
        value = LeadingInteger(*answer) != 0;
    return answer.has_value();
}

bool PromptInteger(int promptId, int& value, int lowest, int highest)
{
    const auto answer = ykedGetString(PromptText(promptId, value));
    if (!answer || answer->empty())
        return answer.has_value();
    const int number = LeadingInteger(*answer);
    if (*answer != ToText(number) || number < lowest || number > highest) {
        const CTemporaryResourceOverride resources;
        PrintLine(FormatString(IDS_NUMBER_OUT_OF_RANGE, *answer, lowest, highest, value));
        return false;
    }
    value = number;
    return true;
}

std::optional<CString> PromptOptional(int promptId, YkTextInput input)
{
    return ykedGetString(PromptText(promptId), input);
}

std::optional<CString> PromptRequired(int promptId, YkTextInput input)
{
    auto answer = PromptOptional(promptId, input);
    return answer && !answer->empty() ? answer : std::nullopt;
}

bool RefuseOnCommandLine(CStringView reason)
{
    PrintLine(reason);
    return DBNSUCCESS(false);
}

bool FinishCommandLineForm(bool ok)
{
    if (CWnd* commandLine = ykedGetKrvnDockCmdLine())
        commandLine->SetFocus();
    return DBNSUCCESS(ok);
}
