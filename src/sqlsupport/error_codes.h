// The conditions of the SQL interface. A code's value encodes its SQLSTATE; 0 is success.
#pragma once

#include "platform/base/text.h"

#include <cstdint>
#include <string>

using QorErrorCode = std::int32_t;

// The codes that this program raises itself. QorErrorText knows many more.
inline constexpr QorErrorCode kQorUnknownError = -1;
inline constexpr QorErrorCode kQorSuccess = 0;
inline constexpr QorErrorCode kQorStringTruncated = 260;
inline constexpr QorErrorCode kQorNoData = 512;
inline constexpr QorErrorCode kQorEndOfRows = 515;
inline constexpr QorErrorCode kQorTopOfRows = 516;
inline constexpr QorErrorCode kQorErrorsOccurred = 1792;
inline constexpr QorErrorCode kQorParameterMismatch = 1793;
inline constexpr QorErrorCode kQorNotACursorSpecification = 1797;
inline constexpr QorErrorCode kQorInvalidDescriptorCount = 1800;
inline constexpr QorErrorCode kQorInvalidDescriptorIndex = 1801;
inline constexpr QorErrorCode kQorNotPrepared = 1802;
inline constexpr QorErrorCode kQorColumnsAreBound = 1803;
inline constexpr QorErrorCode kQorCannotConnect = 2049;
inline constexpr QorErrorCode kQorNoConnection = 2051;
inline constexpr QorErrorCode kQorConnectionFailure = 2054;
inline constexpr QorErrorCode kQorCursorConflict = 2304;
inline constexpr QorErrorCode kQorNotSupported = 2560;
inline constexpr QorErrorCode kQorDataException = 8704;
inline constexpr QorErrorCode kQorAssignmentError = 8709;
inline constexpr QorErrorCode kQorColumnReadOnly = 8720;
inline constexpr QorErrorCode kQorIntegrityViolation = 8960;
inline constexpr QorErrorCode kQorInvalidCursorState = 9216;
inline constexpr QorErrorCode kQorCursorStillOpen = 9217;
inline constexpr QorErrorCode kQorCursorClosed = 9218;
inline constexpr QorErrorCode kQorNotScrollable = 9219;
inline constexpr QorErrorCode kQorCursorReadOnly = 9220;
inline constexpr QorErrorCode kQorCursorAlreadyOpen = 9222;
inline constexpr QorErrorCode kQorTransactionReadOnly = 9477;
inline constexpr QorErrorCode kQorDirectAccessViolation = 10752;
inline constexpr QorErrorCode kQorSyntaxError = 14080;
inline constexpr QorErrorCode kQorTypeMismatch = 14087;
inline constexpr QorErrorCode kQorTableInaccessible = 14215;
inline constexpr QorErrorCode kQorColumnInaccessible = 14216;
inline constexpr QorErrorCode kQorTransactionRollback = 16384;
inline constexpr QorErrorCode kQorAccessViolation = 16896;
inline constexpr QorErrorCode kQorCorruptIniFile = 40965;
inline constexpr QorErrorCode kQorOutOfMemory = 40968;
inline constexpr QorErrorCode kQorInvalidArguments = 40971;
inline constexpr QorErrorCode kQorInternalError = 40972;
inline constexpr QorErrorCode kQorIndexOutOfRange = 40977;
inline constexpr QorErrorCode kQorEndOfFile = 40980;
inline constexpr QorErrorCode kQorLockTimeout = 40981;
inline constexpr QorErrorCode kQorPathNotFound = 45058;
inline constexpr QorErrorCode kQorDataLinkNotFound = 45074;
inline constexpr QorErrorCode kQorNoConfiguration = 45075;
inline constexpr QorErrorCode kQorOperatingSystemError = 45090;
inline constexpr QorErrorCode kQorDriverException = 52992;
inline constexpr QorErrorCode kQorSystemError = 52993; // the record's HRESULT item says which

// Success, or reaching either end of the rows: conditions that are no failure.
constexpr bool QorIsNoError(QorErrorCode code)
{
    return code == kQorSuccess || code == kQorNoData || code == kQorEndOfRows || code == kQorTopOfRows;
}

// The code's SQLSTATE: always five characters.
std::string QorSQLSTATE(QorErrorCode code);

// The code's message: empty for success, "undefined error code" for a code that has none.
CString QorErrorText(QorErrorCode code);
