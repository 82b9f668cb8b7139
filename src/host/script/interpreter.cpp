/*
 * Turns a line into a command and runs it. ExecuteLine() echoes the line, Run() splits off the
 * name, and BodyOf() finds what to run. Errors travel as exceptions as far as Run(), which turns
 * them into text.
 */
#include "host/script/interpreter.h"

#include "host/core/host_state.h"
#include "host/script/host_commands.h"
#include "platform/provider/data_link.h"

namespace {

std::function<void()> BodyOf(const CString& name, Arguments& arguments)
{
    // The host's own commands come first and hide a module's command of the same name.
    if (const HostCommand* own = FindHostCommand(name)) {
        arguments.SetUsage(*own);
        // Holds the Arguments by reference, so the body has to run before Run() leaves its try
        // block.
        return [own, &arguments] { own->run(arguments); };
    }
    const YkEdCommand* command = ykedCommandStack()->lookupCommand(name);
    if (!command)
        throw CommandError{u"Unknown command \"" + MaskPasswords(name) + u"\"."};
    if (!arguments.AtEnd())
        throw CommandError{command->localName + u" takes nothing on its own line; it asks for what it needs."};
    return command->body;
}

// Answers the error, if there is one.
std::optional<CString> Run(CStringView line)
{
    try {
        Arguments arguments(line);
        const CString name = arguments.Word();
        // BodyOf() is worked out before RunAsCommand() is entered, so an unknown name throws
        // without a command having started.
        RunAsCommand(name, BodyOf(name, arguments));
        return std::nullopt;
    } catch (const CommandError& error) {
        return error.message;
    } catch (const YkFileError& error) {
        return error.message;
    } catch (const std::exception& error) {
        return u"The command failed: " + FromUtf8(error.what());
    }
}

} // namespace

std::optional<CString> ExecuteLine(CStringView line)
{
    if (Trim(line).empty())
        return std::nullopt;
    Console& console = TheHost().console;
    console.PrintLine(u"Command: " + MaskPasswords(Trim(line)));
    auto error = Run(line);
    if (error)
        console.PrintLine(*error);
    return error;
}
