#include "host/core/variable_table.h"

#include "host/core/host_state.h"
#include "platform/base/files.h"
#include "platform/base/registry.h"

namespace {

constexpr std::int16_t kOff = 0;
constexpr std::int16_t kOn = 1;

bool Store(CStringView name, const YkResBuf& value, std::error_code* error)
{
    CZpUiRegistryWriteAccess settings(HostSettingsKey());
    const auto* text = std::get_if<CString>(&value);
    return text ? settings.SetString(name, *text, error)
                : settings.SetDWord(name, std::get<std::int16_t>(value), error);
}

} // namespace

CString HostSettingsKey()
{
    return RegistryProductRootKey() + u"\\Settings";
}

VariableTable::VariableTable()
{
    const auto define = [this](CStringView name, YkResBuf value, Access access = Access::Writable) {
        m_variables.emplace(name, Variable{std::move(value), access});
    };
    define(kYkVarCmdDia, kOn);
    define(kYkVarExtNames, kOn);
    define(kYkVarStartupToday, kOff);
    define(kYkVarCleanScreen, kOff);
    define(kYkVarDbnState, kOff, Access::ReadOnly);
    for (const CStringView name : {u"USERI1", u"USERI2", u"USERI3", u"USERI4", u"USERI5"})
        define(name, kOff);

    const CZpUiRegistryAccess settings(HostSettingsKey());
    define(kYkVarDbReadOnly, settings.GetDWord(kYkVarDbReadOnly).value_or(0) != 0 ? kOn : kOff, Access::Setting);
    define(kYkVarDbWorkspace, settings.GetString(kYkVarDbWorkspace).value_or(FromPath(ProfileFolder() / "datalinks")),
           Access::Setting);
}

const VariableTable::Variable* VariableTable::Find(CStringView name) const
{
    const auto found = m_variables.find(name);
    return found == m_variables.end() ? nullptr : &found->second;
}

bool VariableTable::Set(CStringView name, const YkResBuf& value, std::error_code* storeError)
{
    const Variable* variable = Find(name);
    return variable && variable->access != Access::ReadOnly && variable->value.index() == value.index() &&
           Assign(name, value, storeError);
}

bool VariableTable::Assign(CStringView name, const YkResBuf& value, std::error_code* storeError)
{
    auto& [ownName, variable] = *m_variables.find(name);
    if (variable.value == value)
        return true;
    if (variable.access == Access::Setting && !Store(ownName, value, storeError))
        return false;
    variable.value = value;
    ykedEditor()->notify(&YkEditorReactor::sysVarChanged, ownName);
    if (ownName == kYkVarCleanScreen)
        TheScreen().RefreshFrame();
    return true;
}
