#pragma once

#include "host/api/variables.h"

#include <map>
#include <system_error>

// The values behind ykedGetVar and ykedSetVar. Settings are kept in the profile; the other variables start afresh.
class VariableTable {
public:
    enum class Access { ReadOnly, Writable, Setting };
    struct Variable {
        YkResBuf value;
        Access access = Access::Writable;
    };

    // The profile folder must have been chosen.
    VariableTable();

    // Null for an unknown name.
    const Variable* Find(CStringView name) const;

    // Changes a variable that may be changed, to a value of its type. False otherwise, and when a setting cannot be
    // stored; then `storeError` (where given) says why.
    bool Set(CStringView name, const YkResBuf& value, std::error_code* storeError = nullptr);
    // Changes an existing variable, read-only or not. False when a setting cannot be stored.
    bool Assign(CStringView name, const YkResBuf& value, std::error_code* storeError = nullptr);

private:
    std::map<CString, Variable, LessNoCase> m_variables;
};

// The key of the settings store that holds the host's own settings.
CString HostSettingsKey();
