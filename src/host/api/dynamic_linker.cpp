/*
 * Starts, finds and stops modules, whose code is either registered within the program or read from
 * shared libraries in the host's folder. A loaded module is one list element whose address is its
 * application id, so elements must never move. The entry point hears of the start once the element
 * is in the list, and of the end while it is still there.
 */
#include "host/api/dynamic_linker.h"

#include "host/core/host_state.h"
#include "platform/base/files.h"

#include <dlfcn.h>
#include <iostream>

namespace {

template <class Modules>
auto FindByName(Modules& modules, std::u16string_view name)
{
    return std::ranges::find_if(modules, [&](const auto& module) { return EqualsNoCase(module.name, name); });
}

template <class Function>
Function Exported(void* library, const char* name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

// dlsym also searches the libraries that a module depends on, and those are not for menus to call.
bool LieInSameFile(void* first, void* second)
{
    // dladdr answers 0 for an address that lies in no loaded file, and the two then count as
    // apart. Otherwise equal base addresses mean the same file.
    Dl_info firstFile{};
    Dl_info secondFile{};
    return dladdr(first, &firstFile) != 0 && dladdr(second, &secondFile) != 0 &&
           firstFile.dli_fbase == secondFile.dli_fbase;
}

} // namespace

bool YkRxDynamicLinker::loadModule(std::u16string_view name)
{
    if (isLoaded(name))
        return true;
    Module opened = open(name);
    // Covers each way in which open fails: no library, another API version, no exported entry
    // point, or a built-in module registered with null.
    if (!opened.entryPoint)
        return false;
    // Must precede the call, since the id is the element's address and the module may unlock
    // itself or load others from inside. If A loads B while starting, the list becomes A, B.
    const auto module = m_loaded.insert(m_loaded.end(), std::move(opened));
    if (module->entryPoint(kYkInitApp, &*module) == kYkRetOk)
        return true;
    m_loaded.erase(module);
    return false;
}

bool YkRxDynamicLinker::unloadModule(std::u16string_view name)
{
    const auto module = FindByName(m_loaded, name);
    if (module == m_loaded.end() || module->locked)
        return false;
    unload(module);
    return true;
}

void YkRxDynamicLinker::unloadAll()
{
    // Takes the front afresh each time, because an ending module may itself change the list. With
    // A, B in the list, A ends first and can still use B.
    while (!m_loaded.empty())
        unload(m_loaded.begin());
}

bool YkRxDynamicLinker::isLoaded(std::u16string_view name) const
{
    return FindByName(m_loaded, name) != m_loaded.end();
}

void YkRxDynamicLinker::unlockApplication(void* appId)
{
    for (Module& module : m_loaded)
        module.locked = module.locked && &module != appId;
}

void YkRxDynamicLinker::registerAppMDIAware(void* appId)
{
    for (Module& module : m_loaded)
        module.mdiAware = module.mdiAware || &module == appId;
}

bool YkRxDynamicLinker::isAppMDIAware(std::u16string_view name) const
{
    const auto module = FindByName(m_loaded, name);
    return module != m_loaded.end() && module->mdiAware;
}

void YkRxDynamicLinker::addBuiltInModule(std::u16string_view name, YkRxEntryPoint entryPoint)
{
    // In front, so that a search by name meets the latest registration before an earlier one of
    // the same name.
    m_builtIn.push_front({.name = CString(name), .entryPoint = entryPoint});
}

int YkRxDynamicLinker::sendMessage(std::u16string_view name, YkRxMessage message, void* packet)
{
    const auto module = FindByName(m_loaded, name);
    return module == m_loaded.end() ? kYkRetError : module->entryPoint(message, packet);
}

YkRxDynamicLinker::MenuFunction YkRxDynamicLinker::findMenuFunction(std::u16string_view name) const
{
    if (!name.starts_with(u"mnu"))
        return nullptr;
    for (const Module& module : m_loaded) {
        // A built-in module has no library handle, so its functions are looked up among the
        // program's global symbols.
        void* function = dlsym(module.library ? module.library : RTLD_DEFAULT, ToUtf8(name).c_str());
        if (function && LieInSameFile(function, reinterpret_cast<void*>(module.entryPoint)))
            return reinterpret_cast<MenuFunction>(function);
    }
    return nullptr;
}

YkRxDynamicLinker::Module YkRxDynamicLinker::open(std::u16string_view name) const
{
    // A built-in entry hides a file of the same name, even when its entry point is null.
    if (const auto builtIn = FindByName(m_builtIn, name); builtIn != m_builtIn.end())
        return *builtIn;

    const auto file = HostFolder() / ToPath(name);
    // When no file matches, the name as given still goes to dlopen, so that dlerror has a reason
    // to print.
    void* library = dlopen(FindIgnoringCase(file).value_or(file).c_str(), RTLD_LAZY | RTLD_LOCAL);
    if (!library) {
        std::cerr << dlerror() << '\n';
        return {};
    }
    const auto apiVersion = Exported<int (*)()>(library, "ykrxGetApiVersion");
    if (apiVersion && apiVersion() != kYkApiVersion)
        return {};
    return {CString(name), Exported<YkRxEntryPoint>(library, "ykrxEntryPoint"), library};
}

void YkRxDynamicLinker::unload(std::list<Module>::iterator module)
{
    module->locked = true; // against being unloaded again from inside
    module->entryPoint(kYkUnloadApp, &*module);
    m_loaded.erase(module);
}

YkRxDynamicLinker* ykrxDynamicLinker()
{
    return TheHost().linker.get();
}
