// Cursors that read a table, or the list of tables, without any SQL text.
//
// A subclass's Open finds the rows and describes the columns, which is all that many callers want.
// To read the rows as well, call Open() without arguments, and then fetch as from any forward-only cursor.
#pragma once

#include "sqlsupport/cursor.h"

class CQorCsrTable : public CQorCsr {
public:
    // Stands before the first row; also again after Close.
    bool Open() override;
    // Keeps the rows and the description, and forgets the bindings.
    bool Close() override;
    // Also works while columns are bound.
    bool GetValue(int index, CQorData& value) override;
    bool UpdateRow(const CQorRow& values) override;

    // Not owned; set it before Open(). Null takes the filter off.
    void SetFilter(const CQorFilterList* pFilter) { m_pFilter = pFilter; }

protected:
    CQorCsrTable() = default;

    // Lets go of whatever was opened before and joins the session.
    bool StartOver(CQorSession* pSession, bool update);
    void Describe(std::shared_ptr<IRowset> pRowset);
};

// One named table or view.
class CQorCsrRegTable : public CQorCsrTable {
public:
    // In this schema the tables "TABLES" and "SCHEMATA" are the source's own lists.
    static constexpr CStringView kInformationSchema = u"INF_SCH";

    using CQorCsrTable::Open;
    // The names are raw. An empty catalog or schema is the session's current one.
    bool Open(CQorSession* pSession, CStringView catalog, CStringView schema, CStringView table, bool update = false);

private:
    bool FailToOpen(HRESULT result, const DbTableName& name);
};

// One of the source's lists; DBSCHEMA names their columns.
class CQorCsrInfSchema : public CQorCsrTable {
public:
    // The columns of the list of tables.
    enum TablesColumn { kTableCatalog, kTableSchema, kTableName, kTableType };

    using CQorCsrTable::Open;
    bool Open(CQorSession* pSession, DBSCHEMA list = DBSCHEMA_TABLES);
};
