#pragma once

#include "platform/ui/application.h"

// Whether a command is to use its dialog rather than prompts: a drawing is open and CMDDIA is not 0.
bool getCMDDIA();

// How many characters the name of a new label template or query may have.
int MaxNameLength();

// The wait cursor, for the span of a long operation.
using JexHourGlass = CWaitCursor;
