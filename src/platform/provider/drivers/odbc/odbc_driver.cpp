#include "platform/provider/drivers/odbc/odbc_driver.h"

#include "platform/provider/driver_string.h"
#include "platform/provider/drivers/odbc/mariadb_connection.h"
#include "platform/provider/drivers/odbc/postgres_connection.h"

#include <algorithm>

namespace {

constexpr SQLULEN kLoginSeconds = 10;
// The driver manager and PostgreSQL's driver keep these in buffers of a fixed size, and crash on more.
constexpr std::size_t kLongestDriverName = 1000;    // characters
constexpr std::size_t kLongestDriverString = 32767; // bytes of UTF-8
// The room for the settings that a driver completes a login with; the driver manager takes no more.
constexpr std::size_t kCompletedRoom = 4096;
constexpr CStringView kClientOptions = u"pqopt";

bool NeedsBraces(CStringView value)
{
    return value.find_first_of(u";{}") != CStringView::npos;
}

// Not every driver takes braces around every value, so they are used only where they must be.
CString BracedIfNeeded(const CString& value)
{
    return NeedsBraces(value) ? Braced(value) : value;
}

bool IsDriverOrSource(CStringView key)
{
    return EqualsNoCase(key, u"Driver") || EqualsNoCase(key, u"DSN");
}

// The driver that the driver manager will load: that of the data source named, or else the driver named. Where a
// setting is given twice, it takes the last.
CString DriverNameOf(const std::vector<DriverSetting>& settings, CStringView dsn, const OdbcHandle& environment)
{
    CString named;
    for (const DriverSetting& setting : settings) {
        if (EqualsNoCase(setting.key, u"Driver"))
            named = setting.value;
        if (EqualsNoCase(setting.key, u"DSN"))
            dsn = setting.value;
    }
    if (dsn.empty())
        return named;
    CString name(SQL_MAX_DSN_LENGTH + 1, u'\0');
    CString driver(kLongestDriverName + 1, u'\0');
    for (SQLUSMALLINT direction = SQL_FETCH_FIRST; SQL_SUCCEEDED(
             SQLDataSourcesW(environment.Get(), direction, OdbcText(name), static_cast<SQLSMALLINT>(name.size()),
                             nullptr, OdbcText(driver), static_cast<SQLSMALLINT>(driver.size()), nullptr));
         direction = SQL_FETCH_NEXT) {
        if (EqualsNoCase(name.c_str(), dsn))
            return driver.c_str();
    }
    return {};
}

bool IsPostgresDriver(CStringView driver)
{
    return FindNoCase(driver, u"PostgreSQL") != CString::npos || FindNoCase(driver, u"psqlodbc") != CString::npos;
}

// PostgreSQL's driver takes a user name as it stands, braces and all, up to the next ';'. A name that needs braces goes
// to the server among the options for the client library instead, in that library's quotes.
void AddClientLibraryUser(std::vector<CString>& settings, const CString& user)
{
    CString options = u"user='" + ReplaceAll(ReplaceAll(user, u"\\", u"\\\\"), u"'", u"\\'") + u"'";
    const auto given = std::ranges::find_if(settings, [](const CString& text) {
        return EqualsNoCase(SplitDriverString(text).front().key, kClientOptions);
    });
    if (given != settings.end()) {
        options = SplitDriverString(*given).front().value + u" " + options;
        settings.erase(given);
    }
    settings.push_back(u"UID=");
    settings.push_back(CString(kClientOptions) + u"=" + Braced(options));
}

CString DriverStringOf(const DataLink& link, const OdbcHandle& environment)
{
    const CString dsn = link.Get(kLinkDataSource);
    CString user = link.Get(kLinkUserId); // or else the one of the driver's string
    const CString password = link.Password();
    const std::vector<DriverSetting> given = SplitDriverString(link.Get(kLinkExtendedProperties));
    std::vector<CString> settings;
    if (!dsn.empty())
        settings.push_back(u"DSN=" + BracedIfNeeded(dsn));
    for (const DriverSetting& setting : given) {
        const bool isUser = EqualsNoCase(setting.key, u"UID");
        if (isUser && user.empty())
            user = setting.value;
        if (!isUser && !IsPasswordKey(setting.key))
            settings.push_back(setting.text);
    }
    if (NeedsBraces(user) && IsPostgresDriver(DriverNameOf(given, dsn, environment)))
        AddClientLibraryUser(settings, user);
    else if (!user.empty())
        settings.push_back(u"UID=" + BracedIfNeeded(user));
    if (!password.empty())
        settings.push_back(u"PWD=" + Braced(password));
    // The driver manager takes the last that it finds, even in a value that it misreads.
    std::stable_partition(settings.begin(), settings.end(),
                          [](const CString& text) { return !IsDriverOrSource(SplitDriverString(text).front().key); });
    return Join(settings, u";");
}

bool IsAscii(CStringView text, char16_t least)
{
    return std::ranges::all_of(text, [least](char16_t c) { return c >= least && c < 0x7F; });
}

DbError Refusal(const CString& reason)
{
    return DbError(E_FAIL, "HY090", reason);
}

// What the driver manager or the driver could not take must not reach them. The driver manager finds the driver in
// the string up to its first NUL, with every character cut to its lowest byte; and it gives a driver that takes no
// Unicode a copy in the locale's code page that is too short for characters beyond ASCII.
void CheckDriverString(const CString& text, const OdbcHandle& environment)
{
    if (const std::size_t length = ToUtf8(text).size(); length > kLongestDriverString)
        throw Refusal(u"The settings of this data link are too long for ODBC: they take " +
                      ToText(static_cast<std::int64_t>(length)) + u" bytes, and ODBC takes at most " +
                      ToText(kLongestDriverString) + u". Shorten them.");
    if (text.find(u'\0') != CString::npos)
        throw Refusal(u"The settings of this data link hold a NUL character, which ODBC cannot take.");
    const std::vector<DriverSetting> settings = SplitDriverString(text);
    for (const DriverSetting& setting : settings) {
        if (!IsAscii(setting.key, u' '))
            throw Refusal(u"ODBC takes only ASCII letters, digits and signs in the names of settings, not in \"" +
                          setting.key + u"\".");
        if (IsDriverOrSource(setting.key) && !IsAscii(setting.value, u' '))
            throw Refusal(u"ODBC takes only ASCII letters, digits and signs in the names of drivers and data "
                          u"sources, not in \"" +
                          setting.value + u"\".");
        if (EqualsNoCase(setting.key, u"Driver") && setting.value.empty())
            throw Refusal(u"Name the ODBC driver, as it is installed.");
        if (EqualsNoCase(setting.key, u"Driver") && setting.value.size() > kLongestDriverName)
            throw Refusal(u"The name of the ODBC driver is too long: ODBC takes at most " + ToText(kLongestDriverName) +
                          u" characters. Give the name under which it is installed.");
    }
    const auto isAnsi = [](CStringView driver) { return FindNoCase(driver, u"ANSI") != CString::npos; };
    const auto named = std::ranges::find_if(settings, [&](const DriverSetting& setting) {
        return EqualsNoCase(setting.key, u"Driver") && isAnsi(setting.value);
    });
    const CString driver = named != settings.end() ? named->value : DriverNameOf(settings, {}, environment);
    if (isAnsi(driver) && !IsAscii(text, 0))
        throw Refusal(u"The ODBC driver " + driver +
                      u" takes only ASCII characters, and these settings hold others. Use its Unicode version.");
}

DbError LoginError(const OdbcHandle& connection)
{
    DbError error = connection.Error();
    for (DbErrorRecord& record : error.records) {
        // PostgreSQL's driver gives one SQLSTATE for every failure to connect.
        if (FindNoCase(record.description, u"password") != CString::npos)
            error.result = DB_SEC_E_AUTH_FAILED;
        record.description = MaskPasswords(record.description);
    }
    return error;
}

OdbcLogin LogIn(const DataLink& link)
{
    OdbcHandle environment(SQL_HANDLE_ENV, SQL_NULL_HANDLE);
    SQLSetEnvAttr(environment.Get(), SQL_ATTR_ODBC_VERSION, OdbcNumber(SQL_OV_ODBC3), 0);
    OdbcHandle connection(SQL_HANDLE_DBC, environment.Get());
    SQLSetConnectAttrW(connection.Get(), SQL_ATTR_LOGIN_TIMEOUT, OdbcNumber(kLoginSeconds), 0);
    const CString driverString = DriverStringOf(link, environment);
    CheckDriverString(driverString, environment);
    CString completed(kCompletedRoom, u'\0');
    SQLSMALLINT completedLength = 0;
    const SQLRETURN result =
        SQLDriverConnectW(connection.Get(), nullptr, OdbcText(driverString), SQL_NTS, OdbcText(completed),
                          static_cast<SQLSMALLINT>(completed.size()), &completedLength, SQL_DRIVER_NOPROMPT);
    if (!SQL_SUCCEEDED(result))
        throw LoginError(connection);
    // A string that did not fit is cut short.
    completed.resize(completedLength > 0 && completedLength < static_cast<SQLSMALLINT>(completed.size())
                         ? static_cast<std::size_t>(completedLength)
                         : 0);
    return {std::move(environment), std::move(connection), std::move(completed)};
}

} // namespace

std::unique_ptr<DriverConnection> ConnectOdbc(const DataLink& link)
{
    OdbcLogin login = LogIn(link);
    const CString server = login.Info(SQL_DBMS_NAME);
    std::unique_ptr<OdbcConnection> connection;
    if (server != u"PostgreSQL")
        login.completed.clear(); // only PostgreSQL's connection logs in again
    if (server == u"PostgreSQL")
        connection = std::make_unique<PostgresConnection>(std::move(login), link.IsReadOnly());
    else if (server == u"MariaDB" || server == u"MySQL")
        connection = std::make_unique<MariaDbConnection>(std::move(login), link.IsReadOnly());
    else
        connection = std::make_unique<OdbcConnection>(std::move(login), link.IsReadOnly());
    connection->RequireStandardSql();
    return connection;
}
