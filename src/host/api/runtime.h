#pragma once

// The runtime registry, through which the host and its modules find one another's objects.
// Like everything in this folder: user-interface thread only, and only while the host runs.

#include "platform/base/text.h"

#include <map>
#include <memory>
#include <string_view>
#include <vector>

// Anything that can be entered in a dictionary. Its kind is its C++ class.
class YkRxObject {
public:
    virtual ~YkRxObject() = default;
};

// Objects by name, without regard to case.
class YkRxDictionary : public YkRxObject {
public:
    // Replaces an entry of the same name.
    void put(std::u16string_view name, std::shared_ptr<YkRxObject> object);

    // Hands back the entry, or null.
    std::shared_ptr<YkRxObject> remove(std::u16string_view name);

    // Null when the entry is missing or of another kind.
    template <class Kind = YkRxObject>
    Kind* at(std::u16string_view name) const
    {
        return dynamic_cast<Kind*>(find(name));
    }

private:
    YkRxObject* find(std::u16string_view name) const;

    std::map<CString, std::shared_ptr<YkRxObject>, LessNoCase> m_entries;
};

YkRxDictionary* ykrxSysRegistry();

// The host's own entries.
inline constexpr std::u16string_view kYkDynamicLinkerEntry = u"DynamicLinker";           // YkRxDynamicLinker
inline constexpr std::u16string_view kYkCommandStackEntry = u"KRVN_REGISTERED_COMMANDS"; // YkEdCommandStack
inline constexpr std::u16string_view kYkServicesEntry = u"ServiceDictionary";            // YkRxDictionary
inline constexpr std::u16string_view kYkEditorEntry = u"YkEditor";                       // YkEditor

// A service is a name in the service dictionary by which a module says that it is there.
bool ykrxServiceIsRegistered(std::u16string_view name);
void ykrxRegisterService(std::u16string_view name);
