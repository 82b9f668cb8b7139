// Inside the provider a failure is an exception; it becomes a result and error records at the public interfaces.
#pragma once

#include "platform/provider/result.h"

#include <string_view>
#include <utility>

struct DbError {
    // A failure that needs no words.
    explicit DbError(HRESULT failure) : result(failure) {}
    DbError(HRESULT failure, std::string_view sqlState, CStringView description, int nativeCode = 0);

    // `nativeCode` is the database's own number, where it has one.
    void Add(std::string_view sqlState, CStringView description, int nativeCode = 0);

    HRESULT result;
    std::vector<DbErrorRecord> records;
};

DbError NotOneStatementError();

// Leaves the error's records for TakeErrorInfo.
HRESULT Report(DbError&& error);

// Runs work that throws DbError.
template <class Work>
HRESULT Reporting(Work&& work)
{
    try {
        work();
        return S_OK;
    } catch (DbError& error) {
        return Report(std::move(error));
    }
}
