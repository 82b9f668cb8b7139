#include "shell/host_helpers.h"

#include "host/api/documents.h"
#include "host/api/variables.h"

bool getCMDDIA()
{
    return ykDocManagerPtr()->documentCount() > 0 && ykedGetShortVar(kYkVarCmdDia) != 0;
}

int MaxNameLength()
{
    constexpr int kShortName = 31;
    constexpr int kExtendedName = 255;
    return ykDocManagerPtr()->documentCount() > 0 && ykedGetShortVar(kYkVarExtNames) != 0 ? kExtendedName : kShortName;
}
