/*
 * Keeps shared objects under names, and uses one such dictionary to record which services modules
 * have announced.
 */
#include "host/api/runtime.h"

#include "host/core/host_state.h"

void YkRxDictionary::put(std::u16string_view name, std::shared_ptr<YkRxObject> object)
{
    m_entries.insert_or_assign(CString(name), std::move(object));
}

std::shared_ptr<YkRxObject> YkRxDictionary::remove(std::u16string_view name)
{
    const auto entry = m_entries.extract(CString(name));
    // An empty node means that there was no such entry.
    return entry ? entry.mapped() : nullptr;
}

YkRxObject* YkRxDictionary::find(std::u16string_view name) const
{
    const auto entry = m_entries.find(name);
    return entry == m_entries.end() ? nullptr : entry->second.get();
}

YkRxDictionary* ykrxSysRegistry()
{
    return &TheHost().registry;
}

bool ykrxServiceIsRegistered(std::u16string_view name)
{
    return TheHost().services->at(name) != nullptr;
}

void ykrxRegisterService(std::u16string_view name)
{
    // Only the presence of the name counts, so a plain object will do. Registering again replaces
    // it.
    TheHost().services->put(name, std::make_shared<YkRxObject>());
}
