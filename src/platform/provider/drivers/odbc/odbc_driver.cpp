#include "platform/provider/drivers/odbc/odbc_driver.h"

#include "platform/provider/driver_string.h"
#include "platform/provider/drivers/odbc/mariadb_connection.h"
#include "platform/provider/drivers/odbc/postgres_connection.h"

namespace {

constexpr SQLULEN kLoginSeconds = 10;

// Not every driver takes braces around every value, so they are used only where they must be.
CString BracedIfNeeded(const CString& value)
{
    return value.find_first_of(u";{}") == CString::npos ? value : Braced(value);
}

CString DriverStringOf(const DataLink& link)
{
    const CString dsn = link.Get(kLinkDataSource);
    const CString user = link.Get(kLinkUserId);
    const CString password = link.Password();
    std::vector<CString> settings;
    if (!dsn.empty())
        settings.push_back(u"DSN=" + BracedIfNeeded(dsn));
    for (const DriverSetting& setting : SplitDriverString(link.Get(kLinkExtendedProperties))) {
        if (!IsPasswordKey(setting.key) && (user.empty() || !EqualsNoCase(setting.key, u"UID")))
            settings.push_back(setting.text);
    }
    if (!user.empty())
        settings.push_back(u"UID=" + BracedIfNeeded(user));
    if (!password.empty())
        settings.push_back(u"PWD=" + Braced(password));
    return Join(settings, u";");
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
    if (!SQL_SUCCEEDED(SQLDriverConnectW(connection.Get(), nullptr, OdbcText(DriverStringOf(link)), SQL_NTS, nullptr, 0,
                                         nullptr, SQL_DRIVER_NOPROMPT)))
        throw LoginError(connection);
    return {std::move(environment), std::move(connection)};
}

} // namespace

std::unique_ptr<DriverConnection> ConnectOdbc(const DataLink& link)
{
    OdbcLogin login = LogIn(link);
    const CString server = login.Info(SQL_DBMS_NAME);
    std::unique_ptr<OdbcConnection> connection;
    if (server == u"PostgreSQL")
        connection = std::make_unique<PostgresConnection>(std::move(login), link.IsReadOnly());
    else if (server == u"MariaDB" || server == u"MySQL")
        connection = std::make_unique<MariaDbConnection>(std::move(login), link.IsReadOnly());
    else
        connection = std::make_unique<OdbcConnection>(std::move(login), link.IsReadOnly());
    connection->RequireStandardSql();
    return connection;
}
