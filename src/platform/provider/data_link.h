// Data links: connection strings, and the .UDL files that keep them.
#pragma once

#include "platform/base/text.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

inline constexpr std::u16string_view kDataLinkExtension = u".UDL";

inline constexpr std::u16string_view kLinkProvider = u"Provider";
inline constexpr std::u16string_view kLinkDataSource = u"Data Source"; // SQLite: the file; ODBC: a DSN
inline constexpr std::u16string_view kLinkMode = u"Mode";
inline constexpr std::u16string_view kLinkUserId = u"User ID";
inline constexpr std::u16string_view kLinkPassword = u"Password";
inline constexpr std::u16string_view kLinkExtendedProperties = u"Extended Properties"; // the ODBC driver's own string

inline constexpr std::u16string_view kProviderSqlite = u"SQLite";
inline constexpr std::u16string_view kProviderOdbc = u"ODBC";
inline constexpr std::u16string_view kModeRead = u"Read";

// The settings of a connection string such as  Provider=SQLite;Data Source="a;b.db" , in their order.
// Keys ignore letter case.
class DataLink {
public:
    // Nothing when a setting has no '=' or a quote is left open.
    static std::optional<DataLink> Parse(std::u16string_view connectionString);

    CString Get(std::u16string_view key) const;                   // empty when absent
    void Set(std::u16string_view key, std::u16string_view value); // an empty value removes the setting

    // The password, whether it is a setting of its own or stands inside the driver's string.
    CString Password() const;
    DataLink WithoutPassword() const;
    bool IsReadOnly() const;

    CString ToString() const;

private:
    struct Setting {
        CString key;
        CString value;
    };
    std::vector<Setting> m_settings;
};

// The text with the value of every Password= and PWD= setting starred out. It takes any text, well-formed or not.
CString MaskPasswords(std::u16string_view text);

// The content of a .UDL file, UTF-16 or UTF-8; nothing when it is damaged.
std::optional<DataLink> DataLinkOfFileContent(std::string_view bytes);
// What a .UDL file of the link holds: UTF-16, without the password.
std::string FileContentOfDataLink(const DataLink& link);

// On failure `error` says why: no_such_file_or_directory, or bad_message for a damaged file.
std::optional<DataLink> ReadDataLinkFile(const std::filesystem::path& path, std::error_code& error);

// Replaces the file as a whole, readable by its owner only. The password is never written.
bool WriteDataLinkFile(const std::filesystem::path& path, const DataLink& link, std::error_code& error);
