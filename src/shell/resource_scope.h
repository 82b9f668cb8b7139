#pragma once

#include "platform/base/resources.h"

// Holds a resource library from its first successful Init until the holder goes.
class CQorResUtil {
public:
    bool Init(CStringView path);
    // Null while no library is loaded.
    const ResourceLibrary* Handle() const { return m_pLibrary.get(); }

private:
    std::unique_ptr<ResourceLibrary> m_pLibrary;
};

// The holder of "qelloc.dll". A function, because static objects of other files open scopes while they are constructed.
CQorResUtil& dbnResUtil();

// Makes the module's resource library the current one for as long as it lives, looking for it first if it is not loaded
// yet. When it cannot be found, texts come out empty and dialogs do not open. Scopes nest.
class CTemporaryResourceOverride {
public:
    CTemporaryResourceOverride();
    ~CTemporaryResourceOverride();
    CTemporaryResourceOverride(const CTemporaryResourceOverride&) = delete;
    CTemporaryResourceOverride& operator=(const CTemporaryResourceOverride&) = delete;

    // What was current when the module started: the host's own resources.
    static inline const ResourceLibrary* m_hKrvnResource = nullptr;

private:
    const ResourceLibrary* m_hSaved;
};
