/*
 * Records failures in an object's diagnostics and raises them. CheckResult turns a provider's
 * result into records, SetError and SetSystemError add one of the interface's own, and Fail raises
 * what has been gathered and answers false.
 */
#include "sqlsupport/sql_object.h"

namespace {

// The condition that stands for a failure about which the provider has nothing more to say.
std::optional<QorErrorCode> ConditionOf(HRESULT result)
{
    switch (result) {
    case DB_SEC_E_PERMISSIONDENIED:
        return kQorAccessViolation;
    case DB_E_ERRORSOCCURRED:
        return kQorErrorsOccurred;
    case DB_E_NOTABLE:
        return kQorTableInaccessible;
    case DB_E_NOTPREPARED:
        return kQorNotPrepared;
    case DB_SEC_E_AUTH_FAILED:
        return kQorConnectionFailure;
    default:
        return {};
    }
}

} // namespace

void CQorSQLObject::SetError(QorErrorCode code)
{
    SetDiagErr(code);
    AddDiag();
}

void CQorSQLObject::SetSystemError(HRESULT result)
{
    // Goes in before SetError, which finishes the record.
    SetDiagNumericItem(kQorDiagHResult, result);
    SetError(kQorSystemError);
}

bool CQorSQLObject::CheckResult(HRESULT result)
{
    if (!Failed(result))
        return true;
    // Kept beside the records, so that ProviderFailure can tell the exact result whatever they
    // say.
    m_providerFailure = result;
    const auto records = TakeErrorInfo();
    for (const auto& record : records)
        m_diagnostics.AddDatabaseRecord(record.nativeCode, record.sqlState, record.description);
    // Only when the provider left no records is one made from the result: DB_E_NOTABLE gives
    // kQorTableInaccessible, and a result that ConditionOf does not know gives a system error that
    // carries its number.
    if (records.empty()) {
        if (const auto code = ConditionOf(result))
            SetError(*code);
        else
            SetSystemError(result);
    }
    return false;
}

void CQorSQLObject::ResetDiag()
{
    m_diagnostics.Clear();
    m_providerFailure = S_OK;
}

void CQorSQLObject::RaiseIfError() const
{
    // Without records this does nothing, so it can follow an operation that succeeded.
    if (GetDiagCount() > 0)
        m_diagnostics.Raise();
}

std::optional<std::int64_t> CQorSQLObject::GetProperty(QorProperty property) const
{
    switch (property) {
    case kQorPropCapabilities:
        return m_properties.capabilities;
    case kQorPropExecutionMode:
        return m_properties.executionMode;
    case kQorPropTransactionModes:
        return m_properties.transactionModes;
    default:
        return {};
    }
}

bool CQorSQLObject::Fail(QorErrorCode code)
{
    SetError(code);
    return Fail();
}

bool CQorSQLObject::Fail() const
{
    RaiseIfError();
    return false;
}
