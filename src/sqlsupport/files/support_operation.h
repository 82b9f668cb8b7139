// The error convention of the file, directory and INI operations: towards one another they throw the bare
// QorErrorCode; towards application code they answer false and leave the reason to be read here.
#pragma once

#include "sqlsupport/accounts.h"

#include <system_error>

// The system's reason for the failure of the latest operation, or 0. See CQorDirMisc::OSErrorText.
std::uint32_t QorLastOSError();
// The code with which the latest operation failed, or kQorSuccess.
QorErrorCode QorLastSupportError();

// The rest is for the operations themselves.

void QorResetSupportError();
// Notes the code, and throws it when another operation is waiting for it; otherwise false.
bool QorEndFailedOperation(QorErrorCode code);

void QorRequire(bool condition, QorErrorCode otherwise);
// Throws kQorOperatingSystemError, keeping the reason, when there is an error.
void QorRequireSuccess(std::error_code error);

// Runs the steps of an operation, which fail by throwing a code. True when they did not.
template <class Steps>
bool QorRunOperation(const Steps& steps)
{
    const QorAccountScope bracket;
    try {
        steps();
    } catch (const QorErrorCode& code) {
        return QorEndFailedOperation(code);
    }
    QorResetSupportError();
    return true;
}
