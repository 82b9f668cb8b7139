#pragma once

#include "engine/links/link.h"
#include "engine/sources/provider_calls.h"

class CQorQuerySpec;

// Reads one table for the length of an operation. After a failure the system object's diagnostics say why.
class QelTableReader {
public:
    // For each link its row, or nothing where no row has its key.
    using Rows = std::vector<std::optional<QelRow>>;

    // Connects as needed. Nothing when the table cannot be opened.
    static std::optional<QelTableReader> Open(const CQelPath& table);

    const CQelLDsc& columns() const { return m_columns; }
    const CQelColDsc* findColumn(CStringView name) const { return QelFindColumn(m_columns, name); }

    // The values of `fields` in the rows of some links, which all have the same template.
    std::optional<Rows> lookUp(const QelStore& store, std::span<const QelLinkId> links,
                               std::span<const CString> fields) const;
    // The same for keys of the template that no link need have yet.
    std::optional<Rows> lookUpKeys(const CQelLTable& linkTemplate, std::span<const QelKeyValues> keys,
                                   std::span<const CString> fields) const;

    // The links of a template to the rows that meet a condition; an empty condition selects every row.
    // `origin` is the SELECT that the condition stands in, if any; it may use that one's aliases and other tables.
    std::optional<std::vector<QelLinkId>> linksWhere(const QelStore& store, const CQelLTable& linkTemplate,
                                                     CStringView condition, const CQorQuerySpec* origin) const;

    // An embedded database keeps a value as it was spelled: a timestamp with a "T", digits as text. These are the keys,
    // as stored, of the rows that have one of `keys` but that its literals would not find.
    std::optional<std::vector<QelRow>> otherSpellings(const CQelLTable& linkTemplate,
                                                      std::span<const QelKeyValues> keys) const;

private:
    class Lookup;

    QelTableReader(IDBSession& session, const CQelPath& table, CQelLDsc columns);

    std::optional<Rows> lookUpEach(const CQelLTable& linkTemplate, std::vector<const QelKeyValues*> keys,
                                   std::span<const CString> fields) const;
    // The key columns with the names that the table has for them.
    std::optional<CQelLDsc> keyColumnsOf(const CQelLTable& linkTemplate) const;
    // "SELECT keys, fields FROM table"
    std::optional<CString> selectSql(const CQelLDsc& keyColumns, std::span<const CString> fields) const;
    const CQelColDsc* requireColumn(CStringView name) const;

    IDBSession* m_pSession;
    CQelPath m_table;
    CQelLDsc m_columns;
};
