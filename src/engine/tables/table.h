// References to the objects of a data source, and the work that the engine does on a table's rows.
#pragma once

#include "engine/links/link_selection.h"

class CQelCSynch;
class CQelQuery;

class CQelCRef : public QelClass<CQelCRef, kQelCRef, CQelPath> {
public:
    // Takes the path and finds out its attributes (getAttr), without connecting. False when it names no data source.
    bool init(const CQelPath& path);
};

class CQelCEnv : public QelClass<CQelCEnv, kQelCEnv, CQelCRef> {};
class CQelCCat : public QelClass<CQelCCat, kQelCCat, CQelCRef> {};
class CQelCSchema : public QelClass<CQelCSchema, kQelCSchema, CQelCRef> {};

enum EQelFileKind {
    kQelCommaSeparated = 3, // RFC 4180
    kQelSpaceDelimited = 4, // the same with blanks between the fields
};

// A table, which need not exist. Its links are those of the working drawing: of the link template that it was made
// from, else of all templates on the table. Every operation connects the data source as needed, and after a failure
// getQelCSys().getRes() says why.
// Whether the two paths may name the same table; an empty catalog or schema stands for the current one, which may be
// any. Links are never exported into such a table.
bool QelMayBeSameTable(const CQelPath& first, const CQelPath& second);

class CQelCTable : public QelClass<CQelCTable, kQelCTable, CQelCRef> {
public:
    // False when the path names no data source or no table.
    bool init(const CQelPath& path);

    // Nothing when the table cannot be opened.
    std::optional<CQelLDsc> getColList() const;

    // The links to the rows that meet an SQL condition; an empty one selects every row. Nothing, and no message, when
    // the table cannot be read or the condition does not apply to it.
    std::optional<CQelLLinkSel> getLinkSel(CStringView condition) const;
    // The same for the condition of a query, which may use the query's table aliases and the tables that it joins.
    std::optional<CQelLLinkSel> getLinkSel(const CQelQuery& query) const;

    // Whether a row of the table has the key, which is one of a template on it. Nothing when the table cannot be read.
    std::optional<bool> hasRow(const CQelLKey& key) const;

    // Checks the links against the table and fills `result` with the problems. False when there is no link template.
    bool synch(CQelCSynch& result) const;

    // Both write one record for each of the selection's links of that template: the object's number, the key, and those
    // of `fields` that are no key columns; empty where the row is gone. They replace the target whole, or not at all.
    //
    // A file is UTF-8, and starts with a line of column names.
    bool exportLinks(const CQelLLinkSel& links, CStringView fileName, EQelFileKind kind, const CQelStringPack& fields,
                     const CQelPath& linkTemplate) const;
    // The table is committed, unless the source had a transaction open; then an existing table is not replaced. The
    // template's own table never is.
    bool exportLinks(const CQelLLinkSel& links, const CQelCTable& target, const CQelStringPack& fields,
                     const CQelPath& linkTemplate) const;
};
