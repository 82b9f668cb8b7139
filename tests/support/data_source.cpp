/*
 * Creates throwaway databases in SQLite, PostgreSQL and MariaDB and runs SQL on them outside the
 * provider under test. Link describes a database, Connect opens it through the provider, and Run
 * goes around it, by the SQLite library or by the server's command line client. All three bring
 * rows into the same form, with bars between cells and NULL for nulls, so that tests can compare
 * them alike. The server databases are made in the constructors and dropped in the destructors,
 * from a connection to another database.
 */
#include "support/data_source.h"

#include "platform/base/files.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <sqlite3.h>
#include <sstream>

namespace {

// getenv gives null for an unset variable, from which no string may be made. Unset and empty
// therefore look the same to IsAvailable.
std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string WithoutLastNewline(std::string text)
{
    if (text.ends_with('\n'))
        text.pop_back();
    return text;
}

// sqlite3_exec calls this for each row with the string passed on as text. A row of 1 and a null
// adds "1|NULL" and a newline. Any result but 0 would abort the query.
int AppendRow(void* text, int count, char** values, char**)
{
    for (int i = 0; i < count; ++i)
        static_cast<std::string*>(text)->append(values[i] ? values[i] : "NULL").append(i + 1 < count ? "|" : "\n");
    return 0;
}

// A database on a server that one of the scripts has started, described by the variables that begin with `prefix`.
DataLink ServerLink(const std::string& prefix, const std::string& driver, const std::string& database)
{
    DataLink link;
    link.Set(kLinkProvider, kProviderOdbc);
    link.Set(kLinkUserId, FromUtf8(Setting((prefix + "_USER").c_str())));
    link.Set(kLinkPassword, FromUtf8(Setting((prefix + "_PASSWORD").c_str())));
    link.Set(kLinkExtendedProperties, FromUtf8("Driver={" + driver + "};Server=127.0.0.1;Port=" +
                                               Setting((prefix + "_PORT").c_str()) + ";Database=" + database));
    return link;
}

} // namespace

std::shared_ptr<IDBSession> TestSource::Connect() const
{
    std::shared_ptr<IDBSession> session;
    // ConnectDataLink leaves its reason in the error info, which is taken here so that the
    // exception can carry it.
    if (Failed(ConnectDataLink(Link(), {}, session)))
        throw std::runtime_error("cannot connect: " + ToUtf8(TakeErrorInfo().at(0).description));
    return session;
}

void TestSource::WriteDataLink(const std::filesystem::path& folder, CStringView name) const
{
    std::filesystem::create_directories(folder);
    std::error_code error;
    EXPECT_TRUE(WriteDataLinkFile(folder / ToPath(CString(name).append(kDataLinkExtension)), Link(), error)) << error;
}

SqliteSource::SqliteSource(const std::string& setUp) : m_database(nullptr, sqlite3_close)
{
    sqlite3* database = nullptr;
    EXPECT_EQ(sqlite3_open(Path().c_str(), &database), SQLITE_OK);
    // Takes ownership even when opening failed, since SQLite may hand out a handle then too, and
    // it has to be closed. The member stands after the folder, so the connection closes before the
    // folder is removed.
    m_database.reset(database);
    // SQLite writes a new file only when there is something to store. Setting user_version forces
    // that, so the file is a real database even without set-up statements. With synchronous off,
    // no write waits for the disk.
    Run("PRAGMA synchronous = OFF; PRAGMA user_version = 1; " + setUp);
}

DataLink SqliteSource::Link() const
{
    DataLink link;
    link.Set(kLinkProvider, kProviderSqlite);
    link.Set(kLinkDataSource, FromPath(Path()));
    return link;
}

std::string SqliteSource::Run(const std::string& sql)
{
    std::string rows;
    // On an error the test fails but goes on, with the rows gathered up to that point.
    if (sqlite3_exec(m_database.get(), sql.c_str(), AppendRow, &rows, nullptr) != SQLITE_OK)
        ADD_FAILURE() << sqlite3_errmsg(m_database.get()) << " in " << sql;
    return WithoutLastNewline(rows);
}

// The random number keeps tests that share a server at the same time out of each other's
// databases.
ServerSource::ServerSource() : m_name("test_" + std::to_string(std::random_device()())) {}

std::unique_ptr<ServerSource> MakeServerSource(const std::string& server, const std::string& setUp)
{
    if (server == "MariaDB")
        return MariaDbSource::IsAvailable() ? std::make_unique<MariaDbSource>(setUp) : nullptr;
    // Every name other than MariaDB leads to PostgreSQL.
    return PostgresSource::IsAvailable() ? std::make_unique<PostgresSource>(setUp) : nullptr;
}

std::string WhyNoServer(const std::string& server)
{
    return server == "MariaDB" ? MariaDbSource::kHowToStart : PostgresSource::kHowToStart;
}

bool PostgresSource::IsAvailable()
{
    return !Setting("DBNEXUS_PG_PORT").empty();
}

PostgresSource::PostgresSource(const std::string& setUp)
{
    // The new database does not exist yet, so the command runs in the one named postgres.
    // template0 accepts no connections, and so nobody can be connected to it and block the copy.
    RunIn("postgres", "CREATE DATABASE " + m_name + " TEMPLATE template0");
    if (!setUp.empty())
        Run(setUp);
}

PostgresSource::~PostgresSource()
{
    // A database cannot be dropped from within. FORCE ends connections that a test has left open,
    // which would otherwise make the server refuse. This cannot move to the base destructor,
    // because RunIn is no longer overridden there.
    RunIn("postgres", "DROP DATABASE " + m_name + " WITH (FORCE)");
}

DataLink PostgresSource::Link() const
{
    return ServerLink("DBNEXUS_PG", "PostgreSQL Unicode", m_name);
}

void PostgresSource::DropConnections()
{
    // Waits up to 5000 ms for each connection to end, so that they are gone when this returns. Its
    // own connection is left out, as it has to finish the query.
    Run("SELECT pg_terminate_backend(pid, 5000) FROM pg_stat_activity "
        "WHERE datname = current_database() AND pid <> pg_backend_pid()");
}

std::string PostgresSource::RunIn(const std::string& database, const std::string& sql) const
{
    // The SQL goes through a file, so it needs no quoting for the shell. ON_ERROR_STOP makes psql
    // exit with an error when a statement fails, which is how the failure is noticed below. The
    // options -A and -t give bare rows with bars between the cells.
    const std::string command = "cd '" + m_folder.Path().string() + "' && '" + DBNEXUS_SOURCE_DIR +
                                "/scripts/postgres' psql -d " + database +
                                " -qAt -P null=NULL -v ON_ERROR_STOP=1 -f in >out 2>errors";
    m_folder.Write("in", sql);
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << m_folder.Read("errors") << " in " << sql;
    return WithoutLastNewline(m_folder.Read("out"));
}

bool MariaDbSource::IsAvailable()
{
    return !Setting("DBNEXUS_MARIADB_PORT").empty();
}

MariaDbSource::MariaDbSource(const std::string& setUp)
{
    RunIn("mysql", "CREATE DATABASE " + m_name);
    if (!setUp.empty())
        Run(setUp);
}

MariaDbSource::~MariaDbSource()
{
    RunIn("mysql", "DROP DATABASE " + m_name);
}

DataLink MariaDbSource::Link() const
{
    return ServerLink("DBNEXUS_MARIADB", "MariaDB Unicode", m_name);
}

void MariaDbSource::DropConnections()
{
    const std::string others =
        Run("SELECT ID FROM information_schema.PROCESSLIST WHERE DB = DATABASE() AND ID <> CONNECTION_ID()");
    // Run answers one id to a line. With no other connections the text is empty and the loop does
    // not run.
    std::istringstream ids(others);
    for (std::string id; std::getline(ids, id);)
        Run("KILL " + id);
}

std::string MariaDbSource::RunIn(const std::string& database, const std::string& sql) const
{
    const std::string command = "cd '" + m_folder.Path().string() + "' && '" + DBNEXUS_SOURCE_DIR +
                                "/scripts/mariadb' client -D " + database + " -N -B -r <in >out 2>errors";
    // These settings last for one connection, and each call makes a new one, so they precede the
    // SQL every time. NULLIF turns an empty mode into null, which CONCAT_WS skips, so the list
    // does not begin with a comma. The raised iteration limit keeps MariaDB from cutting a long
    // recursive query short.
    const std::string mode = "SET SESSION sql_mode = CONCAT_WS(',', NULLIF(@@sql_mode, ''), "
                             "'ANSI_QUOTES,PIPES_AS_CONCAT,NO_BACKSLASH_ESCAPES'),"
                             " max_recursive_iterations = 4294967295";
    // The closing semicolon is added only when the SQL lacks one.
    m_folder.Write("in", mode + ";\n" + sql + (sql.ends_with(';') ? "\n" : ";\n"));
    if (std::system(command.c_str()) != 0)
        ADD_FAILURE() << m_folder.Read("errors") << " in " << sql;
    std::string rows = m_folder.Read("out");
    // The client separates cells with tabs. As -r leaves texts unescaped, a tab within a text
    // turns into a bar as well.
    std::ranges::replace(rows, '\t', '|');
    return WithoutLastNewline(rows);
}
