// Qel.kvx: what the host loads. The engine itself is a library that modules link.
#include "engine/system.h"
#include "host/api/dynamic_linker.h"

extern "C" {

[[gnu::visibility("default")]] int ykrxEntryPoint(int message, void* packet)
{
    return QelEntryPoint(message, packet);
}

[[gnu::visibility("default")]] int ykrxGetApiVersion()
{
    return kYkApiVersion;
}
}
