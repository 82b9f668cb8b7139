#pragma once

#include "host/core/screen.h"

#include <functional>

// The conversation on the command line: what is printed, and who answers prompts.
class Console {
public:
    // Gets everything that the command line shows.
    std::function<void(CStringView)> onOutput;

    // While this is set it answers all prompts in place of a person; nothing means Escape.
    std::function<std::optional<CString>(const Prompt&)> scriptedAnswer;
    bool IsScripted() const { return scriptedAnswer != nullptr; }

    void Print(CStringView text);
    // Prints the text on a line of its own.
    void PrintLine(CStringView text);
    // Ends the last line unless it is ended.
    void EndLine();

    // Asks, and enters the prompt and its answer into the history, with passwords masked.
    std::optional<CString> Ask(Prompt prompt);
    bool IsWaiting() const { return m_waiting; }

private:
    bool m_lineOpen = false;
    bool m_waiting = false;
};
