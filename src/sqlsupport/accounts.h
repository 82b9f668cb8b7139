// Per-thread counters that tell a failing operation whether a caller is waiting to catch its error.
#pragma once

#include "sqlsupport/error_codes.h"

enum QorAccount {
    kQorSupportAccount = 0, // running file, directory and INI operations
    kQorHandlerAccount = 1, // open CQorExceptionHandler scopes
};

void IncreaseGlobalAccount(QorAccount account);
void DecreaseGlobalAccount(QorAccount account);

// Whether the account has been raised by someone besides the operation that asks. A support
// operation called from application code therefore gets false, and never throws at it.
bool CheckGlobalAccount(QorAccount account);

// Raises an account for its lifetime. Every support operation that can fail holds one.
class QorAccountScope {
public:
    explicit QorAccountScope(QorAccount account = kQorSupportAccount) : m_account(account)
    {
        IncreaseGlobalAccount(account);
    }
    ~QorAccountScope() { DecreaseGlobalAccount(m_account); }
    QorAccountScope(const QorAccountScope&) = delete;
    QorAccountScope& operator=(const QorAccountScope&) = delete;

private:
    QorAccount m_account;
};

// Ends a failed support operation: throws the bare code at the support operation that called it,
// if there is one, and otherwise returns false.
bool QorSupportFailure(QorErrorCode code);
