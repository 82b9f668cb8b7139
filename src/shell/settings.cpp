#include "shell/settings.h"

#include "platform/base/files.h"
#include "platform/base/registry.h"
#include "platform/base/resources.h"
#include "res/strings/options.h"

CString CQelDbNexusSettings::GetRegistryKey() const
{
    return DialogDataKey(kDialogName);
}

bool CQelDbNexusSettings::isOn(const SwitchOption& option) const
{
    return CZpUiRegistryAccess(GetRegistryKey()).GetDWord(option.name).value_or(option.byDefault) != 0;
}

bool CQelDbNexusSettings::setOn(const SwitchOption& option, bool on, std::error_code* error)
{
    return CZpUiRegistryWriteAccess(GetRegistryKey()).SetDWord(option.name, on ? 1 : 0, error);
}

int CQelDbNexusSettings::markColor() const
{
    return CZpUiRegistryAccess(GetRegistryKey()).GetDWord(kMarkColor).value_or(kDefaultMarkColor);
}

bool CQelDbNexusSettings::setMarkColor(int color, std::error_code* error)
{
    return color >= kMinMarkColor && color <= kMaxMarkColor &&
           CZpUiRegistryWriteAccess(GetRegistryKey()).SetDWord(kMarkColor, color, error);
}

int CQelDbNexusSettings::zoomFactor() const
{
    const auto text = CZpUiRegistryAccess(GetRegistryKey()).GetString(kZoomFactor);
    return text ? LeadingInteger(*text) : kDefaultZoomFactor;
}

bool CQelDbNexusSettings::setZoomFactor(int percent, std::error_code* error)
{
    return percent >= kMinZoomFactor && percent <= kMaxZoomFactor &&
           CZpUiRegistryWriteAccess(GetRegistryKey()).SetString(kZoomFactor, ToText(percent), error);
}

CQelDbNexusSettings& dbNexusSettings()
{
    static CQelDbNexusSettings settings;
    return settings;
}

CString ProfileNotWritten(CStringView what, const std::error_code& error)
{
    return FormatString(IDS_PROFILE_NOT_WRITTEN, what, FromPath(ProfileFolder()), error.message());
}
