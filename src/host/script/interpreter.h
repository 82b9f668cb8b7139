#pragma once

#include "platform/base/text.h"

// Runs one line of the command language: one of the host's own commands with its arguments, or a module's command.
// Echoes it on the command line. Answers the error, which it has also printed, when the command is unknown or one of
// the host's own fails. An empty line does nothing.
std::optional<CString> ExecuteLine(CStringView line);
