// Stored queries and attached tables.
#pragma once

#include "engine/records/path.h"

class CQorQuerySpec;
class CQorSession;

// How a query was made, and what running it points out.
struct QelQuerySettings {
    int tab = 0; // of the query editor, 0 to 3
    bool indicateObjects = false;
    bool indicateRecords = true;

    bool operator==(const QelQuerySettings&) const = default;
};

// A path to the table that the query reads, with the query's name at level 5.
class CQelQuery : public QelClass<CQelQuery, kQelQuery, CQelPath> {
public:
    // All three take levels 1 to 4 and keep name, SQL and settings. Given a link template, the last two also bind the
    // query to it, so that a CQelCTable made from the query answers with that template's links.
    void InitQelPath(const CQelPath& table);
    void InitSessionByQelPath(const CQelPath& table);
    void InitByCurrentQelPath();
    void CopyFrom(const CQelQuery& other) { *this = other; }

    // The SQL session of the data source, set to the query's catalog and schema. Null while it is not connected.
    CQorSession* GetSession() const;

    const CString& GetQueryName() const { return getName(kQelRecordName); }
    void SetQueryName(CStringView name) { setName(kQelRecordName, name); }
    void SetCatalog(CStringView name) { setName(kQelCatName, name); }
    void SetSchema(CStringView name) { setName(kQelSchemaName, name); }
    void SetTable(CStringView name) { setName(kQelTableName, name); }

    const CString& GetSQLCommand() const { return m_strSql; }
    void SetSQLCommand(CStringView sql) { m_strSql = sql; }
    // Null when the SQL has none.
    std::shared_ptr<const CQorQuerySpec> GetFirstSelect() const;
    // The WHERE condition of the first SELECT in the SQL, without the keyword: empty when it has none, which selects
    // every row; nothing when there is no SELECT.
    std::optional<CString> GetWhereCondition() const;

    const QelQuerySettings& GetQuerySettings() const { return m_settings; }
    void SetQuerySettings(const QelQuerySettings& settings) { m_settings = settings; }
    int GetQueryType() const { return m_settings.tab; }
    void SetQueryType(int tab) { m_settings.tab = tab; }

    // Whether the working drawing stores a query of this name.
    bool IsSaved() const;

    CString linkTemplateName() const override { return m_strLinkTemplate; }
    void writeSesBuf(CQelResBuf& items) const override;
    bool readSesBuf(const CQelResBuf& items) override;

private:
    CString m_strSql;
    QelQuerySettings m_settings;
    CString m_strLinkTemplate; // not stored
};

// A table that a drawing lists as its own.
class CQelATable : public QelClass<CQelATable, kQelATable, CQelPath> {
public:
    CQelATable() = default;
    explicit CQelATable(const CQelPath& table) { InitQelPath(table); }
    void InitQelPath(const CQelPath& table) { copyFrom(table.getTablePath()); }

    // The text form of its path.
    CString GetName() const { return getPath(kQelTableName); }
    const CString& GetTable() const { return getName(kQelTableName); }
    EQelDoNameCode WhatIsIt() const { return pathCode(); }
};
