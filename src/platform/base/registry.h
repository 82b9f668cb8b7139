// The user's profile folder, and the settings store ("the registry") that lies in it. User-interface thread only.
#pragma once

#include "platform/base/text.h"

#include <filesystem>
#include <functional>
#include <system_error>

// Chooses the profile folder and makes it when it is missing; false when that fails. While the folder is empty, as it
// is at first, settings are kept in memory only.
bool SetProfileFolder(const std::filesystem::path& folder);
const std::filesystem::path& ProfileFolder();

// A settings file that could not be read, as a writer that was killed or a full disk can leave it. It is kept beside
// the profile under another name (none when even that failed), and the keys that could be read of it stay the settings.
struct DamagedSettings {
    std::filesystem::path file;
    std::filesystem::path keptAs;
    std::size_t keysKept = 0;
};
// Is told once of each damaged file that the store meets, also of those it met before the handler was set.
void SetSettingsDamageHandler(std::function<void(const DamagedSettings&)> handler);

// The key under which the host keeps everything.
CString RegistryProductRootKey();
// The key of the current profile's data for the dialog or window of that name.
CString DialogDataKey(CStringView dialogName);

// Reads the values of one key, such as "Korvane\\Profiles". Letter case does not matter in keys and names.
class CZpUiRegistryAccess {
public:
    explicit CZpUiRegistryAccess(CStringView key) : m_key(key) {}

    // Nothing when the value is missing or of the other type.
    std::optional<std::int32_t> GetDWord(CStringView name) const;
    std::optional<CString> GetString(CStringView name) const;

protected:
    CString m_key;
};

// Each write goes to the settings file at once. When it fails, the answer is false, `error` (where given) says why, and
// the value stays as it was.
class CZpUiRegistryWriteAccess : public CZpUiRegistryAccess {
public:
    using CZpUiRegistryAccess::CZpUiRegistryAccess;

    bool SetDWord(CStringView name, std::int32_t number, std::error_code* error = nullptr);
    bool SetString(CStringView name, CStringView text, std::error_code* error = nullptr);
};
