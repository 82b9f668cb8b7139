// What sessions, statements and cursors have in common: diagnostics and the data source's properties.
#pragma once

#include "platform/provider/provider.h"
#include "sqlsupport/exception.h"

enum QorProperty {
    kQorPropCapabilities = 0,     // QorCapability bits
    kQorPropTransactionState = 1, // sessions: 1 while a transaction is open
    kQorPropCursorOpen = 2,
    kQorPropCursorInsensitive = 3,
    kQorPropCursorScrollable = 4,
    kQorPropFetchState = 5,
    kQorPropCursorUpdatable = 6,
    kQorPropExecutionMode = 1000,    // kQorExecuteInWorker or kQorExecuteDirectly
    kQorPropTransactionModes = 1002, // kQorReadTransactions and kQorWriteTransactions
};

enum QorCapability : std::uint32_t {
    kQorCanTransact = 1U << 21,
    kQorCapability24 = 1U << 24,
    kQorCanScroll = 1U << 25,
    kQorCanUpdateRows = 1U << 27,
    kQorCanDeleteRows = 1U << 28,
    kQorCanChangeRows = kQorCanUpdateRows | kQorCanDeleteRows,
};

inline constexpr int kQorExecuteInWorker = 1;
inline constexpr int kQorExecuteDirectly = 4;
inline constexpr int kQorReadTransactions = 1;
inline constexpr int kQorWriteTransactions = 2;

struct CQorDSProperties {
    std::uint32_t capabilities = 0;
    int executionMode = kQorExecuteDirectly;
    int transactionModes = kQorReadTransactions | kQorWriteTransactions;

    // Whether every one of the QorCapability bits is set.
    bool Has(std::uint32_t wanted) const { return (capabilities & wanted) == wanted; }
};

// An operation starts by forgetting the diagnostics of the one before. When it fails it records why,
// raises (see exception.h) and answers false. One thread at a time uses an object; destructors never raise.
class CQorSQLObject {
public:
    virtual ~CQorSQLObject() = default;
    CQorSQLObject(const CQorSQLObject&) = delete;
    CQorSQLObject& operator=(const CQorSQLObject&) = delete;

    // The records of the last operation; index 0 is the newest.
    const CQorException& Diagnostics() const { return m_diagnostics; }
    int GetDiagCount() const { return m_diagnostics.Count(); }
    QorErrorCode GetDiagErr(int record) const { return m_diagnostics.Err(record); }
    CString GetDiagErrMsg(int record) const { return m_diagnostics.ErrMsg(record); }
    std::string GetDiagSQLSTATE(int record) const { return m_diagnostics.SQLSTATE(record); }
    std::optional<CString> GetDiagStringItem(int record, int item) const
    {
        return m_diagnostics.GetStringItem(record, item);
    }
    std::optional<int> GetDiagNumericItem(int record, int item) const
    {
        return m_diagnostics.GetNumericItem(record, item);
    }
    // The provider's result of the last operation if that failed there, such as DB_E_CANCELED; else S_OK.
    HRESULT ProviderFailure() const { return m_providerFailure; }

    // These fill a record; AddDiag finishes it.
    void SetDiagErr(QorErrorCode code) { m_diagnostics.SetErr(code); }
    void SetDiagErrMsg(CStringView message) { m_diagnostics.SetMessage(message); }
    void SetDiagSQLSTATE(std::string_view state) { m_diagnostics.SetSQLSTATE(state); }
    bool SetDiagStringItem(int item, CStringView text) { return m_diagnostics.SetStringItem(item, text); }
    void SetDiagNumericItem(int item, int value) { m_diagnostics.SetNumericItem(item, value); }
    bool AddDiag() { return m_diagnostics.AddDiag(); }

    void SetError(QorErrorCode code);
    void SetSystemError(HRESULT result);
    // False for a failure, which is recorded with the database's own messages where there are any.
    bool CheckResult(HRESULT result);
    void ResetDiag();
    // Raises the records, if there are any.
    void RaiseIfError() const;

    const CQorDSProperties& Properties() const { return m_properties; }
    void CopyProperties(const CQorSQLObject& source) { m_properties = source.m_properties; }
    // Nothing for a property that this object does not know.
    virtual std::optional<std::int64_t> GetProperty(QorProperty property) const;

    // Each raises and answers false: after recording the code, or with what is recorded already.
    bool Fail(QorErrorCode code);
    bool Fail() const;

protected:
    CQorSQLObject() = default;

    CQorDSProperties m_properties;

private:
    CQorException m_diagnostics;
    HRESULT m_providerFailure = S_OK;
};
