/*
 * Wraps plain SQLite calls, as a yardstick and as the maker of test databases. Statements without
 * results go through Execute, and the simple reading queries share Step, which counts rows and
 * turns errors into exceptions. The database functions at the end build a file on first use and
 * return the same path afterwards.
 */
#include "support/plain_sqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdexcept>
#include <unistd.h>

namespace {

// Change the names together with the content, or earlier runs' files will be used.
constexpr const char* kMillionRowFile = "million-1.db";
constexpr const char* kRowFileFormat = "rows-{rows}-1.db";
// Row 1 is named "part 9e3779b1" and row 2 "part 3c6ef362", so the order by name differs from the
// order by id. Eight padded digits make text order agree with the order of the numbers.
constexpr const char* kRowScript = R"(
    create table parts (id integer primary key, name text, kind varchar(20), quantity integer, price decimal(10,2),
                        weight real, made date, note text);
    with recursive n(i) as (select 1 union all select i + 1 from n where i < {rows})
    insert into parts
    select i, printf('part %08x', i * 2654435761 % 4294967296), 'kind ' || (i % 50), i % 1000, i % 100000 / 100.0,
           i % 7919 / 8.0, date('2000-01-01', (i % 9000) || ' days'), 'a remark on part number ' || i
    from n;)";

} // namespace

PlainSqlite::PlainSqlite(const std::filesystem::path& file) : m_database(nullptr, sqlite3_close)
{
    sqlite3* database = nullptr;
    const int result = sqlite3_open(file.c_str(), &database);
    // SQLite usually hands out a handle even when opening fails, and it must be closed too. Taking
    // ownership before the check sees to that when the constructor throws, and the message is
    // still read from the open handle.
    m_database.reset(database);
    if (result != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(database));
}

void PlainSqlite::Execute(const std::string& statements)
{
    if (sqlite3_exec(m_database.get(), statements.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_database.get()));
}

template <class ReadRow>
std::size_t PlainSqlite::Step(const std::string& query, ReadRow readRow)
{
    sqlite3_stmt* statement = nullptr;
    const int prepared = sqlite3_prepare_v2(m_database.get(), query.c_str(), -1, &statement, nullptr);
    std::size_t rows = 0;
    for (; prepared == SQLITE_OK && sqlite3_step(statement) == SQLITE_ROW; ++rows)
        readRow(statement);
    // An error in the middle of reading ends the loop just as the last row does. Finalizing
    // returns the error of the last step, so a broken read is not taken for a short result.
    if (prepared != SQLITE_OK || sqlite3_finalize(statement) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(m_database.get()));
    return rows;
}

std::string PlainSqlite::LastName(const std::filesystem::path& file)
{
    std::string text;
    PlainSqlite(file).Step("select max(name) from parts", [&text](sqlite3_stmt* row) {
        text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    });
    return text;
}

std::size_t PlainSqlite::ReadKeys(const std::string& query)
{
    return Step(query, [](sqlite3_stmt* row) { benchmark::DoNotOptimize(sqlite3_column_int64(row, 0)); });
}

std::size_t PlainSqlite::ReadAsText(const std::string& query)
{
    // Asking for each column as text makes SQLite convert numbers as well, so the conversion is
    // part of the work.
    return Step(query, [](sqlite3_stmt* row) {
        for (int column = 0; column < sqlite3_column_count(row); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(row, column));
    });
}

void PlainSqlite::LookUpKeys(const std::string& query, int lastKey)
{
    // One transaction around the lookups spares SQLite from taking and releasing the file lock for
    // every key.
    Execute("begin");
    sqlite3_stmt* statement = nullptr;
    bool found = sqlite3_prepare_v2(m_database.get(), query.c_str(), -1, &statement, nullptr) == SQLITE_OK;
    for (int key = 1; found && key <= lastKey; ++key) {
        sqlite3_bind_int(statement, 1, key);
        found = sqlite3_step(statement) == SQLITE_ROW;
        for (int column = 0; column < sqlite3_column_count(statement); ++column)
            benchmark::DoNotOptimize(sqlite3_column_text(statement, column));
        // The statement is prepared once and reset after each key, since a new value cannot be
        // bound while it is still in the middle of a result.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    // The transaction is closed before a missing key is reported, so the exception does not leave
    // the connection inside it.
    Execute("commit");
    if (!found)
        throw std::runtime_error("a key is missing");
}

namespace {

// The text with "{rows}" put in place of the number of rows.
std::string WithRows(std::string text, int rows)
{
    constexpr std::string_view kPlace = "{rows}";
    // Just the first place is replaced, which suffices because the script and the file name hold
    // one each.
    return text.replace(text.find(kPlace), kPlace.size(), std::to_string(rows));
}

std::filesystem::path RowDatabaseIn(const std::filesystem::path& folder, const std::string& name, int rows)
{
    auto file = folder / name;
    if (!exists(file)) {
        // Another benchmark may be making it too; neither must see half a file.
        create_directories(folder);
        const auto partial = folder / std::to_string(getpid());
        // The process id keeps two makers apart. The temporary connection closes at the end of
        // this statement, so the file is complete when the rename puts it under its final name in
        // one step.
        PlainSqlite(partial).Execute(WithRows(kRowScript, rows));
        rename(partial, file);
    }
    return file;
}

} // namespace

std::filesystem::path MillionRowDatabase()
{
    // The user id in the folder name keeps users of one machine from meeting each other's files.
    return RowDatabaseIn(std::filesystem::temp_directory_path() / ("dbnexus-bench-" + std::to_string(getuid())),
                         kMillionRowFile, kMillion);
}

std::filesystem::path RowDatabase(int rows)
{
    // The million rows have one shared file, whichever function asks for them. Other sizes go
    // beside the program: 500 rows become "data/rows-500-1.db".
    if (rows == kMillion)
        return MillionRowDatabase();
    return RowDatabaseIn(std::filesystem::canonical("/proc/self/exe").parent_path() / "data",
                         WithRows(kRowFileFormat, rows), rows);
}
