#pragma once

#include "host/api/runtime.h"

#include <list>

// What the host tells a module through the function that it exports as ykrxEntryPoint.
enum YkRxMessage : int {
    kYkInitApp = 1,       // packet: the module's application id
    kYkUnloadApp = 2,     // packet: the same; not sent after a failed start
    kYkInitTabDialog = 14 // packet: CZpUiTabExtensionManager*
};

enum YkRxResult : int { kYkRetOk = 0, kYkRetError = 3 };

using YkRxEntryPoint = int (*)(int message, void* packet);

// A module may export ykrxGetApiVersion, answering this; it is not loaded when it answers otherwise.
inline constexpr int kYkApiVersion = 1;

// Loads and unloads modules. Names are file names beside the program, without regard to case.
// A module's code stays mapped after unloading, since drawings may still hold its record stores;
// so its static objects live on, and unloading must leave them ready for another start.
class YkRxDynamicLinker : public YkRxObject {
public:
    // Starts the module unless it runs already. False when it cannot be loaded or its start fails.
    bool loadModule(std::u16string_view name);

    // False when the module is not loaded, or is still locked.
    bool unloadModule(std::u16string_view name);

    // Unloads every module, locked or not, each before those that it loaded itself.
    void unloadAll();

    bool isLoaded(std::u16string_view name) const;

    // A module is locked until it unlocks itself with the id that came with kYkInitApp.
    void unlockApplication(void* appId);

    // Says that the module copes with several open drawings.
    void registerAppMDIAware(void* appId);
    bool isAppMDIAware(std::u16string_view name) const;

    // Makes loadModule use code that is linked into the program in place of a file.
    // A null entry point makes the module unloadable.
    void addBuiltInModule(std::u16string_view name, YkRxEntryPoint entryPoint);

    // Sends a message to one loaded module; kYkRetError when it is not loaded.
    int sendMessage(std::u16string_view name, YkRxMessage message, void* packet);

    // A function "mnu..." that a loaded module exports with C linkage, for menus to call; or null.
    // The text is null when none is given. The function may leave the parameter out, and its result is ignored.
    using MenuFunction = void (*)(const char16_t* text);
    MenuFunction findMenuFunction(std::u16string_view name) const;

private:
    struct Module {
        CString name;
        YkRxEntryPoint entryPoint = nullptr;
        void* library = nullptr; // null for a built-in module
        bool locked = true;
        bool mdiAware = false;
    };

    Module open(std::u16string_view name) const;
    void unload(std::list<Module>::iterator module);

    std::list<Module> m_loaded; // a module's application id is the address of its element
    std::list<Module> m_builtIn;
};

YkRxDynamicLinker* ykrxDynamicLinker();
