/*
 * Takes a query over one table apart and builds the SQL that reads its rows by key, in pages or
 * value by value, and that writes them. TableQuery::Of does the analysis once: it parses the
 * query, asks the driver about the table, pairs each entry of the select list with a result column
 * and prepares the statements for keys, rows and filters. The other methods only assemble text
 * from what it stored. The helpers before it rewrite the query's own text by the source ranges of
 * its parsed nodes, so a tree must always be used with the very text it was parsed from.
 */
#include "platform/provider/rows/table_query.h"

#include "platform/sqldata/ident.h"
#include "platform/sqlparser/parser.h"

#include <algorithm>

namespace {

template <class Range, class TextOf>
CString JoinEach(const Range& items, CStringView separator, TextOf textOf)
{
    std::vector<CString> texts;
    texts.reserve(std::size(items));
    for (const auto& item : items)
        texts.push_back(textOf(item));
    return Join(texts, separator);
}

CString Repeated(const CString& text, std::size_t count, CStringView separator)
{
    return Join(std::vector<CString>(count, text), separator);
}

// A name without delimiters is folded as the database would fold it, so that it can be compared
// with the names that the database reports.
CString RawName(const SqlName& name, const DriverConnection& driver)
{
    return name.delimited ? name.text : driver.FoldName(name.text);
}

bool HasParameter(CStringView sql)
{
    // Looking at tokens keeps a question mark inside a string literal from counting as a
    // parameter.
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    return std::ranges::any_of(tokens, [](const SqlToken& token) { return token.kind == SqlTokenKind::Parameter; });
}

// Whether the ORDER BY may name a result column, by its number or its alias.
bool OrderNamesResultColumn(const CQorCursorSpec& query)
{
    std::vector<CString> aliases;
    for (const CQorDerivedColumn* column : query.QuerySpec()->Columns()) {
        if (column->Alias())
            aliases.push_back(column->Alias()->text);
    }
    // A word inside an expression counts too, even if it means a table column. Such a needless yes
    // only makes OrderedSqlOf keep the select list and wrap the query.
    const auto isAlias = [&aliases](const SqlToken& token) {
        return std::ranges::any_of(aliases,
                                   [&token](const CString& alias) { return EqualsNoCase(token.Value(), alias); });
    };
    const auto byNumber = [](const CQorSortItem* item) { return item->ColumnNumber() != 0; };
    return std::ranges::any_of(query.SortItems(), byNumber) ||
           std::ranges::any_of(TokenizeSql(query.OrderByText()), isAlias);
}

// Gives the key and then `values` of each row, in the query's order. The select list stays in the inner query because
// its ORDER BY may refer to it by number or alias; the database leaves out the work for columns that nobody reads. One
// that would drop the inner ORDER BY (SqlDialect::keepOrder) selects the key and values alone wherever the ORDER BY
// allows.
CString OrderedSqlOf(CStringView sql, const CQorCursorSpec& query, const TableInfo& table,
                     std::span<const CString> values, const SqlDialect& dialect)
{
    // With the key id, SELECT a FROM t x WHERE a > 1 becomes SELECT dbnexus_key0 FROM (SELECT a,
    // id AS dbnexus_key0 FROM t x WHERE a > 1) dbnexus_keys ORDER BY dbnexus_key0. In the `alone`
    // form, the key and values replace the select list and no outer query is needed, so the ORDER
    // BY stays outermost and cannot be dropped.
    const CQorNode& list = *query.QuerySpec()->Child(QorNodeKind::SelectList);
    const SqlRange name = query.UpdatableTable()->NameRange();
    const CQorNode* orderBy = query.Child(QorNodeKind::OrderByClause);
    const bool alone = orderBy && !dialect.keepOrder.empty() && !OrderNamesResultColumn(query);

    CString inner(SqlRange{query.Range().begin, alone ? list.Range().begin : list.Range().end}.In(sql));
    std::vector<CString> keys;
    std::vector<CString> aliases;
    const auto add = [&](const CString& value, CStringView prefix, std::vector<CString>& names) {
        names.push_back(CString(prefix) + ToText(std::ssize(names)));
        // In the `alone` form the first entry follows SELECT directly and takes no comma;
        // `aliases` is still empty then because it grows only on the next line.
        inner += (alone && aliases.empty() ? u"" : u", ") + value + u" AS " + names.back();
        aliases.push_back(names.back());
    };
    for (const CString& column : table.key)
        add(QorDelimit(column), u"dbnexus_key", keys);
    std::vector<CString> others;
    for (const CString& value : values)
        add(value, u"dbnexus_value", others);
    // Only the table's name is replaced. An alias comes after it in the text and is copied along,
    // so the rest of the query can still refer to it.
    inner.append(SqlRange{list.Range().end, name.begin}.In(sql)).append(u" " + table.sqlName + u" ");
    if (alone)
        return inner.append(SqlRange{name.end, query.Range().end}.In(sql));
    // The dialect's addition has to follow the ORDER BY directly, ahead of whatever text comes
    // after it. A query with a LIMIT goes without it.
    if (orderBy && query.LimitText().empty() && !dialect.keepOrder.empty()) {
        inner.append(SqlRange{name.end, orderBy->Range().end}.In(sql)).append(dialect.keepOrder);
        inner.append(SqlRange{orderBy->Range().end, query.Range().end}.In(sql));
    } else {
        inner.append(SqlRange{name.end, query.Range().end}.In(sql));
    }
    // A query without an ORDER BY is sorted by its key, so that KeysSql and RowsSql agree on the
    // order.
    return u"SELECT " + Join(aliases, u", ") + u" FROM (" + inner + u") dbnexus_keys" +
           (query.OrderByText().empty() ? u" ORDER BY " + Join(keys, u", ") : u"");
}

// Whether the SQL holds a word that is an alias of the select list, which ORDER BY would take for that.
bool NamesAlias(CStringView sql, const CQorCursorSpec& query)
{
    const std::vector<SqlToken> tokens = TokenizeSql(sql);
    return std::ranges::any_of(query.QuerySpec()->Columns(), [&tokens](const CQorDerivedColumn* column) {
        return column->Alias() && std::ranges::any_of(tokens, [&](const SqlToken& token) {
                   return EqualsNoCase(token.Value(), column->Alias()->text);
               });
    });
}

// The statement with each number in its ORDER BY replaced by the column of the select list that it stands for, where
// every one stands for a table column: a database that would sort whole rows in a subquery can then sort by the key
// and those columns alone. Nothing where no number can be replaced so.
// `columns` has the SQL of each entry of the select list that is a table column, and nothing for the others.
std::optional<CString> WithSortColumnsNamed(CStringView sql, const CQorCursorSpec& query,
                                            std::span<const std::optional<CString>> columns)
{
    std::vector<std::pair<SqlRange, CString>> replacements;
    for (const CQorSortItem* item : query.SortItems()) {
        const int number = item->ColumnNumber();
        if (number == 0)
            continue;
        // Column numbers start at 1. One number that cannot be replaced ends the attempt, as the
        // ORDER BY would still depend on the select list. In SELECT a AS b, b AS a ORDER BY 1,
        // writing a for 1 would sort by the second column, because a is also an alias; NamesAlias
        // catches this.
        const auto index = static_cast<std::size_t>(number - 1);
        if (index >= columns.size() || !columns[index] || NamesAlias(*columns[index], query))
            return std::nullopt;
        replacements.emplace_back(item->Key().Range(), *columns[index]);
    }
    if (replacements.empty())
        return std::nullopt;
    CString named(sql);
    // Going from the last to the first leaves the ranges still to be replaced where they were,
    // even if a name is longer than its number. SELECT id, name FROM t ORDER BY 2, 1 ends in ORDER
    // BY name, id.
    for (auto each = replacements.rbegin(); each != replacements.rend(); ++each)
        named.replace(each->first.begin, each->first.end - each->first.begin, each->second);
    return named;
}

} // namespace

std::optional<TableQuery> TableQuery::Of(CStringView sql, const std::vector<DBCOLUMNINFO>& described,
                                         DriverConnection& driver)
{
    const std::unique_ptr<CQorCursorSpec> query = ParseSqlQuery(sql);
    const CQorTableRef* from = query ? query->UpdatableTable() : nullptr;
    // The entries of the select list are repeated in statements such as PageSql and ValueSql,
    // which take only keys as parameters; a parameter in an entry would shift them.
    if (!from || HasParameter(query->QuerySpec()->SelectListText()))
        return std::nullopt;
    std::optional<TableInfo> table = driver.DescribeTable(
        {RawName(from->Catalog(), driver), RawName(from->Schema(), driver), RawName(from->Name(), driver)});
    if (!table)
        return std::nullopt;

    TableQuery result;
    result.m_dialect = driver.Dialect();
    result.m_table = std::move(*table);
    result.m_from = result.m_table.sqlName;
    if (from->Alias())
        result.m_from += u" " + QorDelimit(RawName(*from->Alias(), driver));
    for (const CQorDerivedColumn* column : query->QuerySpec()->Columns())
        result.AddItem(column->Value(), driver);
    // Entry i has to be result column i from here on. For a table of three columns, SELECT *, a +
    // b gives four entries and needs four described columns.
    if (result.m_items.size() != described.size())
        return std::nullopt;
    // This must come before the calls of PageItem below, which learn from m_columns whether a
    // column is long.
    result.DescribeColumns(described, driver.Capabilities().writable && result.KeySize() > 0);
    std::vector<CString> values;
    std::vector<std::optional<CString>> columns;
    for (std::size_t i = 0; i < result.m_items.size(); ++i) {
        values.push_back(result.PageItem(i));
        const Item& item = result.m_items[i];
        columns.push_back(item.source ? std::optional(item.sql) : std::nullopt);
    }
    std::unique_ptr<CQorCursorSpec> named;
    CString namedSql;
    // The rewritten text is parsed again because the ranges of the first tree do not fit it. If it
    // cannot be parsed, the original text and tree are used.
    if (auto text = result.m_dialect.keepOrder.empty() ? std::nullopt : WithSortColumnsNamed(sql, *query, columns)) {
        namedSql = std::move(*text);
        named = ParseSqlQuery(namedSql);
    }
    const CStringView sortedSql = named ? CStringView(namedSql) : sql;
    const CQorCursorSpec& sorted = named ? *named : *query;
    result.m_keysSql = OrderedSqlOf(sortedSql, sorted, result.m_table, {}, result.m_dialect);
    result.m_rowsSql = OrderedSqlOf(sortedSql, sorted, result.m_table, values, result.m_dialect);
    // The rows that ORDER BY and LIMIT leave out have no place among the keys.
    if (!HasParameter(CString(query->OrderByText()) + u" " + CString(query->LimitText()))) {
        // The filter statement contains the query's WHERE but not its ORDER BY or LIMIT, so
        // parameters in those would have nothing to bind to; m_filterSql then stays empty and
        // FilterValue answers nothing. The parentheses keep an OR in the WHERE apart from the
        // added condition: a = 1 OR b = 2 becomes (a = 1 OR b = 2) AND.
        const CStringView where = query->QuerySpec()->WhereText();
        result.m_filterSql = u"SELECT " + result.KeyList() + u" FROM " + result.m_from + u" WHERE " +
                             (where.empty() ? CString() : u"(" + CString(where) + u") AND ");
    }
    return result;
}

void TableQuery::AddItem(const CQorNode& value, const DriverConnection& driver)
{
    const std::vector<TableColumn>& columns = m_table.columns;
    if (value.Kind() == QorNodeKind::Asterisk) {
        for (std::size_t i = 0; i < columns.size(); ++i)
            m_items.push_back({QorDelimit(columns[i].info.name), i});
        return;
    }
    // The entry is added before the lookup, so a column name that the table's description lacks
    // remains as an expression without a source.
    m_items.push_back({CString(value.Text())});
    if (value.Kind() != QorNodeKind::ColumnRef)
        return;
    const CString name = RawName(static_cast<const CQorNamedNode&>(value).Name(), driver);
    // An exact match goes first, for a table whose column names differ only in case.
    auto found = std::ranges::find_if(columns, [&](const TableColumn& c) { return c.info.name == name; });
    if (found == columns.end())
        found = std::ranges::find_if(columns, [&](const TableColumn& c) { return EqualsNoCase(c.info.name, name); });
    if (found != columns.end())
        m_items.back().source = found - columns.begin();
}

void TableQuery::DescribeColumns(const std::vector<DBCOLUMNINFO>& described, bool writable)
{
    m_columns = described;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        const TableColumn* source = SourceOf(i);
        if (!source)
            continue;
        // The table's description replaces the query's entirely, except for the name, which may be
        // an alias, and the position in the result.
        DBCOLUMNINFO& column = m_columns[i] = source->info;
        column.name = described[i].name;
        column.iOrdinal = described[i].iOrdinal;
        if (writable && !source->computed)
            column.dwFlags |= DBCOLUMNFLAGS_WRITE;
        // The database can fill such a column itself, so it counts as nullable even if the table
        // declares it NOT NULL.
        if (source->automatic || source->computed)
            column.dwFlags |= DBCOLUMNFLAGS_ISNULLABLE;
        if (IsKey(*source))
            column.dwFlags |= DBCOLUMNFLAGS_KEYCOLUMN;
    }
}

const TableColumn* TableQuery::SourceOf(std::size_t column) const
{
    const std::optional<std::size_t>& source = m_items[column].source;
    return source ? &m_table.columns[*source] : nullptr;
}

bool TableQuery::IsLong(std::size_t column) const
{
    return (m_columns[column].dwFlags & DBCOLUMNFLAGS_ISLONG) != 0;
}

bool TableQuery::IsKey(const TableColumn& column) const
{
    return std::ranges::find(m_table.key, column.info.name) != m_table.key.end();
}

CString TableQuery::KeyList() const
{
    return JoinEach(m_table.key, u", ", QorDelimit);
}

CString TableQuery::KeyCondition() const
{
    return JoinEach(m_table.key, u" AND ", [](const CString& column) { return QorDelimit(column) + u" = ?"; });
}

CString TableQuery::PageSql(std::size_t rowCount) const
{
    CString sql = u"SELECT " + KeyList();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        sql += u", " + PageItem(i);
    sql += u" FROM " + m_from + u" WHERE ";
    // Three rows with the key id give id IN (?, ?, ?). Two rows with the key a, b give a = ? AND b
    // = ? OR a = ? AND b = ?, which needs no parentheses because AND binds tighter. Either way the
    // parameters are the whole keys, one after the other, and `rowCount` must be at least 1.
    if (KeySize() == 1)
        return sql + KeyList() + u" IN (" + Repeated(u"?", rowCount, u", ") + u")";
    return sql + Repeated(KeyCondition(), rowCount, u" OR ");
}

std::optional<CString> TableQuery::FilterValue(std::size_t column) const
{
    if (m_filterSql.empty() || !SourceOf(column))
        return std::nullopt;
    return m_items[column].sql;
}

CString TableQuery::FilterSql(CStringView condition) const
{
    return m_filterSql + CString(condition);
}

// A long value itself is left out, but whether it is NULL is not.
CString TableQuery::PageItem(std::size_t column) const
{
    return IsLong(column) ? u"CASE WHEN " + m_items[column].sql + u" IS NULL THEN NULL ELSE 1 END"
                          : m_items[column].sql;
}

CString TableQuery::ValueSql(std::size_t column) const
{
    return u"SELECT " + m_items[column].sql + u" FROM " + m_from + u" WHERE " + KeyCondition();
}

CString TableQuery::UpdateSql(std::span<const TableColumn* const> columns, bool returnKey) const
{
    const auto assignment = [](const TableColumn* column) { return QorDelimit(column->info.name) + u" = ?"; };
    // A caller that asks for the key gets no row back where the dialect lacks RETURNING, and has
    // to go by ReturnsUpdatedKey.
    const bool returning = returnKey && m_dialect.updateReturning;
    return u"UPDATE " + m_table.sqlName + u" SET " + JoinEach(columns, u", ", assignment) + u" WHERE " +
           KeyCondition() + (returning ? u" RETURNING " + KeyList() : u"");
}

CString TableQuery::KeySql() const
{
    return u"SELECT " + KeyList() + u" FROM " + m_table.sqlName + u" WHERE " + KeyCondition();
}

DbRow TableQuery::KeyAfter(std::span<const TableColumn* const> columns, std::span<const QorValue> values,
                           std::span<const QorValue> key) const
{
    // Starts from the old key and overwrites the parts that are being written. With the key
    // columns id, code and the old key 7, x, writing 5 to qty and y to code gives 7, y. `columns`
    // and `values` run in parallel.
    DbRow written(key.begin(), key.end());
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (const auto place = std::ranges::find(m_table.key, columns[i]->info.name); place != m_table.key.end())
            written[place - m_table.key.begin()] = values[i];
    }
    return written;
}

CString TableQuery::InsertSql(std::span<const TableColumn* const> columns) const
{
    const CString names =
        JoinEach(columns, u", ", [](const TableColumn* column) { return QorDelimit(column->info.name); });
    // An insert without any columns takes its wording from the dialect, in place of an empty list
    // of names and values.
    const CString values = columns.empty()
                               ? CString(m_dialect.emptyInsert)
                               : u"(" + names + u") VALUES (" + Repeated(u"?", columns.size(), u", ") + u")";
    return u"INSERT INTO " + m_table.sqlName + u" " + values + u" RETURNING " + KeyList();
}

CString TableQuery::DeleteSql() const
{
    return u"DELETE FROM " + m_table.sqlName + u" WHERE " + KeyCondition();
}

CString TableQuery::RowToWriteSql(std::span<const std::size_t> longColumns) const
{
    CString sql = u"SELECT " + KeyList();
    for (std::size_t i = 0; i < m_items.size(); ++i)
        sql += u", " + PageItem(i);
    // The whole values come after the key and all page items: with one key column and four items,
    // the first long value is at index 5.
    for (const std::size_t column : longColumns)
        sql += u", " + m_items[column].sql;
    return sql + u" FROM " + m_from + u" WHERE " + KeyCondition() + CString(m_dialect.lockRows);
}
