#pragma once

#include "platform/base/text.h"

#include <iosfwd>

// Stands in for the person while it lives: it answers prompts with the script's lines, keeps dialogs from blocking,
// and copies the command line to a stream. The host must outlive it.
class ScriptRunner {
public:
    struct Failure {
        size_t lineNumber = 0;
        CString message;
    };

    // The script is UTF-8.
    ScriptRunner(std::string_view script, std::ostream& output);
    ~ScriptRunner();
    ScriptRunner(const ScriptRunner&) = delete;
    ScriptRunner& operator=(const ScriptRunner&) = delete;

    // Runs up to the end, to `quit`, or to the first command that fails. Prompts are cancelled from then on.
    std::optional<Failure> Run();

private:
    std::optional<CString> NextLine();

    std::vector<CString> m_lines;
    size_t m_linesRead = 0;
};

// The line that stands for Escape.
inline constexpr CStringView kScriptCancel = u"!cancel";
