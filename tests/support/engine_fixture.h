#pragma once

#include "host/api/dynamic_linker.h"
#include "support/host_fixture.h"

// The host with the engine loaded.
class EngineFixture : public HostFixture {
protected:
    EngineFixture() { EngineFixture::LoadModules(); }

    void LoadModules() override { EXPECT_TRUE(ykrxDynamicLinker()->loadModule(u"Qel.kvx")); }
};
