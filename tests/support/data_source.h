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

// A new database on the server that scripts/postgres has started. Each Run has a connection of its own.
class PostgresSource final : public TestSource {
public:
    // Where this is false, skip the test.
    static bool IsAvailable();
    static constexpr char kHowToStart[] = "needs a server: run the test under \"scripts/postgres run\"";

    explicit PostgresSource(const std::string& setUp = {});
    ~PostgresSource() override;

    const std::string& Name() const { return m_name; }
    DataLink Link() const override;
    std::string Run(const std::string& sql) override { return RunIn(m_name, sql); }
    // Ends every other connection to the database, as a server does that goes down.
    void DropConnections();

private:
    std::string RunIn(const std::string& database, const std::string& sql) const;

    TempFolder m_folder;
    std::string m_name;
};

// A new database on the server that scripts/mariadb has started, read as standard SQL: names in double quotes and
// || joining texts. Each Run has a connection of its own.
class MariaDbSource final : public TestSource {
public:
    // Where this is false, skip the test.
    static bool IsAvailable();
    static constexpr char kHowToStart[] = "needs a server: run the test under \"scripts/mariadb run\"";

    explicit MariaDbSource(const std::string& setUp = {});
    ~MariaDbSource() override;

    const std::string& Name() const { return m_name; }
    DataLink Link() const override;
    std::string Run(const std::string& sql) override { return RunIn(m_name, sql); }

private:
    std::string RunIn(const std::string& database, const std::string& sql) const;

    TempFolder m_folder;
    std::string m_name;
};
