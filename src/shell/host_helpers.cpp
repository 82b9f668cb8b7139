#include "shell/host_helpers.h"

#include "host/api/documents.h"
#include "host/api/variables.h"

bool getCMDDIA()
{
    return ykDocManagerPtr()->documentCount() > 0 && ykedGetShortVar(kYkVarCmdDia) != 0;
}
