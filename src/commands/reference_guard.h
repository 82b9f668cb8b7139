#pragma once

#include "manager/entries.h"

// The start of most commands. False during an in-place reference edit, which it says on the command line.
inline bool MayRunCommand()
{
    if (!IsLongTransactionActive())
        return true;
    PrintLongTransactionMessage(false);
    return false;
}
