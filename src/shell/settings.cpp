#include "shell/settings.h"

#include "platform/base/registry.h"

CString CQelDbNexusSettings::GetRegistryKey() const
{
    return DialogDataKey(kDialogName);
}

bool CQelDbNexusSettings::isOn(const SwitchOption& option) const
{
    return CZpUiRegistryAccess(GetRegistryKey()).GetDWord(option.name).value_or(option.byDefault) != 0;
}

bool CQelDbNexusSettings::setOn(const SwitchOption& option, bool on)
{
    return CZpUiRegistryWriteAccess(GetRegistryKey()).SetDWord(option.name, on ? 1 : 0);
}

int CQelDbNexusSettings::markColor() const
{
    return CZpUiRegistryAccess(GetRegistryKey()).GetDWord(kMarkColor).value_or(kDefaultMarkColor);
}

bool CQelDbNexusSettings::setMarkColor(int color)
{
    return color >= kMinMarkColor && color <= kMaxMarkColor &&
           CZpUiRegistryWriteAccess(GetRegistryKey()).SetDWord(kMarkColor, color);
}

int CQelDbNexusSettings::zoomFactor() const
{
    const auto text = CZpUiRegistryAccess(GetRegistryKey()).GetString(kZoomFactor);
    return text ? LeadingInteger(*text) : kDefaultZoomFactor;
}

bool CQelDbNexusSettings::setZoomFactor(int percent)
{
    return percent >= kMinZoomFactor && percent <= kMaxZoomFactor &&
           CZpUiRegistryWriteAccess(GetRegistryKey()).SetString(kZoomFactor, ToText(percent));
}

CQelDbNexusSettings& dbNexusSettings()
{
    static CQelDbNexusSettings settings;
    return settings;
}
