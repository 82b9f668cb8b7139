#include "sqlsupport/catalog_cursors.h"

bool CQorCsrTable::StartOver(CQorSession* pSession, bool update)
{
    if (!JoinSession(pSession))
        return false;
    StopFetching();
    ReleaseRowset();
    m_columns.Clear();
    BuildDescription(SqlStatementKind::Query, {}, {});
    m_options = {.updatable = update};
    return true;
}

void CQorCsrTable::Describe(std::shared_ptr<IRowset> pRowset)
{
    BuildDescription(SqlStatementKind::Query, pRowset->GetColumnInfo(), {});
    AdoptRowset(std::move(pRowset));
}

bool CQorCsrTable::Open()
{
    ResetDiag();
    if (IsOpen())
        return Fail(kQorCursorAlreadyOpen);
    if (!m_pRowset)
        return Fail(kQorCursorConflict);
    m_pRowset->RestartPosition();
    StartFetching();
    return true;
}

bool CQorCsrTable::Close()
{
    if (!BeginOperation())
        return false;
    StopFetching();
    m_columns.Clear();
    return true;
}

bool CQorCsrTable::GetValue(int index, CQorData& value)
{
    if (!BeginOperation())
        return false;
    return GetColumn(index) ? ReadColumnValue(index, value) : Fail(kQorInvalidDescriptorIndex);
}

bool CQorCsrTable::UpdateRow(const CQorRow& values)
{
    if (!BeginOperation())
        return false;
    return HasResultColumns() ? UpdateCurrentRow(values) : Fail(kQorInvalidDescriptorCount);
}

bool CQorCsrRegTable::Open(CQorSession* pSession, CStringView catalog, CStringView schema, CStringView table,
                           bool update)
{
    ResetDiag();
    if (!StartOver(pSession, update))
        return false;

    const DbTableName name{CString(catalog), CString(schema), CString(table)};
    IDBSession& provider = *pSession->Provider();
    std::shared_ptr<IRowset> pRowset;
    HRESULT result = S_OK;
    if (!EqualsNoCase(schema, kInformationSchema)) {
        result = provider.OpenRowset(name, {.change = update}, pRowset);
    } else if (EqualsNoCase(table, u"TABLES")) {
        result = provider.GetSchemaRowset(DBSCHEMA_TABLES, pRowset);
    } else if (EqualsNoCase(table, u"SCHEMATA")) {
        result = provider.GetSchemaRowset(DBSCHEMA_SCHEMATA, pRowset);
    } else {
        SetSystemError(E_FAIL);
        return Fail(kQorCursorConflict);
    }
    if (Failed(result))
        return FailToOpen(result, name);
    Describe(std::move(pRowset));
    return true;
}

bool CQorCsrRegTable::FailToOpen(HRESULT result, const DbTableName& name)
{
    CheckResult(result);
    if (result != DB_E_NOTABLE)
        return Fail(kQorCursorConflict);
    SetDiagStringItem(kQorDiagTableName, name.table);
    if (!name.catalog.empty())
        SetDiagStringItem(kQorDiagCatalogName, name.catalog);
    if (!name.schema.empty())
        SetDiagStringItem(kQorDiagSchemaName, name.schema);
    return Fail(kQorTableInaccessible);
}

bool CQorCsrInfSchema::Open(CQorSession* pSession, DBSCHEMA list)
{
    ResetDiag();
    if (IsOpen())
        return Fail(kQorCursorAlreadyOpen);
    if (!StartOver(pSession, false))
        return false;
    std::shared_ptr<IRowset> pRowset;
    if (!CheckResult(pSession->Provider()->GetSchemaRowset(list, pRowset)))
        return Fail();
    Describe(std::move(pRowset));
    return true;
}
