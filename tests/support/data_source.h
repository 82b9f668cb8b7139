// Real databases for tests, and a way to look at them and change them as another program would.
#pragma once

#include "platform/provider/connect.h"
#include "support/base_files.h"

#include <string>

struct sqlite3;

class TestSource {
public:
    virtual ~TestSource() = default;

    // With its password, where it needs one.
    virtual DataLink Link() const = 0;

    // Runs statements on a connection of its own, not through the provider; an error fails the test.
    // Answers their rows as "1|oak\n2|NULL".
    virtual std::string Run(const std::string& sql) = 0;

    std::shared_ptr<IDBSession> Connect() const;
    // Writes the link as <name>.UDL into the folder, which is made when missing. It holds no password.
    void WriteDataLink(const std::filesystem::path& folder, CStringView name) const;
};

// A new SQLite file, set up by the statements given.
class SqliteSource final : public TestSource {
public:
    explicit SqliteSource(const std::string& setUp = {});

    std::filesystem::path Path() const { return m_folder / "test.db"; }
    DataLink Link() const override;
    std::string Run(const std::string& sql) override;

private:
    TempFolder m_folder;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

// A new database on a server that one of the scripts has started, as the tests of every server use it.
class ServerSource : public TestSource {
public:
    // The servers that tests run on, by the names that MakeServerSource takes.
    static inline const std::vector<std::string> kNames = {"PostgreSQL", "MariaDB"};

    const std::string& Name() const { return m_name; }
    std::string Run(const std::string& sql) override { return RunIn(m_name, sql); }
    // Where the server puts a table that names none: "public", or nothing where there are no schemas.
    virtual CString DefaultSchema() const = 0;
    // Ends every other connection to the database, as a server does that goes down.
    virtual void DropConnections() = 0;

protected:
    ServerSource();
    // In another database of the server too, such as the one in which this one is made.
    virtual std::string RunIn(const std::string& database, const std::string& sql) const = 0;

    TempFolder m_folder;
    std::string m_name;
};

// Null where that server has not been started; WhyNoServer then says how to start it.
std::unique_ptr<ServerSource> MakeServerSource(const std::string& server, const std::string& setUp = {});
std::string WhyNoServer(const std::string& server);

// A new database on the server that scripts/postgres has started. Each Run has a connection of its own.
class PostgresSource final : public ServerSource {
public:
    // Where this is false, skip the test.
    static bool IsAvailable();
    static constexpr char kHowToStart[] = "needs a server: run the test under \"scripts/postgres run\"";

    explicit PostgresSource(const std::string& setUp = {});
    ~PostgresSource() override;

    DataLink Link() const override;
    CString DefaultSchema() const override { return u"public"; }
    void DropConnections() override;

private:
    std::string RunIn(const std::string& database, const std::string& sql) const override;
};

// A new database on the server that scripts/mariadb has started, read as standard SQL: names in double quotes and
// || joining texts. Each Run has a connection of its own.
class MariaDbSource final : public ServerSource {
public:
    // Where this is false, skip the test.
    static bool IsAvailable();
    static constexpr char kHowToStart[] = "needs a server: run the test under \"scripts/mariadb run\"";

    explicit MariaDbSource(const std::string& setUp = {});
    ~MariaDbSource() override;

    DataLink Link() const override;
    CString DefaultSchema() const override { return {}; }
    void DropConnections() override;

private:
    std::string RunIn(const std::string& database, const std::string& sql) const override;
};
