#pragma once

#include "platform/provider/database.h"
#include "platform/provider/rows/key_list.h"
#include "platform/provider/rows/row_source.h"
#include "platform/provider/rows/table_query.h"

#include <chrono>
#include <list>

// The rows of a TableQuery. Their keys are read once, in order; their values are fetched by key, a page at a time,
// through a small cache. A row that is no longer in the table reads as all NULL.
class Keyset final : public RowSource {
public:
    // What is to be written: values[i] into columns[i].
    struct Changes {
        std::vector<const TableColumn*> columns;
        DbRow values;
    };

    Keyset(std::shared_ptr<Database> database, std::shared_ptr<const TableQuery> query, DbRow parameters);
    Keyset(const Keyset&) = delete;
    Keyset& operator=(const Keyset&) = delete;
    ~Keyset() override;

    const TableQuery& Query() const { return *m_query; }

    std::size_t Size() override;
    const QorValue& Value(HROW row, std::size_t column) override;
    // From the page, for long values too.
    bool IsNull(HROW row, std::size_t column) override;
    // A scan that reads on from page to page streams the query's rows in order, as the database gives them, in
    // place of looking each page's keys up. Until the scan ends, the database then holds a lock for reading.
    void SetScanning(bool scanning) override;
    // Asks the database for the keys of the rows that may match, and finds their places among the keys in memory.
    // Until the scan ends, a row among them is read together with the next ones among them.
    std::optional<std::vector<HROW>> Candidates(std::span<const std::size_t> columns, const TextMatch& match) override;

    // Update and Delete refuse a row that another program has changed since it was read; see IRowsetChange.
    void Update(HROW row, Changes changes);
    void Insert(const Changes& changes);
    void Delete(HROW row);

private:
    struct Page {
        std::optional<HROW> first;
        std::vector<DbRow> rows; // key, then columns; empty for a row that is gone
    };

    // What a write expects to find in the row: values[i] in the query's column columns[i].
    struct AsRead {
        HROW row = 0;
        DbRow key;
        std::vector<std::size_t> columns;
        DbRow values;
    };

    struct Stream {
        Database::Statement statement;
        Database::Cursor cursor;
        HROW next = 0; // the row that the cursor gives next
    };

    // Valid until the next call.
    const DbRow& RowValues(HROW row);
    const Page& PageOf(HROW row);
    // Runs a read of rows that the user waits for.
    void Fetch(const std::function<void()>& read);
    const DbRow* CandidateValues(HROW row);
    std::optional<std::vector<HROW>> ReadCandidates(std::span<const std::size_t> columns, const TextMatch& match);
    bool CanStream() const;
    // False, having changed nothing, where the stream cannot give that page.
    bool FillFromStream(HROW first, Page& page);
    void OpenStream(HROW first);
    void EndStream();
    // The statement is for pages of that size, and is prepared on first use.
    void Load(HROW first, std::size_t pageSize, Database::Statement& statement, Page& page);
    // The same for any rows; `values` gets theirs in the same order.
    void LoadRows(std::span<const HROW> rows, std::size_t pageSize, Database::Statement& statement,
                  std::vector<DbRow>& values);
    // The values last given out for the row, if they are still kept; empty for a row that was read as gone.
    DbRow* RowRead(HROW row);
    // What was last given out of the row, in those of the query's columns that show a table's column that `compared`
    // takes; only the key where nothing of them was read since the last change.
    AsRead RowAsRead(HROW row, const std::function<bool(const TableColumn&)>& compared);
    // Whether the table holds a row of that key, which the write's transaction then keeps.
    bool StillThere(DriverConnection& driver, const DbRow& key);
    // Throws where the row holds other values, having taken them in place of those read, so that it reads as it is
    // now.
    void RequireAsRead(DriverConnection& driver, const AsRead& expected);
    // Answers the key that the statement returns, or else the one that `keyWritten` finds afterwards. The row must
    // first hold what `expected` says, where given.
    DbRow WriteOneRow(const CString& sql, const DbRow& parameters, bool returnsKey, const DbRow* keyWritten = nullptr,
                      const AsRead* expected = nullptr);

    std::shared_ptr<Database> m_database;
    std::shared_ptr<const TableQuery> m_query;
    DbRow m_parameters;
    std::optional<KeyList> m_keys; // once they are read
    std::uint64_t m_keysGeneration = 0;

    Database::Statement m_pageStatement;
    std::list<Page> m_pages; // the latest used first
    std::uint64_t m_pagesGeneration = 0;
    // Each write empties the cache, and the next write often follows at once; so a few rows are first fetched alone.
    // Each is kept until the next write, so that painting and clicking them costs no further round trip.
    Database::Statement m_loneRowStatement;
    std::vector<Page> m_loneRows;
    int m_loneFetchesLeft = 0;
    QorValue m_singleValue;
    struct {
        HROW row = 0;
        std::size_t column = 0;
        std::optional<std::uint64_t> generation; // none while no long value has been read
    } m_singleValueOf;

    bool m_scanning = false;
    std::optional<HROW> m_lastLoaded; // the first row of the page loaded last
    int m_pagesInTurn = 0;
    int m_pagesOutOfStep = 0;
    std::optional<Stream> m_stream;
    struct FetchTime {
        std::chrono::steady_clock::time_point start, end;
    };
    std::optional<FetchTime> m_lastFetch; // of the last read that ended well

    std::vector<HROW> m_candidates; // of the scan's last search
    std::vector<HROW> m_pickedRows; // those of them that were read last, ascending
    std::vector<DbRow> m_pickedValues;
    std::uint64_t m_pickedGeneration = 0;
};
