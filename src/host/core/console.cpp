#include "host/core/console.h"

#include "host/core/host_state.h"
#include "platform/base/scope_guard.h"
#include "platform/provider/data_link.h"

namespace {

CString AnswerAsShown(const std::optional<CString>& answer, YkTextInput input)
{
    if (!answer)
        return u"*Cancel*";
    if (input == YkTextInput::Password)
        return answer->empty() ? u"" : u"********";
    return input == YkTextInput::ConnectionString ? MaskPasswords(*answer) : *answer;
}

} // namespace

void Console::Print(CStringView text)
{
    // Messages begin with a line break to get off the prompt's line, which the history does not need.
    if (!m_lineOpen && text.starts_with(u'\n'))
        text.remove_prefix(1);
    if (text.empty())
        return;
    m_lineOpen = text.back() != u'\n';
    TheScreen().Print(text);
    if (onOutput)
        onOutput(text);
}

void Console::PrintLine(CStringView text)
{
    EndLine();
    Print(text);
    EndLine();
}

void Console::EndLine()
{
    if (m_lineOpen)
        Print(u"\n");
}

std::optional<CString> Console::Ask(Prompt prompt)
{
    if (m_waiting)
        return std::nullopt;
    const YkEditor::BusyScope busy;
    const ScopedValue waiting(m_waiting, true);

    prompt.text = Trim(prompt.text);
    EndLine();
    auto answer = IsScripted() ? scriptedAnswer(prompt) : TheScreen().Ask(prompt);
    PrintLine(prompt.text + u" " + AnswerAsShown(answer, prompt.input));
    return answer;
}
