#include "platform/base/registry.h"

#include "platform/base/files.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.json";

// The file is a JSON object of keys, each an object of values.
struct Store {
    fs::path folder;
    fs::file_time_type readAt;
    QJsonObject keys;
};

Store& TheStore()
{
    static Store store;
    return store;
}

// The store, with what other running programs have written since it was last looked at.
Store& FreshStore()
{
    Store& store = TheStore();
    if (store.folder.empty())
        return store;
    std::error_code missing;
    const auto writtenAt = fs::last_write_time(store.folder / kSettingsFile, missing);
    if (writtenAt != store.readAt) {
        const std::string text = ReadWholeFile(store.folder / kSettingsFile).value_or("");
        store.keys = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
        store.readAt = writtenAt;
    }
    return store;
}

QString AsQString(CStringView text)
{
    return QString::fromUtf16(text.data(), std::ssize(text));
}

// The spelling under which the object already holds that name, if it does.
QString StoredName(const QJsonObject& object, CStringView name)
{
    QString wanted = AsQString(name);
    for (const QString& stored : object.keys()) {
        if (stored.compare(wanted, Qt::CaseInsensitive) == 0)
            return stored;
    }
    return wanted;
}

QJsonValue ReadValue(CStringView key, CStringView name)
{
    const QJsonObject& keys = FreshStore().keys;
    const QJsonObject values = keys[StoredName(keys, key)].toObject();
    return values[StoredName(values, name)];
}

bool WriteValue(CStringView key, CStringView name, const QJsonValue& value, std::error_code* error)
{
    if (ReadValue(key, name) == value)
        return true;
    Store& store = TheStore();
    QJsonObject keys = store.keys;
    const QString storedKey = StoredName(keys, key);
    QJsonObject values = keys.value(storedKey).toObject();
    values[StoredName(values, name)] = value;
    keys[storedKey] = values;
    if (const std::error_code failure =
            store.folder.empty()
                ? std::error_code()
                : ReplaceFile(store.folder / kSettingsFile, QJsonDocument(keys).toJson().toStdString())) {
        if (error)
            *error = failure;
        return false;
    }
    store.keys = keys;
    return true;
}

} // namespace

bool SetProfileFolder(const fs::path& folder)
{
    TheStore() = {};
    if (folder.empty())
        return true;
    std::error_code error;
    TheStore().folder = fs::absolute(folder, error);
    fs::create_directories(folder, error);
    return !error;
}

const fs::path& ProfileFolder()
{
    return TheStore().folder;
}

CString RegistryProductRootKey()
{
    return u"Korvane";
}

CString DialogDataKey(CStringView dialogName)
{
    CString key = RegistryProductRootKey() + u"\\Profiles";
    const CString profile = CZpUiRegistryAccess(key).GetString(u"").value_or(u"");
    if (!profile.empty())
        key += u"\\" + profile + u"\\Dialogs";
    return key + u"\\" + CString(dialogName);
}

std::optional<std::int32_t> CZpUiRegistryAccess::GetDWord(CStringView name) const
{
    const QJsonValue value = ReadValue(m_key, name);
    return value.isDouble() ? std::optional(value.toInt()) : std::nullopt;
}

std::optional<CString> CZpUiRegistryAccess::GetString(CStringView name) const
{
    const QJsonValue value = ReadValue(m_key, name);
    return value.isString() ? std::optional(value.toString().toStdU16String()) : std::nullopt;
}

bool CZpUiRegistryWriteAccess::SetDWord(CStringView name, std::int32_t number, std::error_code* error)
{
    return WriteValue(m_key, name, number, error);
}

bool CZpUiRegistryWriteAccess::SetString(CStringView name, CStringView text, std::error_code* error)
{
    return WriteValue(m_key, name, AsQString(text), error);
}
