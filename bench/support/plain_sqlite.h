// The yardstick: SQLite's own C interface, with nothing of ours in between.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct sqlite3;

// Throws std::runtime_error when SQLite reports an error.
class PlainSqlite {
public:
    // Makes the file when it is missing.
    explicit PlainSqlite(const std::filesystem::path& file);

    void Execute(const std::string& statements);
    // The greatest name of the parts of a database such as RowDatabase's: that of the last row, sorted by name.
    static std::string LastName(const std::filesystem::path& file);
    // Step through a query, reading its first column as an integer, or every column as text.
    // Each answers the number of rows.
    std::size_t ReadKeys(const std::string& query);
    std::size_t ReadAsText(const std::string& query);
    // Runs a query with one parameter for each key from 1 to `lastKey`, in one transaction, reading its row as text.
    void LookUpKeys(const std::string& query, int lastKey);

private:
    template <class ReadRow>
    std::size_t Step(const std::string& query, ReadRow readRow);

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> m_database;
};

inline constexpr int kMillion = 1'000'000;

// A database with one table of a million rows, the same on every run:
//
//     parts (id integer primary key, name text, kind varchar(20), quantity integer, price decimal(10,2),
//            weight real, made date, note text)
//
// The ids run from 1, and the names are all different, unindexed and in no order. The file is made on
// first use and kept in the temporary folder for later runs, so leave it as it is: work on a copy to write.
std::filesystem::path MillionRowDatabase();
// The same table with that many rows. All but the million-row one are kept in the benchmarks' build folder, since
// they take some time to make.
std::filesystem::path RowDatabase(int rows);
