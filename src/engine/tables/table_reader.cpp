/*
 * Reads the rows of one table by key or by condition, and matches them with the keys of links.
 * Open learns the columns from a prepared SELECT, and the later queries put the key columns in
 * front, so that a row can be split into its key and its fields. Lookups ask with literals in
 * batches, and read the whole table only for keys still missing whose columns may hold other
 * spellings. Rows are matched on converted keys here, because the database and the links can
 * differ in padding, letter case and spelling. A failure is nullopt, a missing row an empty entry.
 */
#include "engine/tables/table_reader.h"

#include "engine/sources/database_system.h"
#include "engine/store/store.h"
#include "engine/system.h"
#include "platform/base/resources.h"
#include "platform/sqlparser/query_nodes.h"
#include "res/strings/engine.h"

#include <algorithm>
#include <set>
#include <unordered_set>
#include <utility>

namespace {

// Keys in one query: a list of values, or conditions joined by OR.
constexpr size_t kValuesAtOnce = 2000;
constexpr size_t kConditionsAtOnce = 200;

// Finds out under which keys a link may have stored the row that starts with the key columns.
class RowKeys {
public:
    explicit RowKeys(const CQelLDsc& columns) : m_columns(columns), m_converter(columns) {}

    // Calls visit(key). A server pads texts of fixed length, which a link may hold with or without the blanks.
    template <class Visit>
    void forEachKeyOf(const QelRow& row, Visit visit)
    {
        // The converter brings the values to the types of the key columns. A row whose values do
        // not convert can belong to no link and is passed over.
        auto key = m_converter.convert(std::span(row).first(m_columns.size()));
        if (!key)
            return;
        visit(*key);
        bool padded = false;
        for (size_t i = 0; i < key->size(); ++i) {
            auto* text = std::get_if<CString>(&(*key)[i]);
            if (text && text->ends_with(u' ') && (m_columns[i].info().dwFlags & DBCOLUMNFLAGS_ISFIXEDLENGTH) != 0) {
                // The key is changed in place after its first visit, so a visitor must not hold on
                // to it. A stored "AB  " is visited as it is and then as "AB". A text of blanks
                // only becomes empty, as npos + 1 is 0. With two padded columns both are trimmed
                // before the second visit.
                text->erase(text->find_last_not_of(u' ') + 1);
                padded = true;
            }
        }
        if (padded)
            visit(*key);
    }

private:
    const CQelLDsc& m_columns;
    QelKeyConverter m_converter;
};

// Whether the database is sure to find a value of this column by its literal. An embedded one may hold a date or a
// number in a spelling of its own, and then only reading every row tells.
bool HasOneSpelling(const CQelColDsc& column)
{
    // Types that are not listed, such as dates, reals and decimals, count as having several
    // spellings. So does text of fixed length, because of its padding.
    const DBCOLUMNINFO& info = column.info();
    const bool integer = info.wType == DBTYPE_I2 || info.wType == DBTYPE_I4 || info.wType == DBTYPE_I8;
    const bool text = info.wType == DBTYPE_STR || info.wType == DBTYPE_WSTR;
    return integer || (text && (info.dwFlags & DBCOLUMNFLAGS_ISFIXEDLENGTH) == 0);
}

bool IsSpelledAlike(const QorValue& stored, const QorValue& key)
{
    const bool keyIsNumber = std::holds_alternative<std::int64_t>(key) || std::holds_alternative<QorReal>(key) ||
                             std::holds_alternative<QorDecimal>(key);
    const auto* text = std::get_if<CString>(&stored);
    // Values that are no texts are not compared, since the caller has already matched the
    // converted keys. The text "12" stored for the number 12 is another spelling, and so is a
    // number stored for a text key.
    return text ? !keyIsNumber && *text == QorValueText(key) : !std::holds_alternative<CString>(key);
}

// The entry of a FROM clause that stands for the table: the only one, or else the first of that name.
const CQorTableRef* EntryFor(const CQelPath& table, const CQorQuerySpec& select)
{
    const CQorNode* from = select.Child(QorNodeKind::FromClause);
    // A single table is taken whatever its name. Otherwise only direct children of the clause are
    // looked at, and with null the caller stays with its plain query.
    if (!from || select.SingleTable())
        return select.SingleTable();
    for (const auto& child : from->Children()) {
        const auto* entry = dynamic_cast<const CQorTableRef*>(child.get());
        if (entry && EqualsNoCase(entry->Name().text, table.getName(kQelTableName)))
            return entry;
    }
    return nullptr;
}

// "SELECT keys FROM ...", with the FROM clause of `select`, in which `tableSql` takes the place of `entry`.
CString SelectKeysWithin(const CQorQuerySpec& select, const CQorTableRef& entry, const CString& tableSql,
                         const CQelLDsc& keyColumns)
{
    const auto& alias = entry.Alias();
    // The key columns are qualified because a joined table may have columns of the same names. An
    // alias hides the table's name in SQL, so it has to be used where there is one.
    const CString qualifier = !alias ? tableSql : alias->delimited ? QorDelimit(alias->text) : alias->text;
    std::vector<CString> names;
    for (const CQelColDsc& key : keyColumns)
        names.push_back(qualifier + u'.' + QorDelimit(key.getName()));

    const SqlRange name = entry.NameRange();
    CString from(select.FromText());
    // The ranges count from the start of the whole statement, but the text from the start of the
    // clause. With a clause that begins at 14 and a name from 14 to 19, the five characters at 0
    // are replaced, and an alias behind them stays.
    from.replace(name.begin - select.Child(QorNodeKind::FromClause)->Range().begin, name.end - name.begin, tableSql);
    return u"SELECT " + Join(names, u", ") + u" FROM " + from;
}

} // namespace

// One run of lookUp: asks for the keys in batches, and then makes sure of those that no row came back for.
class QelTableReader::Lookup {
public:
    Lookup(IDBSession& session, CString select, const CQelLDsc& columns, std::vector<const QelKeyValues*> keys)
        : m_session(session), m_select(std::move(select)), m_columns(columns), m_keys(std::move(keys)),
          m_rows(m_keys.size()), m_rowKeys(columns), m_literals(columns)
    {
    }

    std::optional<Rows> run()
    {
        // Keys of one column share an IN list, while longer keys need a condition each, so their
        // batches are smaller: 450 of them make queries for 200, 200 and 50.
        const size_t batchSize = m_columns.size() == 1 ? kValuesAtOnce : kConditionsAtOnce;
        for (size_t first = 0; first < m_keys.size(); first += batchSize) {
            if (!readBatch(first, std::min(first + batchSize, m_keys.size())))
                return std::nullopt;
        }
        // Where all columns have one spelling, a key without a row is really missing, and the full
        // read is spared. One column of another kind is enough to need it.
        if (!std::all_of(m_columns.begin(), m_columns.end(), HasOneSpelling) && !scanForMissing())
            return std::nullopt;
        // The rows are moved out, so an object is good for one run.
        return std::move(m_rows);
    }

private:
    struct KeyHash {
        // Hashes the values and not the address, so that a key built from a row finds an equal key
        // of a link.
        size_t operator()(const QelKeyValues* key) const { return QelKeyHash()(*key); }
    };
    struct KeyEqual {
        bool operator()(const QelKeyValues* a, const QelKeyValues* b) const { return QelKeyEqual()(*a, *b); }
    };

    bool readBatch(size_t first, size_t end)
    {
        awaitMissing(first, end);
        if (!read(m_select + u" WHERE " + condition(first, end)))
            return false;
        // The database may match texts more loosely than we do, ignoring letter case, so let it judge each key.
        for (size_t i = first; m_mayMatchLoosely && i < end; ++i) {
            // The row that comes back for a single key is kept without a comparison of ours: where
            // the database ignores case, the key "abc" gets the row of "ABC". These queries bypass
            // read(), so they leave the flag in the loop's condition as it was.
            if (!m_rows[i] && !QelForEachRow(m_session, m_select + u" WHERE " + condition(i, i + 1),
                                             [&](const QelRow& row) { keep(i, row); }))
                return false;
        }
        return true;
    }

    bool scanForMissing()
    {
        awaitMissing(0, m_keys.size());
        // Without a WHERE clause every row is converted and compared, which finds values that no
        // literal would match.
        return m_awaited.empty() || read(m_select);
    }

    void awaitMissing(size_t first, size_t end)
    {
        m_awaited.clear();
        for (size_t i = first; i < end; ++i) {
            // Several links may have the same key. Each position gets its own entry, and one row
            // then fills them all.
            if (!m_rows[i])
                m_awaited.emplace(m_keys[i], i);
        }
    }

    bool read(const CString& query)
    {
        // Set anew by each query. If no row with a text in its key came back, the database has
        // matched no text loosely, and readBatch needs no single queries.
        m_mayMatchLoosely = false;
        return QelForEachRow(m_session, query, [this](const QelRow& row) {
            m_rowKeys.forEachKeyOf(row, [&](const QelKeyValues& key) {
                // The address of the visited key serves for the search only, since that key is
                // gone after the visit. The map itself holds pointers from m_keys.
                for (auto [match, end] = m_awaited.equal_range(&key); match != end; ++match)
                    keep(match->second, row);
            });
            m_mayMatchLoosely = m_mayMatchLoosely || hasText(row);
        });
    }

    bool hasText(const QelRow& row) const
    {
        // Looks at the key columns only, as texts among the fields have no part in the matching.
        return std::any_of(row.begin(), row.begin() + std::ssize(m_columns),
                           [](const QorValue& value) { return std::holds_alternative<CString>(value); });
    }

    // Of several rows with one key, the first counts.
    void keep(size_t position, const QelRow& row)
    {
        if (!m_rows[position])
            m_rows[position].emplace(row.begin() + std::ssize(m_columns), row.end());
    }

    CString condition(size_t first, size_t end)
    {
        std::vector<CString> values;
        std::vector<CString> terms;
        bool askedForNull = false;
        for (size_t i = first; i < end; ++i) {
            // The converter has one row, which the next key overwrites, so the reference below is
            // good for this pass only.
            m_literals.convert(*m_keys[i]);
            const CQelDbRow& key = m_literals.row();
            if (key.colCount() == 1 && !key.isNull(0))
                values.push_back(key.getQorRow()[0].getData()->SQLLiteral());
            else if (key.colCount() > 1 || !std::exchange(askedForNull, true))
                terms.push_back(u"(" + key.makeWhere() + u")");
        }
        if (!values.empty())
            terms.push_back(QorDelimit(m_columns[0].getName()) + u" IN (" + Join(values, u",") + u")");
        return Join(terms, u" OR ");
    }

    IDBSession& m_session;
    CString m_select;
    const CQelLDsc& m_columns;
    // Borrowed, so the keys must outlive the run. This member has to stay before m_rows, which
    // takes its size from it.
    std::vector<const QelKeyValues*> m_keys;
    Rows m_rows;
    RowKeys m_rowKeys;
    QelKeyConverter m_literals;
    std::unordered_multimap<const QelKeyValues*, size_t, KeyHash, KeyEqual> m_awaited;
    bool m_mayMatchLoosely = false;
};

// The session is held by a bare pointer, so a reader must not outlive the connection that it was
// opened on.
QelTableReader::QelTableReader(IDBSession& session, const CQelPath& table, CQelLDsc columns)
    : m_pSession(&session), m_table(table.getTablePath()), m_columns(std::move(columns))
{
}

std::optional<QelTableReader> QelTableReader::Open(const CQelPath& table)
{
    CQelCSys& system = getQelCSys();
    // Drops the messages of earlier work, so that those found after a failure belong to this
    // operation.
    system.errClear();
    CQelDbSession* session = CQelObj::getDb().openSession(table);
    if (!session) {
        system.errPush(FormatString(IDS_QEL_BAD_SOURCE_NAME, table.getName(kQelEnvName)));
        return std::nullopt;
    }
    if (!session->connect()) {
        // The session keeps its own messages, and callers look at the system object, so they are
        // passed on.
        for (const CString& reason : session->getRes())
            system.errPush(reason);
        return std::nullopt;
    }
    IDBSession& provider = *session->getProvider();
    const auto command = provider.CreateCommand();
    // Preparing the statement is enough to learn the columns, so no row is read here. It also
    // shows whether the table can be selected from at all.
    if (!QelCheck(command->Prepare(u"SELECT * FROM " + QelTableSql(provider, table))))
        return std::nullopt;
    const std::vector<DBCOLUMNINFO>& columns = command->GetColumnInfo();
    return QelTableReader(provider, table, CQelLDsc(columns.begin(), columns.end()));
}

const CQelColDsc* QelTableReader::requireColumn(CStringView name) const
{
    const CQelColDsc* column = findColumn(name);
    if (!column)
        getQelCSys().errPush(FormatString(IDS_QEL_NO_COLUMN, m_table.getName(kQelTableName), name));
    return column;
}

std::optional<CQelLDsc> QelTableReader::keyColumnsOf(const CQelLTable& linkTemplate) const
{
    CQelLDsc columns;
    for (const CQelColDsc& key : linkTemplate.getColDsc()) {
        const CQelColDsc* column = requireColumn(key.getName());
        if (!column)
            return std::nullopt;
        // The type comes from the template and the name from the table: values must convert to
        // what the links' keys hold, while the SQL needs the table's own spelling.
        DBCOLUMNINFO info = key.info();
        info.name = column->getName();
        columns.emplace_back(std::move(info));
    }
    return columns;
}

std::optional<CString> QelTableReader::selectSql(const CQelLDsc& keyColumns, std::span<const CString> fields) const
{
    std::vector<CString> names;
    // The keys go first, because RowKeys reads them from the front of a row and Lookup::keep takes
    // the rest as fields. Their names were resolved by keyColumnsOf, so only the fields are
    // checked here.
    for (const CQelColDsc& key : keyColumns)
        names.push_back(QorDelimit(key.getName()));
    for (const CString& field : fields) {
        const CQelColDsc* column = requireColumn(field);
        if (!column)
            return std::nullopt;
        names.push_back(QorDelimit(column->getName()));
    }
    return u"SELECT " + Join(names, u", ") + u" FROM " + QelTableSql(*m_pSession, m_table);
}

std::optional<QelTableReader::Rows> QelTableReader::lookUp(const QelStore& store, std::span<const QelLinkId> links,
                                                           std::span<const CString> fields) const
{
    // The template is taken from the first link, so there has to be one. Asking for nothing
    // succeeds without a query.
    if (links.empty())
        return Rows();
    std::vector<const QelKeyValues*> keys;
    for (const QelLinkId id : links)
        keys.push_back(&store.link(id)->key);
    return lookUpEach(*store.linkTemplates.at(store.link(links.front())->linkTemplate), std::move(keys), fields);
}

std::optional<QelTableReader::Rows> QelTableReader::lookUpKeys(const CQelLTable& linkTemplate,
                                                               std::span<const QelKeyValues> keys,
                                                               std::span<const CString> fields) const
{
    std::vector<const QelKeyValues*> each;
    for (const QelKeyValues& key : keys)
        each.push_back(&key);
    return lookUpEach(linkTemplate, std::move(each), fields);
}

std::optional<QelTableReader::Rows> QelTableReader::lookUpEach(const CQelLTable& linkTemplate,
                                                               std::vector<const QelKeyValues*> keys,
                                                               std::span<const CString> fields) const
{
    const auto keyColumns = keyColumnsOf(linkTemplate);
    const auto select = keyColumns ? selectSql(*keyColumns, fields) : std::nullopt;
    if (!select)
        return std::nullopt;
    // The Lookup refers to keyColumns, which lives until the run is over.
    return Lookup(*m_pSession, *select, *keyColumns, std::move(keys)).run();
}

std::optional<std::vector<QelLinkId>> QelTableReader::linksWhere(const QelStore& store, const CQelLTable& linkTemplate,
                                                                 CStringView condition,
                                                                 const CQorQuerySpec* origin) const
{
    const auto keyColumns = keyColumnsOf(linkTemplate);
    auto query = keyColumns ? selectSql(*keyColumns, {}) : std::nullopt;
    if (!query)
        return std::nullopt;
    // The condition may use aliases and joined tables of its statement, so that statement's FROM
    // clause is kept. If no entry stands for this table, the plain query remains.
    if (const CQorTableRef* entry = origin ? EntryFor(m_table, *origin) : nullptr)
        query = SelectKeysWithin(*origin, *entry, QelTableSql(*m_pSession, m_table), *keyColumns);
    if (!condition.empty())
        *query += u" WHERE " + CString(condition);

    const QelRecordId templateId = store.linkTemplates.idOf(linkTemplate.name());
    RowKeys rowKeys(*keyColumns);
    std::vector<QelLinkId> links;
    const bool read = QelForEachRow(*m_pSession, *query, [&](const QelRow& row) {
        rowKeys.forEachKeyOf(row, [&](const QelKeyValues& key) {
            const QelStore::LinkSet& found = store.linksWithKey(templateId, key);
            // A join may return the same key in several rows, and its links are then added as
            // often.
            links.insert(links.end(), found.begin(), found.end());
        });
    });
    return read ? std::optional(std::move(links)) : std::nullopt;
}

std::optional<std::vector<QelRow>> QelTableReader::otherSpellings(const CQelLTable& linkTemplate,
                                                                  std::span<const QelKeyValues> keys) const
{
    const auto keyColumns = keyColumnsOf(linkTemplate);
    if (!keyColumns)
        return std::nullopt;
    // An empty list is an answer, not a failure: where types are strict or all key columns have
    // one spelling, the literals miss nothing.
    if (!m_pSession->GetCapabilities().looseTypes ||
        std::all_of(keyColumns->begin(), keyColumns->end(), HasOneSpelling))
        return std::vector<QelRow>();

    // An expression has no declared type, so the provider hands its value over as it is stored.
    std::vector<CString> asStored;
    for (const CQelColDsc& column : *keyColumns)
        asStored.push_back(u"+" + QorDelimit(column.getName()));
    const CString query = u"SELECT " + Join(asStored, u", ") + u" FROM " + QelTableSql(*m_pSession, m_table);

    const std::unordered_set<QelKeyValues, QelKeyHash, QelKeyEqual> wanted(keys.begin(), keys.end());
    RowKeys rowKeys(*keyColumns);
    // Rows with the same stored key are listed once, in sorted order.
    std::set<QelRow> found;
    const bool read = QelForEachRow(*m_pSession, query, [&](const QelRow& row) {
        // Spelled as the literals of the wanted key, the row was found already.
        rowKeys.forEachKeyOf(row, [&](const QelKeyValues& key) {
            const auto match = wanted.find(key);
            if (match != wanted.end() && !std::equal(row.begin(), row.end(), match->begin(), IsSpelledAlike))
                found.insert(row);
        });
    });
    return read ? std::optional(std::vector(found.begin(), found.end())) : std::nullopt;
}
