// Reads any bytes as a data link file and connects with what it accepts; nothing may crash. What is accepted must come
// through being written and read again unchanged, less its password.
//
// Run under "scripts/postgres run", the ODBC data source "fuzz" is that server, with its user and password, so that a
// server answers. Every host name stands for 127.0.0.1 (no name is looked up), and SQLite files open read-only.
#include "platform/provider/connect.h"

#include <clocale>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace {

std::filesystem::path g_folder;

std::string Setting(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A user data source of ODBC's, and a database file for the links that name one.
void SetUpFolder()
{
    char pattern[] = "/tmp/data_link_fuzzer.XXXXXX";
    g_folder = mkdtemp(pattern);
    std::ofstream(g_folder / "odbc.ini") << "[fuzz]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\n"
                                         << "Port=" << Setting("DBNEXUS_PG_PORT") << "\nDatabase=postgres\n"
                                         << "Username=" << Setting("DBNEXUS_PG_USER") << "\n"
                                         << "Password=" << Setting("DBNEXUS_PG_PASSWORD") << "\n";
    std::ofstream(g_folder / "park.db");
    setenv("ODBCINI", (g_folder / "odbc.ini").c_str(), 1);
    setenv("PGHOSTADDR", "127.0.0.1", 1);
    setenv("PGCONNECT_TIMEOUT", "2", 1);
}

} // namespace

// unixODBC's driver manager loses a little of some connection strings that it cannot use.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libodbc.so\n";
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // As in the program, which takes the user's locale, but for numbers.
    std::setlocale(LC_ALL, "C.UTF-8");
    std::setlocale(LC_NUMERIC, "C");
    SetUpFolder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, size_t size)
{
    std::optional<DataLink> link = DataLinkOfFileContent({data, size});
    if (!link)
        return 0;
    const std::optional<DataLink> again = DataLinkOfFileContent(FileContentOfDataLink(*link));
    if (!again || again->ToString() != link->WithoutPassword().ToString())
        std::abort();

    if (EqualsNoCase(link->Get(kLinkProvider), kProviderSqlite))
        link->Set(kLinkMode, kModeRead);
    std::shared_ptr<IDBSession> session;
    ConnectDataLink(*link, g_folder, session);
    return 0;
}
