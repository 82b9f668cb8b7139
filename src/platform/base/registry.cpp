/*
 * Keeps named values in a JSON file, with a copy in memory. Reads and writes both pass through
 * FreshStore, which loads the file again when its write time has changed, so that running programs
 * see each other's values. WriteValue changes a copy and takes it over only after ReplaceFile has
 * succeeded. A damaged file is set aside, and the keys that can be read of it live on. All this
 * lies in one static store without a lock, hence the single thread.
 */
#include "platform/base/registry.h"

#include "platform/base/files.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <functional>

namespace fs = std::filesystem;

namespace {

constexpr const char* kSettingsFile = "settings.json";

// The file is a JSON object of keys, each an object of values.
struct Store {
    fs::path folder;
    fs::file_time_type readAt;
    QJsonObject keys;
    std::function<void(const DamagedSettings&)> onDamage;
    std::vector<DamagedSettings> untold; // before anyone listened
};

Store& TheStore()
{
    static Store store;
    return store;
}

// What can be read of a settings file that was cut short: the keys that stand whole before the cut.
QJsonObject WholeKeysOf(const QByteArray& text)
{
    // Tries each closing brace from the end and adds one for the outer object. In
    // {"A":{"x":1},"B":{"y" the cut falls behind A's brace, and A survives. Where the result does
    // not parse, the next brace to the left is tried. Stopping at 0 matters, since a start of -1
    // would search from the end again.
    for (qsizetype cut = text.lastIndexOf('}'); cut > 0; cut = text.lastIndexOf('}', cut - 1)) {
        const QJsonDocument document = QJsonDocument::fromJson(text.left(cut + 1) + '}');
        if (document.isObject())
            return document.object();
    }
    return {};
}

// A name beside the file that says what it holds, and that no earlier damage took.
fs::path NameForDamaged(const fs::path& file)
{
    fs::path kept = file;
    kept += ".damaged";
    std::error_code error;
    // Gives settings.json.damaged, then .damaged2, .damaged3 and so on.
    for (int number = 2; fs::exists(kept, error); ++number) {
        kept = file;
        kept += ".damaged" + std::to_string(number);
    }
    return kept;
}

void Tell(Store& store, const DamagedSettings& damage)
{
    if (store.onDamage)
        store.onDamage(damage);
    else
        store.untold.push_back(damage);
}

// A file that cannot be read is put aside, whole, and what can be read of it becomes the settings file.
QJsonObject KeysOf(Store& store, const fs::path& file, const std::string& text)
{
    QJsonParseError error = {};
    const QByteArray bytes = QByteArray::fromStdString(text);
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error == QJsonParseError::NoError && document.isObject())
        return document.object();

    const QJsonObject keys = WholeKeysOf(bytes);
    DamagedSettings damage{file, NameForDamaged(file), static_cast<std::size_t>(keys.count())};
    std::error_code failure;
    // The damaged file must be out of the way before a new one is written, or its bytes would be
    // lost. When the move fails, it stays where it is, nothing is written over it, and keptAs is
    // empty.
    fs::rename(file, damage.keptAs, failure);
    if (failure)
        damage.keptAs.clear();
    else if (!keys.isEmpty())
        static_cast<void>(ReplaceFile(file, QJsonDocument(keys).toJson().toStdString())); // else at the next write
    Tell(store, damage);
    return keys;
}

// The store, with what other running programs have written since it was last looked at.
Store& FreshStore()
{
    Store& store = TheStore();
    if (store.folder.empty())
        return store;
    const fs::path file = store.folder / kSettingsFile;
    std::error_code missing;
    const auto writtenAt = fs::last_write_time(file, missing);
    // Tests for unequal rather than later, so that an older file put back is noticed too. A
    // missing file gives the smallest time, which empties the keys once and then compares equal.
    if (writtenAt != store.readAt) {
        const std::optional<std::string> text = missing ? std::nullopt : ReadWholeFile(file);
        store.keys = text ? KeysOf(store, file, *text) : QJsonObject();
        // Asked again, because KeysOf may just have replaced the file.
        store.readAt = fs::last_write_time(file, missing);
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
    // A new name is stored in the spelling of its first writer.
    return wanted;
}

QJsonValue ReadValue(CStringView key, CStringView name)
{
    const QJsonObject& keys = FreshStore().keys;
    // A missing key becomes an empty object, and a missing value is undefined, which the getters
    // take for neither a number nor a text.
    const QJsonObject values = keys[StoredName(keys, key)].toObject();
    return values[StoredName(values, name)];
}

bool WriteValue(CStringView key, CStringView name, const QJsonValue& value, std::error_code* error)
{
    // This also brings the store up to date, so that the copy below includes what other programs
    // wrote.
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
    auto onDamage = std::move(TheStore().onDamage);
    // A fresh store forgets the old folder's keys and write time, so the new folder's file is sure
    // to be looked at. The handler alone is carried over.
    TheStore() = {};
    TheStore().onDamage = std::move(onDamage);
    if (folder.empty())
        return true;
    std::error_code error;
    // Absolute, so that a later change of the working directory does not move the settings.
    TheStore().folder = fs::absolute(folder, error);
    fs::create_directories(folder, error);
    return !error;
}

void SetSettingsDamageHandler(std::function<void(const DamagedSettings&)> handler)
{
    Store& store = TheStore();
    store.onDamage = std::move(handler);
    // The list is emptied before the calls; if the handler is empty, Tell puts each entry back for
    // the next one.
    for (const DamagedSettings& damage : std::exchange(store.untold, {}))
        Tell(store, damage);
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
    // With the profile Work, the dialog Find has a key ending in \Profiles\Work\Dialogs\Find;
    // without a profile it ends in \Profiles\Find.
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
