/*
 * Gives access to a query's rows in any order by holding the list of their keys and reading values
 * by key, in pages of 100. Size reads the keys once; an HROW is a place in that list, so Size must
 * come before any lookup of a row. Value and IsNull take a row from the picked candidates of a
 * search or from a page, which a long scan fills from a streaming cursor instead. Writes first
 * compare the row with what was last read, then adjust the keys. Cached rows count only for the
 * database generation they were read in, and an empty one stands for a row that is gone.
 */
#include "platform/provider/rows/keyset.h"

#include "platform/base/scope_guard.h"
#include "platform/provider/rows/memory_budget.h"

#include <algorithm>
#include <bit>
#include <iterator>
#include <numeric>

namespace {

constexpr std::size_t kRowsPerPage = 100;
constexpr auto kQuickFetch = std::chrono::milliseconds(20);
constexpr auto kQuickTurnGap = std::chrono::milliseconds(200);
constexpr std::size_t kCachedPages = 8;
constexpr int kLoneFetchesAfterWrite = 8;
// A scan streams once it has read so many pages in turn, so that a search that finds something soon costs no sort;
constexpr int kPagesInTurnBeforeStreaming = 20;
// and it goes back to pages after so many pages in turn where the stream was not in step with the keys.
constexpr int kPagesOutOfStepAllowed = 3;
// A search that may match more than one row in so many reads the rows in turn instead, which then soon finds one.
constexpr std::size_t kRowsForEachCandidate = 4;

const QorValue kNull;
constexpr CStringView kRowRemoved =
    u"The row was not written: another program has removed it, or the database passed it over.";

// As read twice in the same way: a float to the last bit, so that NaN is the same as NaN.
bool SameValue(const QorValue& read, const QorValue& now)
{
    // Zero and minus zero therefore count as different, and the text in `shown` is not compared.
    const auto* readFloat = std::get_if<QorReal>(&read);
    const auto* nowFloat = std::get_if<QorReal>(&now);
    if (readFloat && nowFloat)
        return std::bit_cast<std::uint64_t>(readFloat->number) == std::bit_cast<std::uint64_t>(nowFloat->number);
    return read == now;
}

} // namespace

// The page list is made with all eight pages at once, which lets PageOf take its first or last
// page without asking whether there is one.
Keyset::Keyset(std::shared_ptr<Database> database, std::shared_ptr<const TableQuery> query, DbRow parameters)
    : m_database(std::move(database)), m_query(std::move(query)), m_parameters(std::move(parameters)),
      m_pages(kCachedPages)
{
}

std::size_t Keyset::Size()
{
    if (!m_keys) {
        KeyList keys;
        // Once the keys outgrow the memory, the rest are only counted, for the refusal.
        const MemoryBudget budget;
        std::uint64_t counted = 0;
        std::size_t bytesPerKey = 0;
        const auto keep = [&](std::size_t more) {
            // Zero in `counted` means that keys are still being kept. Suppose 1,000 narrow keys
            // are held and a block of 500 no longer fits: `counted` becomes 1,000, the four bytes
            // per key are noted before the list is emptied, and the block brings the count to
            // 1,500. Later blocks only add to it.
            if (counted == 0 && budget.Fits((keys.Size() + more) * keys.BytesPerKey()))
                return true;
            if (counted == 0) {
                counted = keys.Size();
                bytesPerKey = keys.BytesPerKey();
                keys = {};
            }
            counted += more;
            return false;
        };
        const auto appendBlock = [&](std::span<const std::int64_t> block) {
            if (keep(block.size()))
                keys.Append(block);
        };
        m_database->Read([&](DriverConnection& driver) {
            // Emptied at the start of the function, so that running it again would not add the
            // same keys twice.
            keys = {};
            counted = 0;
            const std::unique_ptr<DriverStatement> statement = driver.PrepareScan(m_query->KeysSql());
            if (m_query->KeySize() > 1 || !statement->RunIntegers(m_parameters, appendBlock)) {
                statement->Run(m_parameters, [&](const DbRow& key) {
                    if (keep(1))
                        keys.Append(key);
                });
            }
        });
        if (counted > 0)
            budget.Refuse(counted, bytesPerKey);
        // Set only at the end: after an exception m_keys is still unset, and the next call reads
        // the keys anew. CanStream later compares the generation noted here.
        m_keys = std::move(keys);
        m_keysGeneration = m_database->Generation();
    }
    return m_keys->Size();
}

Keyset::~Keyset()
{
    EndStream();
}

void Keyset::SetScanning(bool scanning)
{
    // Runs the same way when a scan starts and when it ends. Clearing the counts makes the next
    // scan earn its stream again, and also gives a driver that could not stream another try.
    m_scanning = scanning;
    m_pagesInTurn = 0;
    m_pagesOutOfStep = 0;
    EndStream();
    m_candidates.clear();
    m_pickedRows.clear();
    m_pickedValues.clear();
}

std::optional<std::vector<HROW>> Keyset::Candidates(std::span<const std::size_t> columns, const TextMatch& match)
{
    std::optional<std::vector<HROW>> rows = ReadCandidates(columns, match);
    // Without an answer the list is empty, and CandidateValues then leaves every row to PageOf.
    m_candidates = rows.value_or(std::vector<HROW>());
    m_pickedRows.clear();
    m_pickedValues.clear();
    return rows;
}

// A database that cannot take the condition, as for a type that has no LIKE, is left to the rows in turn.
std::optional<std::vector<HROW>> Keyset::ReadCandidates(std::span<const std::size_t> columns, const TextMatch& match)
{
    std::vector<CString> values;
    for (const std::size_t column : columns) {
        std::optional<CString> value = m_query->FilterValue(column);
        if (!value || m_query->KeySize() == 0)
            return std::nullopt;
        values.push_back(std::move(*value));
    }
    const std::size_t rowCount = Size();
    // With 1,000 rows up to 250 matches are taken, and the 251st makes the statement not worth
    // following. The lower bound of 1 lets a table of three rows still have one candidate.
    const std::size_t most = std::max<std::size_t>(rowCount / kRowsForEachCandidate, 1);
    std::vector<std::int64_t> integers;
    std::vector<DbRow> keys;
    bool ran = false;
    bool tooMany = false;
    try {
        // One statement over the whole table, which may take a while: where the thread waits elsewhere, it does so.
        m_database->Waited(this, [&] {
            m_database->Read([&](DriverConnection& driver) {
                // Each column adds its condition, unless no row can match there.
                std::vector<CString> conditions;
                DbRow parameters = m_parameters;
                for (std::size_t i = 0; i < columns.size(); ++i) {
                    const DBTYPE type = m_query->Columns()[columns[i]].wType;
                    const std::optional<SqlCondition> condition = driver.TextCondition(values[i], type, match);
                    // No condition at all means that the driver cannot test this column, so `ran`
                    // stays false and the caller must read all rows. An empty condition means that
                    // nothing can match there, and the column is passed over. If that is so for
                    // every column, `ran` is set and the answer is an empty list, which is not the
                    // same as no answer.
                    if (!condition)
                        return;
                    if (condition->sql.empty())
                        continue;
                    conditions.push_back(condition->sql);
                    parameters.insert(parameters.end(), condition->parameters.begin(), condition->parameters.end());
                }
                ran = true;
                if (conditions.empty())
                    return;
                // The parameters of the conditions follow those of the query, in the order of the
                // conditions. The parentheses keep the OR together beside whatever else the
                // statement asks for.
                const CString sql = m_query->FilterSql(
                    conditions.size() == 1 ? conditions[0] : u"(" + Join(conditions, u" OR ") + u")");
                const std::unique_ptr<DriverStatement> statement = driver.PrepareScan(sql);
                const auto takeBlock = [&](std::span<const std::int64_t> block) {
                    // Once set, `tooMany` stays set and nothing more is collected, so a condition
                    // that matches nearly everything takes no memory for its keys.
                    tooMany = tooMany || integers.size() + block.size() > most;
                    if (!tooMany)
                        integers.insert(integers.end(), block.begin(), block.end());
                };
                if (!m_keys->HoldsIntegers() || !statement->RunIntegers(parameters, takeBlock)) {
                    statement->Run(parameters, [&](DbRow& key) {
                        tooMany = tooMany || keys.size() >= most;
                        if (!tooMany)
                            keys.push_back(std::move(key));
                    });
                }
            });
        });
    } catch (const DbError& error) {
        // A cancelled search or a lost connection must reach the caller. Other errors only mean
        // that this shortcut failed, and the rows can still be read in turn.
        if (error.result == DB_E_CANCELED || !m_database->IsConnected())
            throw;
        return std::nullopt;
    }
    if (!ran || tooMany)
        return std::nullopt;
    if (m_keys->HoldsIntegers()) {
        // The rows came one by one although the list holds integers. They are turned into integers
        // to be looked up there; a key of another form could not be found, so then there is no
        // answer.
        for (const DbRow& key : keys) {
            if (key.size() != 1 || !std::holds_alternative<std::int64_t>(key[0]))
                return std::nullopt;
            integers.push_back(std::get<std::int64_t>(key[0]));
        }
        return m_keys->PlacesOf(std::move(integers));
    }
    return m_keys->PlacesOf(std::move(keys));
}

const QorValue& Keyset::Value(HROW row, std::size_t column)
{
    if (!m_query->IsLong(column)) {
        const DbRow& values = RowValues(row);
        return values.empty() ? kNull : values[m_query->KeySize() + column];
    }
    DbRow key;
    m_keys->AppendTo(row, key);
    // A row that is no longer there leaves this NULL in place. The generation is cleared before
    // the read and set after it, so that a failed read does not leave RowAsRead a value that seems
    // to belong to a row. The reference returned holds until the next long value is read.
    m_singleValue = kNull;
    m_singleValueOf.generation.reset();
    m_database->Read([&](DriverConnection& driver) {
        driver.Prepare(m_query->ValueSql(column))->Run(key, [this](DbRow& found) {
            m_singleValue = std::move(found[0]);
        });
    });
    m_singleValueOf = {row, column, m_database->Generation()};
    return m_singleValue;
}

bool Keyset::IsNull(HROW row, std::size_t column)
{
    const DbRow& values = RowValues(row);
    // The row has a place for a long column too, which is enough to tell whether it is NULL; the
    // long value itself is fetched by Value alone.
    return values.empty() || QorIsNull(values[m_query->KeySize() + column]);
}

const DbRow& Keyset::RowValues(HROW row)
{
    if (const DbRow* values = CandidateValues(row))
        return *values;
    const Page& page = PageOf(row);
    return page.rows[row - *page.first];
}

// A candidate is read with the next ones, in the direction in which the search reads them.
const DbRow* Keyset::CandidateValues(HROW row)
{
    // When the generation has moved on, the picked values are out of date. Forgetting their rows
    // is enough, since values are found through them; the candidates themselves are places in the
    // key list and stay.
    if (const std::uint64_t now = m_database->Generation(); std::exchange(m_pickedGeneration, now) != now)
        m_pickedRows.clear();
    if (const auto picked = std::ranges::lower_bound(m_pickedRows, row); picked != m_pickedRows.end() && *picked == row)
        return &m_pickedValues[picked - m_pickedRows.begin()];
    const auto candidate = std::ranges::lower_bound(m_candidates, row);
    if (candidate == m_candidates.end() || *candidate != row)
        return nullptr;
    const bool upwards = !m_pickedRows.empty() && row < m_pickedRows.front();
    const std::size_t place = candidate - m_candidates.begin();
    // Going down, the pick starts at this candidate: at place 250 of 280 it takes the last 30.
    // Going up, it ends there: place 250 gives 151 to 250, and place 30 gives 0 to 30.
    const std::size_t first = upwards ? place + 1 - std::min(place + 1, kRowsPerPage) : place;
    const std::size_t count = std::min(kRowsPerPage, upwards ? place + 1 - first : m_candidates.size() - place);
    m_pickedRows.assign(m_candidates.begin() + first, m_candidates.begin() + first + count);
    LoadRows(m_pickedRows, kRowsPerPage, m_pageStatement, m_pickedValues);
    return &m_pickedValues[place - first];
}

const Keyset::Page& Keyset::PageOf(HROW row)
{
    if (const std::uint64_t now = m_database->Generation(); std::exchange(m_pagesGeneration, now) != now) {
        // Clearing `first` makes a page impossible to find but keeps its place in the list for
        // reuse.
        for (Page& page : m_pages)
            page.first.reset();
        m_loneRows.clear();
        EndStream();
    }
    const HROW first = row - row % kRowsPerPage;
    if (m_pages.front().first == first)
        return m_pages.front();
    if (const auto lone = std::ranges::find(m_loneRows, row, &Page::first); lone != m_loneRows.end())
        return *lone;
    // After a write the next few rows are read singly, as often just the written row is wanted
    // again and a whole page would be wasted. If the read fails, the guard takes the unfilled
    // entry out again and gives the turn back.
    if (m_loneFetchesLeft > 0) {
        --m_loneFetchesLeft;
        Page& lone = m_loneRows.emplace_back();
        ScopeGuard forget([this] {
            m_loneRows.pop_back();
            ++m_loneFetchesLeft;
        });
        Fetch([&] { Load(row, 1, m_loneRowStatement, lone); });
        forget.Dismiss();
        return lone;
    }

    auto page = std::ranges::find(m_pages, first, &Page::first);
    if (page == m_pages.end()) {
        // Only a page directly after the last one loaded counts as in turn: 400 after 300 adds
        // one, while a jump to 700 starts from zero.
        m_pagesInTurn = m_lastLoaded && *m_lastLoaded + kRowsPerPage == first ? m_pagesInTurn + 1 : 0;
        m_lastLoaded = first;
        // The page just used is moved to the front below, so the last one has gone unused the
        // longest and is overwritten.
        --page;
        Fetch([&] {
            if (!FillFromStream(first, *page))
                Load(first, kRowsPerPage, m_pageStatement, *page);
        });
    }
    m_pages.splice(m_pages.begin(), m_pages, page);
    return *page;
}

// A scan reads on without a pause that a person would notice, and has its own way of being stopped. So does a read
// that follows a quick one at once: handing it to another thread would cost more than the read.
void Keyset::Fetch(const std::function<void()>& read)
{
    const auto start = std::chrono::steady_clock::now();
    // If the last read took 5 ms and ended 50 ms ago, this one runs directly. After one of 30 ms,
    // or a gap of 200 ms or more, it goes through Waited.
    const bool inQuickTurn =
        m_lastFetch && start - m_lastFetch->end < kQuickTurnGap && m_lastFetch->end - m_lastFetch->start < kQuickFetch;
    // Cleared first, so that a read that throws leaves no times behind and does not count as a
    // quick one.
    m_lastFetch.reset();
    if (m_scanning || inQuickTurn)
        read();
    else
        m_database->Waited(this, read);
    m_lastFetch = {start, std::chrono::steady_clock::now()};
}

bool Keyset::CanStream() const
{
    // The generation must still be that of the keys, because the stream runs the query afresh and
    // would otherwise show rows in places that the key list does not have.
    return m_scanning && m_pagesInTurn >= kPagesInTurnBeforeStreaming && m_pagesOutOfStep < kPagesOutOfStepAllowed &&
           !m_database->InTransaction() && m_database->Generation() == m_keysGeneration;
}

// The stream gives rows in the order of the keys, unless another program has changed them since; each row is checked
// against its key, and a page that is not in step is read by key after all.
bool Keyset::FillFromStream(HROW first, Page& page)
{
    // A cursor only moves onwards, so a page other than the next one needs a new stream, if one is
    // still allowed.
    if (m_stream && (m_stream->next != first || !CanStream()))
        EndStream();
    if (!m_stream && CanStream())
        OpenStream(first);
    if (!m_stream)
        return false;

    const std::size_t count = std::min(kRowsPerPage, m_keys->Size() - first);
    const std::size_t keySize = m_query->KeySize();
    // Until the page is filled and checked it belongs to no rows; an exception halfway then leaves
    // nothing that could be taken for valid.
    page.first.reset();
    page.rows.resize(count);
    bool inStep = true;
    std::size_t place = 0;
    DbRow key;
    m_database->Read([&](DriverConnection& /*driver*/) {
        if (!m_database->IsCurrent(m_stream->cursor))
            return; // the server has gone since it opened, and the page is read by key
        m_stream->cursor->Fetch(count, [&](DbRow& row) {
            key.clear();
            m_keys->AppendTo(first + place, key);
            // The comparison covers the key columns, which come first in a row. One row out of
            // step spoils the page, but the remaining rows are still taken, so that the cursor
            // stands at the next page.
            inStep = inStep && std::ranges::equal(key, std::span(row).first(keySize));
            page.rows[place++].swap(row);
        });
    });
    m_stream->next += place;
    if (place < count) // the table has lost rows
        EndStream();
    // Only failures in a row add up, as a good page sets the count back to zero. After a failure
    // the caller loads this page by key, and the stream may go on with the next.
    m_pagesOutOfStep = inStep && place == count ? 0 : m_pagesOutOfStep + 1;
    if (m_pagesOutOfStep > 0)
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (Deleted().Contains(first + i))
            page.rows[i].clear();
    }
    page.first = first;
    return true;
}

void Keyset::OpenStream(HROW first)
{
    m_database->Read([&](DriverConnection& driver) {
        // The statement is kept beside its cursor in one Stream, as the cursor runs on it.
        Stream stream{m_database->Own(driver.PrepareScan(m_query->RowsSql()))};
        if (std::unique_ptr<DriverCursor> cursor = stream.statement->Open(m_parameters)) {
            stream.cursor = m_database->Own(std::move(cursor));
            stream.next = stream.cursor->Skip(first);
            m_stream = std::move(stream);
        }
    });
    // The full count of failures keeps CanStream false until SetScanning resets it, so that the
    // driver is not asked again for every page.
    if (!m_stream) // the driver cannot stream
        m_pagesOutOfStep = kPagesOutOfStepAllowed;
}

void Keyset::EndStream()
{
    m_stream.reset();
}

void Keyset::Load(HROW first, std::size_t pageSize, Database::Statement& statement, Page& page)
{
    page.first.reset();
    // The last page may be shorter: with 1,030 keys, the one that starts at 1,000 has 30 rows.
    std::vector<HROW> rows(std::min(pageSize, m_keys->Size() - first));
    std::iota(rows.begin(), rows.end(), first);
    LoadRows(rows, pageSize, statement, page.rows);
    page.first = first;
}

void Keyset::LoadRows(std::span<const HROW> rows, std::size_t pageSize, Database::Statement& statement,
                      std::vector<DbRow>& values)
{
    // The last page repeats its last key, so that one statement serves all pages.
    const std::size_t count = rows.size();
    const std::size_t keySize = m_query->KeySize();
    DbRow keys;
    keys.reserve(pageSize * keySize);
    // With 30 rows and a page size of 100, places 30 to 99 repeat the key of row 29. There must be
    // at least one row, or count - 1 would wrap around.
    for (std::size_t i = 0; i < pageSize; ++i)
        m_keys->AppendTo(rows[std::min(i, count - 1)], keys);

    values.resize(count);
    for (DbRow& row : values)
        row.clear();
    // Rows come in any order, and each finds its place among the keys; a deleted row's key may since have been given
    // to another row.
    const auto keyAt = [&](std::size_t place) { return std::span(keys).subspan(place * keySize, keySize); };
    const auto keyLess = [](std::span<const QorValue> a, std::span<const QorValue> b) {
        return std::ranges::lexicographical_compare(a, b);
    };
    std::vector<std::size_t> places(count);
    std::iota(places.begin(), places.end(), 0);
    std::erase_if(places, [&](std::size_t place) { return Deleted().Contains(rows[place]); });
    // The places are sorted by key rather than the keys themselves, which must stay in the order
    // of `rows`. Each row that arrives can then be found by binary search.
    std::ranges::sort(places, keyLess, keyAt);
    const RowHandler putInPlace = [&](DbRow& row) {
        const auto key = std::span<const QorValue>(row).first(keySize);
        const auto found = std::ranges::lower_bound(places, key, keyLess, keyAt);
        // A row whose key is not among those asked for is dropped. A place that no row claims
        // stays empty, which callers take as a row that is gone.
        if (found != places.end() && std::ranges::equal(keyAt(*found), key))
            values[*found].swap(row);
    };
    m_database->Read([&](DriverConnection& driver) {
        // The statement is made for one page size and kept while it is current, so each Statement
        // member must always be passed with the same size: m_pageStatement with 100,
        // m_loneRowStatement with 1.
        if (!m_database->IsCurrent(statement))
            statement = m_database->Own(driver.Prepare(m_query->PageSql(pageSize)));
        statement->Run(keys, putInPlace);
    });
}

// In the order in which PageOf finds them.
DbRow* Keyset::RowRead(HROW row)
{
    // Looks only at what is cached and loads nothing; null means that the row has not been read in
    // this generation.
    if (m_pagesGeneration != m_database->Generation())
        return nullptr;
    const HROW first = row - row % kRowsPerPage;
    const auto inPage = [row](Page& page) { return &page.rows[row - *page.first]; };
    if (m_pages.front().first == first)
        return inPage(m_pages.front());
    if (const auto lone = std::ranges::find(m_loneRows, row, &Page::first); lone != m_loneRows.end())
        return inPage(*lone);
    const auto page = std::ranges::find(m_pages, first, &Page::first);
    return page == m_pages.end() ? nullptr : inPage(*page);
}

Keyset::AsRead Keyset::RowAsRead(HROW row, const std::function<bool(const TableColumn&)>& compared)
{
    AsRead expected{row};
    m_keys->AppendTo(row, expected.key);
    const DbRow* read = RowRead(row);
    // An empty row holds no values to compare with, so it counts as not read.
    if (read && read->empty())
        read = nullptr;
    // Only the last long value read is kept, so a long column can be compared only if it was that
    // one, in this row and in this generation.
    const bool longRead = m_singleValueOf.generation == m_database->Generation() && m_singleValueOf.row == row;
    for (std::size_t column = 0; column < m_query->Columns().size(); ++column) {
        const TableColumn* source = m_query->SourceOf(column);
        if (!source || !compared(*source))
            continue;
        if (!m_query->IsLong(column) && read) {
            expected.columns.push_back(column);
            expected.values.push_back((*read)[m_query->KeySize() + column]);
        } else if (m_query->IsLong(column) && longRead && m_singleValueOf.column == column) {
            expected.columns.push_back(column);
            expected.values.push_back(m_singleValue);
        }
    }
    return expected;
}

void Keyset::RequireAsRead(DriverConnection& driver, const AsRead& expected)
{
    std::vector<std::size_t> longColumns;
    // The long columns keep the order they have in `expected`, on which the comparison below
    // relies.
    std::ranges::copy_if(expected.columns, std::back_inserter(longColumns),
                         [this](std::size_t column) { return m_query->IsLong(column); });
    std::optional<DbRow> now;
    driver.Prepare(m_query->RowToWriteSql(longColumns))->Run(expected.key, [&now](DbRow& row) {
        now = std::move(row);
    });
    if (!now)
        throw DbError(DB_E_DELETEDROW, "01001", kRowRemoved);

    const std::size_t pageSize = m_query->KeySize() + m_query->Columns().size();
    // The row holds the key, then all columns, then the long values asked for. With a key of one
    // column and four columns in all, the long values start at index 5.
    std::size_t nextLong = pageSize;
    bool same = true;
    for (std::size_t i = 0; i < expected.columns.size(); ++i) {
        const std::size_t column = expected.columns[i];
        const QorValue& value = m_query->IsLong(column) ? (*now)[nextLong++] : (*now)[m_query->KeySize() + column];
        same = same && SameValue(expected.values[i], value);
    }
    if (same)
        return;
    // The cached row takes the present values, cut back to the length of a page's row, so that the
    // user sees what the other program wrote. The long value is forgotten, and will be read again.
    if (DbRow* read = RowRead(expected.row)) {
        now->resize(pageSize);
        *read = std::move(*now);
    }
    m_singleValueOf.generation.reset();
    throw DbError(DB_E_CONCURRENCYVIOLATION, "01001",
                  u"The row was not written: another program has changed it since it was read.");
}

bool Keyset::StillThere(DriverConnection& driver, const DbRow& key)
{
    bool there = false;
    driver.Prepare(m_query->RowToWriteSql({}))->Run(key, [&there](DbRow& /*row*/) { there = true; });
    return there;
}

DbRow Keyset::WriteOneRow(const CString& sql, const DbRow& parameters, bool returnsKey, const DbRow* keyWritten,
                          const AsRead* expected)
{
    DbRow key;
    const RowHandler takeKey = [&key](DbRow& row) { key = row; };
    // The checks throw inside this function, also after the statement has run, so that Write can
    // still take the change back.
    m_database->Write([&](DriverConnection& driver) {
        const bool compared = expected && !expected->columns.empty();
        if (compared)
            RequireAsRead(driver, *expected);
        const std::int64_t count = driver.Prepare(sql)->Run(parameters, takeKey);
        if (count > 1)
            throw DbError(DB_E_INTEGRITYVIOLATION, "01001", u"The row was not written: others have the same key.");
        // MariaDB counts only the rows that a write changed: none, where the row already held those values.
        const bool unchanged = count == 0 && expected && (compared || StillThere(driver, expected->key));
        // An insert passes no `expected`, so for it a count of zero is a failure. For an update or
        // delete it is one only if the row was neither compared just before nor found by its key.
        if ((count == 0 && !unchanged) || (returnsKey && key.empty()))
            throw DbError(DB_E_DELETEDROW, "01001", kRowRemoved);
        // The changed key is read back as the database stores it. If it cannot be found under the
        // values written, the key list would lose the row, so the write is refused.
        if (keyWritten) {
            driver.Prepare(m_query->KeySql())->Run(*keyWritten, takeKey);
            if (key.empty())
                throw DbError(DB_E_INTEGRITYVIOLATION, "01001",
                              u"The row was not written: the database keeps its key in another form than the one "
                              u"typed.");
        }
    });
    // Reached only after a successful write, which made the single rows out of date.
    m_loneRows.clear();
    m_loneFetchesLeft = kLoneFetchesAfterWrite;
    return key;
}

void Keyset::Update(HROW row, Changes changes)
{
    const bool keyChanges = std::ranges::any_of(changes.columns, [this](const auto* c) { return m_query->IsKey(*c); });
    const std::size_t valueCount = changes.values.size();
    // The old key goes behind the new values, as the statement's last parameters. With two changed
    // columns and a key of one column, the values are two new ones and then the key, and
    // valueCount stays 2 to tell them apart.
    m_keys->AppendTo(row, changes.values);
    const bool returned = keyChanges && m_query->ReturnsUpdatedKey();
    std::optional<DbRow> keyWritten;
    if (keyChanges && !returned) {
        const auto values = std::span(changes.values);
        keyWritten = m_query->KeyAfter(changes.columns, values.first(valueCount), values.subspan(valueCount));
    }
    // Only the columns being written are compared, so another program's change to a different
    // column does not stand in the way.
    const AsRead expected = RowAsRead(row, [&changes](const TableColumn& column) {
        return std::ranges::find(changes.columns, &column) != changes.columns.end();
    });
    const DbRow key = WriteOneRow(m_query->UpdateSql(changes.columns, keyChanges), changes.values, returned,
                                  keyWritten ? &*keyWritten : nullptr, &expected);
    // The new key takes the old one's place in the list, so the HROW goes on naming the same row.
    if (keyChanges)
        m_keys->Replace(row, key);
}

void Keyset::Insert(const Changes& changes)
{
    Size(); // read later, the keys would hold the new row twice
    // The key that the database returned goes to the end, so the new row's HROW is the former
    // size.
    m_keys->Append(WriteOneRow(m_query->InsertSql(changes.columns), changes.values, true));
}

void Keyset::Delete(HROW row)
{
    // All columns that were read are compared, since deleting the row would also lose a change
    // that the user has not seen.
    const AsRead expected = RowAsRead(row, [](const TableColumn& /*column*/) { return true; });
    WriteOneRow(m_query->DeleteSql(), expected.key, false, nullptr, &expected);
    // The key stays in the list and the row is only marked, because removing it would shift every
    // later HROW.
    Deleted().Add(row);
}
