// How the data provider reports the outcome of a call.
#pragma once

#include "platform/base/text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Negative for a failure.
using HRESULT = std::int32_t;

inline constexpr HRESULT S_OK = 0;
inline constexpr HRESULT DB_S_ENDOFROWSET = 0x00040EC6; // fewer rows than asked for, perhaps none
inline constexpr HRESULT DB_S_ERRORSOCCURRED = 0x00040EDA;
inline constexpr auto E_FAIL = static_cast<HRESULT>(0x80004005);
inline constexpr auto E_OUTOFMEMORY = static_cast<HRESULT>(0x8007000E);
inline constexpr auto DB_SEC_E_PERMISSIONDENIED = static_cast<HRESULT>(0x80040E09);
inline constexpr auto DB_E_PARAMNOTOPTIONAL = static_cast<HRESULT>(0x80040E10);
inline constexpr auto DB_E_ERRORSINCOMMAND = static_cast<HRESULT>(0x80040E14);
inline constexpr auto DB_E_BADSTARTPOSITION = static_cast<HRESULT>(0x80040E1E);
inline constexpr auto DB_E_ERRORSOCCURRED = static_cast<HRESULT>(0x80040E21); // the cells' statuses say more
inline constexpr auto DB_E_DELETEDROW = static_cast<HRESULT>(0x80040E23);
inline constexpr auto DB_E_INTEGRITYVIOLATION = static_cast<HRESULT>(0x80040E2F);
inline constexpr auto DB_E_NOTABLE = static_cast<HRESULT>(0x80040E37);
inline constexpr auto DB_E_CONCURRENCYVIOLATION = static_cast<HRESULT>(0x80040E38); // changed since it was read
inline constexpr auto DB_E_NOTPREPARED = static_cast<HRESULT>(0x80040E4A);
inline constexpr auto DB_SEC_E_AUTH_FAILED = static_cast<HRESULT>(0x80040E4D);
inline constexpr auto DB_E_CANCELED = static_cast<HRESULT>(0x80040E4E);
inline constexpr auto E_PENDING = static_cast<HRESULT>(0x8000000A);

constexpr bool Failed(HRESULT result)
{
    return result < 0;
}

// The SQLSTATE of a call that gave up waiting for another program's lock. It may be tried again.
inline constexpr std::string_view kDbLockedState = "HYT00";

// One message of the database or the provider. It never holds a password.
struct DbErrorRecord {
    int nativeCode = 0; // the database's own number; never 0
    std::string sqlState;
    CString description;
};

// Hands over, and forgets, the records of the calling thread's last failed provider call, the cause first.
// DB_E_CANCELED, DB_E_BADSTARTPOSITION and DB_E_ERRORSOCCURRED leave none; every other failure at least one.
std::vector<DbErrorRecord> TakeErrorInfo();
