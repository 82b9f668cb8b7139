// The host's own commands. Given no arguments, most of them ask the person at the keyboard for what they need.
#pragma once

#include "platform/base/text.h"

// Ends a command of the host, with one line for the user.
struct CommandError {
    CString message;
};

class Arguments;

struct HostCommand {
    CStringView name;
    CStringView parameters; // for the usage line
    void (*run)(Arguments&);
};

// Without regard to case; null when the host has no such command.
const HostCommand* FindHostCommand(CStringView name);

// Reads a command's line from left to right. Whatever is missing or malformed throws the usage line as a CommandError.
class Arguments {
public:
    explicit Arguments(CStringView line) : m_rest(Trim(line)) {}

    void SetUsage(const HostCommand& command);
    [[noreturn]] void Refuse() const;

    bool AtEnd() const { return m_rest.empty(); }
    void ExpectEnd() const;

    // Up to the next blank, or what stands between double quotes.
    CString Word();
    // All that is left, without the double quotes that may surround it.
    CString Rest();
    double Real();

private:
    CString m_rest;
    CString m_usage = u"Give a command.";
};
