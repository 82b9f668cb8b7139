/*
 * Passes printing and prompts on to the host's console, which does the waiting; ykedGetPoint adds
 * a loop that asks until an answer parses as a point.
 */
#include "host/api/command_line.h"

#include "host/core/host_state.h"
#include "host/core/notation.h"

void ykutPrintf(std::u16string_view text)
{
    TheHost().console.Print(text);
}

void ykedPostCommandPrompt()
{
    TheHost().console.EndLine();
}

std::optional<CString> ykedGetString(std::u16string_view prompt, YkTextInput input)
{
    return TheHost().console.Ask({Prompt::Kind::Text, CString(prompt), input});
}

std::optional<YkGePoint> ykedGetPoint(std::u16string_view prompt)
{
    Console& console = TheHost().console;
    // Ends without a point only when Ask gives nothing, that is, when the prompt was cancelled.
    while (const auto answer = console.Ask({Prompt::Kind::Point, CString(prompt)})) {
        if (const auto point = ParsePoint(*answer))
            return point;
        console.PrintLine(u"Click a point, or type it as X,Y.");
    }
    return std::nullopt;
}
