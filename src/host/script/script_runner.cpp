/*
 * Feeds the lines of a script to the interpreter and answers prompts in place of a person. Run()
 * and the scriptedAnswer hook both take from NextLine(), so the answer to a prompt is the next
 * unread line after the command. The hooks last from the constructor to the destructor. Run()
 * stops at the first error or when a quit is requested.
 */
#include "host/script/script_runner.h"

#include "host/core/host_state.h"
#include "host/script/interpreter.h"
#include "platform/base/scope_guard.h"
#include "platform/ui/application.h"

#include <ostream>

namespace {

std::vector<CString> LinesOf(std::string_view script)
{
    CString text = ReplaceAll(FromUtf8(script), u"\r\n", u"\n");
    if (text.starts_with(u'\uFEFF'))
        text.erase(0, 1);
    auto lines = Split(text, u'\n');
    // A final line break leaves an empty piece behind, which would count as one line too many.
    if (!lines.empty() && lines.back().empty())
        lines.pop_back();
    return lines;
}

} // namespace

ScriptRunner::ScriptRunner(std::string_view script, std::ostream& output) : m_lines(LinesOf(script))
{
    Console& console = TheHost().console;
    console.onOutput = [&output](CStringView text) { output << ToUtf8(text) << std::flush; };
    console.scriptedAnswer = [this](const Prompt&) {
        auto line = NextLine();
        return line == kScriptCancel ? std::nullopt : line;
    };
    AfxGetApp()->onUnattendedMessage = [&console](CStringView text) {
        console.PrintLine(u"message: " + CString(text));
    };
}

ScriptRunner::~ScriptRunner()
{
    Console& console = TheHost().console;
    console.EndLine();
    // The hooks refer to this object and to its stream, and must not outlast them.
    console.onOutput = nullptr;
    console.scriptedAnswer = nullptr;
    AfxGetApp()->onUnattendedMessage = nullptr;
}

std::optional<ScriptRunner::Failure> ScriptRunner::Run()
{
    // However Run() ends, later prompts find no lines left and count as cancelled, instead of
    // taking commands for answers.
    const ScopeGuard dropTheRest([this] { m_linesRead = m_lines.size(); });
    AfxGetApp()->RunUntilIdle();
    while (const auto line = NextLine()) {
        const CString command = Trim(*line);
        if (command.empty() || command.starts_with(u'#') || command == kScriptCancel)
            continue;
        const size_t lineNumber = m_linesRead;
        if (auto error = ExecuteLine(command))
            return Failure{lineNumber, std::move(*error)};
        if (TheHost().quitRequested)
            break;
        AfxGetApp()->RunUntilIdle();
    }
    return std::nullopt;
}

std::optional<CString> ScriptRunner::NextLine()
{
    return m_linesRead < m_lines.size() ? std::optional(m_lines[m_linesRead++]) : std::nullopt;
}
