#pragma once

#include "host/api/dynamic_linker.h"
#include "module/module.h"
#include "support/host_fixture.h"

// The host with the module started from the code linked into the test program, so that the test sees its globals.
class ModuleFixture : public HostFixture {
protected:
    ModuleFixture() { ModuleFixture::LoadModules(); }

    void LoadModules() override
    {
        ykrxDynamicLinker()->addBuiltInModule(kModuleFileName, ykrxEntryPoint);
        EXPECT_TRUE(ykrxDynamicLinker()->loadModule(kModuleFileName)) << TakeOutput();
    }
};
