/*
 * Keeps the outcome of the latest operation in two globals, which QorRunOperation resets on
 * success and QorEndFailedOperation fills on failure.
 */
#include "sqlsupport/files/support_operation.h"

#include "platform/base/files.h"

namespace {

std::uint32_t g_lastOSError = 0;
QorErrorCode g_lastError = kQorSuccess;

} // namespace

std::uint32_t QorLastOSError()
{
    return g_lastOSError;
}

QorErrorCode QorLastSupportError()
{
    return g_lastError;
}

void QorResetSupportError()
{
    g_lastOSError = 0;
    g_lastError = kQorSuccess;
}

bool QorEndFailedOperation(QorErrorCode code)
{
    g_lastError = code;
    if (code != kQorOperatingSystemError)
        g_lastOSError = 0;
    return QorSupportFailure(code);
}

void QorRequire(bool condition, QorErrorCode otherwise)
{
    if (!condition)
        throw otherwise;
}

void QorRequireSuccess(std::error_code error)
{
    // Stored before the throw; QorEndFailedOperation keeps it for kQorOperatingSystemError and
    // clears it for other codes.
    g_lastOSError = SystemErrorNumber(error);
    QorRequire(!error, kQorOperatingSystemError);
}
