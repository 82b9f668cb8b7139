#include "sqlsupport/accounts.h"

#include <array>

namespace {

int& Balance(QorAccount account)
{
    thread_local std::array<int, 2> balances{};
    return balances.at(account);
}

} // namespace

void IncreaseGlobalAccount(QorAccount account)
{
    ++Balance(account);
}

void DecreaseGlobalAccount(QorAccount account)
{
    --Balance(account);
}

bool CheckGlobalAccount(QorAccount account)
{
    const int ownShare = account == kQorSupportAccount ? 1 : 0;
    return Balance(account) > ownShare;
}

bool QorSupportFailure(QorErrorCode code)
{
    if (CheckGlobalAccount(kQorSupportAccount))
        throw code;
    return false;
}
