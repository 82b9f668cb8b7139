// Declaring, opening and closing. Moves and reads are in cursor_fetch.cpp, writes in cursor_write.cpp.
#include "sqlsupport/cursor.h"

#include <algorithm>

CQorCsr::~CQorCsr()
{
    Detach();
}

void CQorCsr::Detach()
{
    StopFetching();
    ReleaseRowset();
    if (m_pStatement)
        m_pStatement->RemoveCursor(this);
    m_pStatement = nullptr;
    m_columns.Clear();
    BuildDescription(SqlStatementKind::Other, {}, {});
}

bool CQorCsr::Declare(CQorExecStm* pStatement, const CQorIdent& name, QorCursorOptions options)
{
    ResetDiag();
    if (!pStatement)
        return Fail(kQorInvalidArguments);
    if (IsOpen())
        return Fail(kQorCursorAlreadyOpen);
    if (!pStatement->IsPrepared())
        return Fail(kQorNotPrepared);
    if (!pStatement->GetSession() || !pStatement->GetSession()->Provider())
        return Fail(kQorInvalidArguments);
    const SqlStatementKind type = pStatement->GetStatementType();
    if (type != SqlStatementKind::Query && type != SqlStatementKind::Other)
        return Fail(kQorNotACursorSpecification);

    Detach();
    CopyProperties(*pStatement);
    const bool writes = options.updatable || options.insertable;
    const bool readOnlySource = (m_properties.transactionModes & kQorWriteTransactions) == 0;
    if ((options.scroll && !m_properties.Has(kQorCanScroll)) ||
        (writes && !readOnlySource && !m_properties.Has(kQorCanChangeRows))) {
        SetError(kQorNotSupported);
        return Fail(kQorCursorConflict);
    }
    if (writes && readOnlySource) {
        SetError(kQorTransactionReadOnly);
        options.updatable = options.insertable = false;
    }

    m_pStatement = pStatement;
    m_name = name;
    m_options = options;
    SetSession(pStatement->GetSession());
    BuildDescription(SqlStatementKind::Query, pStatement->m_pCommand->GetColumnInfo(), pStatement->m_parameterInfo);
    pStatement->AddCursor(this);
    return true;
}

bool CQorCsr::SetParam(int index, const CQorData* pValue)
{
    ResetDiag();
    if (!CheckParameter(index))
        return false;
    m_parameters.BindValue(index, pValue);
    return true;
}

bool CQorCsr::CheckBindableColumn(int index)
{
    if (!HasResultColumns())
        return Fail(kQorInvalidCursorState);
    return GetColumn(index) || Fail(kQorInvalidDescriptorIndex);
}

bool CQorCsr::BindColumn(int index, const QorHostVariable& host)
{
    if (!CheckBindableColumn(index))
        return false;
    m_columns.BindHostVarOut(index, host);
    return true;
}

bool CQorCsr::BindColumnValue(int index, CQorData* pValue)
{
    return BindColumnTo(index, pValue, false);
}

bool CQorCsr::BindColumnOnDemand(int index, CQorData* pValue)
{
    return BindColumnTo(index, pValue, true);
}

bool CQorCsr::BindColumnTo(int index, CQorData* pValue, bool onDemand)
{
    ResetDiag();
    if (!pValue)
        return Fail(kQorInvalidArguments);
    if (!CheckBindableColumn(index))
        return false;
    if (onDemand)
        m_columns.BindOnDemand(index, pValue);
    else
        m_columns.Bind(index, pValue);
    return true;
}

bool CQorCsr::Open()
{
    // The declaration's warning stays readable; anything else belongs to an earlier operation.
    if (GetDiagCount() != 1 || GetDiagErr(0) != kQorTransactionReadOnly)
        ResetDiag();
    if (!m_pStatement)
        return Fail(kQorCursorConflict);
    if (IsOpen())
        return Fail(kQorCursorAlreadyOpen);
    if (!m_parameters.WriteParameters(m_parameterInfo))
        return Fail();

    const DbRowsetOptions options{m_options.scroll, m_options.updatable || m_options.insertable};
    std::shared_ptr<IRowset> pRowset;
    if (!CheckResult(m_pStatement->m_pCommand->Open(m_parameters.GetParams(), options, pRowset)))
        return Fail(kQorCursorConflict);
    AdoptRowset(std::move(pRowset));
    StartFetching();
    return true;
}

void CQorCsr::AdoptRowset(std::shared_ptr<IRowset> pRowset)
{
    m_pRowset = std::move(pRowset);
    const bool writes = m_options.updatable || m_options.insertable;
    m_pLocate = m_options.scroll ? dynamic_cast<IRowsetLocate*>(m_pRowset.get()) : nullptr;
    m_pChange = writes ? dynamic_cast<IRowsetChange*>(m_pRowset.get()) : nullptr;
    m_options.scroll = m_pLocate != nullptr;
    if (!m_pChange)
        m_options.updatable = m_options.insertable = false;

    // Only the rowset knows which columns can be written.
    const auto& columns = m_pRowset->GetColumnInfo();
    for (int i = 0; i < std::min(GetColumnCount(), static_cast<int>(columns.size())); ++i)
        m_description[i].SetColumnFlags(columns[static_cast<std::size_t>(i)].dwFlags);
}

void CQorCsr::ReleaseRowset()
{
    m_pLocate = nullptr;
    m_pChange = nullptr;
    m_pRowset.reset();
}

void CQorCsr::LayOutRowBuffer()
{
    m_rowBuffer = m_columns.Compact();
    const auto add = [this](int index) {
        if (GetColumn(index) && !FindCell(index))
            m_rowBuffer.push_back({.iOrdinal = static_cast<std::size_t>(index) + 1});
    };
    if (m_columns.IsEmpty()) {
        for (int index = 0; index < GetColumnCount(); ++index)
            add(index);
    } else if (m_pFilter) {
        for (const auto& item : *m_pFilter)
            add(item.column);
    }
}

void CQorCsr::StartFetching()
{
    LayOutRowBuffer();
    m_position = -1;
    m_state = QorFetchState::BeforeFirst;
}

void CQorCsr::StopFetching()
{
    m_heldRows.clear();
    m_rowBuffer.clear();
    m_rowLoaded = false;
    m_state = QorFetchState::Closed;
}

bool CQorCsr::BeginOperation()
{
    ResetDiag();
    return IsOpen() || Fail(kQorCursorClosed);
}

bool CQorCsr::Close()
{
    if (!BeginOperation())
        return false;
    StopFetching();
    ReleaseRowset();
    return true;
}

void CQorCsr::SetScanning(bool scanning)
{
    if (m_pRowset)
        m_pRowset->SetScanning(scanning);
}

bool CQorCsr::Cancel()
{
    return m_pStatement && m_pStatement->Cancel();
}

std::optional<std::int64_t> CQorCsr::GetProperty(QorProperty property) const
{
    switch (property) {
    case kQorPropCursorOpen:
        return IsOpen();
    case kQorPropCursorInsensitive:
        return IsInsensitive();
    case kQorPropCursorScrollable:
        return IsScrollable();
    case kQorPropFetchState:
        return static_cast<int>(m_state);
    case kQorPropCursorUpdatable:
        return IsUpdatable();
    default:
        return CQorStm::GetProperty(property);
    }
}
