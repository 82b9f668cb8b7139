// A second session of a PostgreSQL login, through the server's own client library, that reads long results as the
// server sends them. ODBC's driver does much work for every value it hands over, and takes three times as long as the
// server needs to send a sorted table; this takes about as long.
#pragma once

#include "platform/provider/driver_string.h"
#include "platform/provider/drivers/driver.h"

#include <atomic>

struct pg_conn;
struct pg_cancel;

// A query of one row about a session: its server, database, login and user, as one text; the settings that it has been
// given since it began, which shape what a query means and how its values are written, as a JSON object; and whether
// it has temporary tables, which no other session sees.
CString PostgresSessionQuery();
enum PostgresSessionFact { kSessionIdentity, kSessionSettings, kSessionHasTemporaryTables };

class PostgresReader {
public:
    // Logs in as ODBC's driver did, from the settings that it completed its login with. Null where the login fails.
    static std::unique_ptr<PostgresReader> LogIn(const std::vector<DriverSetting>& settings);
    ~PostgresReader();
    PostgresReader(const PostgresReader&) = delete;
    PostgresReader& operator=(const PostgresReader&) = delete;

    // The first fact of PostgresSessionQuery in this session.
    const CString& Identity() const { return m_identity; }
    // Gives this session the settings that another's PostgresSessionQuery named, and no others.
    void Follow(CStringView settings);

    // Starts a query, for its rows to be fetched in turn, with the values that ODBC's driver gives. Null, having run
    // nothing, while another query runs here, or where the query cannot be prepared here or has a column whose values
    // that driver writes otherwise than the server. Should a value come that the driver would write otherwise, the
    // rows end before it.
    std::unique_ptr<DriverCursor> Start(CStringView query);

    // May be called while another call runs; a query that runs then ends with DB_E_CANCELED.
    void SetInterrupted(bool interrupted);

private:
    class Cursor;

    explicit PostgresReader(pg_conn* connection);

    // Runs a statement, and answers the first value of its first row, if it has one.
    std::string Run(const std::string& sql, const std::vector<std::string>& parameters = {});
    // Ends the query that runs, having read as much of it as it wants.
    void Abandon();

    pg_conn* m_connection;
    pg_cancel* m_cancel;
    CString m_identity;
    CString m_followed; // the settings last given by Follow
    std::atomic<bool> m_interrupted = false;
    std::atomic<bool> m_busy = false; // a cursor is reading
};
