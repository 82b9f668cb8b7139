#include "engine/sources/provider_calls.h"

#include "engine/system.h"

bool QelCheck(HRESULT result)
{
    if (!Failed(result))
        return true;
    for (DbErrorRecord& record : TakeErrorInfo())
        getQelCSys().errPush(std::move(record.description));
    return false;
}

bool QelExecute(IDBSession& session, CStringView statement)
{
    const auto command = session.CreateCommand();
    std::int64_t rowsAffected = 0;
    return QelCheck(command->Prepare(statement)) && QelCheck(command->Execute({}, rowsAffected));
}

bool QelForEachRow(IRowset& rowset, const QelRowVisitor& visit)
{
    constexpr size_t kRowsAtOnce = 1000;
    std::vector<DBBINDING> bindings(rowset.GetColumnInfo().size());
    for (size_t i = 0; i < bindings.size(); ++i)
        bindings[i].iOrdinal = i + 1;
    std::vector<HROW> handles;
    QelRow row;
    do {
        if (!QelCheck(rowset.GetNextRows(kRowsAtOnce, handles)))
            return false;
        for (const HROW handle : handles) {
            if (!QelCheck(rowset.GetData(handle, bindings)))
                return false;
            row.clear();
            for (DBBINDING& binding : bindings)
                row.push_back(std::move(binding.value));
            visit(row);
        }
    } while (handles.size() == kRowsAtOnce);
    return true;
}

bool QelForEachRow(IDBSession& session, CStringView query, const QelRowVisitor& visit)
{
    const auto command = session.CreateCommand();
    std::shared_ptr<IRowset> rowset;
    return QelCheck(command->Prepare(query)) && QelCheck(command->Open({}, {}, rowset)) &&
           QelForEachRow(*rowset, visit);
}

CString QelTableSql(const IDBSession& session, const CQelPath& table)
{
    const DbCapabilities levels = session.GetCapabilities();
    const CString schema = levels.schemas ? table.getName(kQelSchemaName) : CString();
    const CString catalog = levels.catalogs && !schema.empty() ? table.getName(kQelCatName) : CString();
    return QorQualifiedName(catalog, schema, table.getName(kQelTableName));
}
