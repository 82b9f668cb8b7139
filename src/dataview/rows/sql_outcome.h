#pragma once

#include "dataview/records/recordset.h"

// How an operation on a record set ended.
struct SqlOutcome {
    bool succeeded = false;
    bool fatal = false; // the record set is of no more use
    CString reason;     // of a failure, in the database's words

    // Runs `operation`, which answers whether it succeeded, inside an exception-handler scope.
    template <class Operation>
    static SqlOutcome Of(CJexRecordset& recordset, const Operation& operation)
    {
        try {
            const CQorExceptionHandler handler;
            if (operation())
                return {.succeeded = true};
        } catch (const CQorException& error) {
            return Failure(recordset, error.Report());
        }
        return Failure(recordset, recordset.m_strLastError);
    }

private:
    static SqlOutcome Failure(const CJexRecordset& recordset, CString reason)
    {
        return {.fatal = recordset.IsFatalError() || !recordset.IsConnected() || recordset.HasLostChanges(),
                .reason = std::move(reason)};
    }
};
