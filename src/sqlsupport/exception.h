// Diagnostics records, the exception that carries them, and the scope that asks for it.
//
// An SQL object that fails answers false and keeps its diagnostics. Inside a handler scope it throws
// them instead, by value:
//
//     try {
//         CQorExceptionHandler handler;
//         statement.Execute();
//     } catch (const CQorException& error) {
//         Show(error.Report());
//     }
#pragma once

#include "sqlsupport/accounts.h"

#include <exception>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The items of a diagnostics record.
enum QorDiagItem {
    // Numbers.
    kQorDiagConditionNumber = 1,
    kQorDiagMessageLength = 2,
    kQorDiagMessageOctetLength = 3,
    kQorDiagHResult = 4,
    // Strings.
    kQorDiagConditionStrings = 20, // a heading, never a value
    kQorDiagReturnedSqlState = 21,
    kQorDiagClassOrigin = 22,
    kQorDiagSubclassOrigin = 23,
    kQorDiagServerName = 24,
    kQorDiagConnectionName = 25,
    kQorDiagConstraintCatalog = 26,
    kQorDiagConstraintSchema = 27,
    kQorDiagConstraintName = 28,
    kQorDiagCatalogName = 29,
    kQorDiagSchemaName = 30,
    kQorDiagTableName = 31,
    kQorDiagColumnName = 32,
    kQorDiagCursorName = 33,
    kQorDiagMessageText = 34,
    kQorDiagInterface = 35,
    // Either kind, from here on.
    kQorDiagFirstPrivateItem = 1024,
};

struct QorDiagRecord {
    std::optional<QorErrorCode> code;
    std::map<int, CString> strings; // by item, the SQLSTATE and the message among them
    std::map<int, int> numbers;
    bool fromDatabase = false; // the code is then the database's own number
};

// A list of records: up to ten of the SQL interface's own, newest first, and then the database's.
// Reads of a record that does not exist answer -1, an empty text or nothing.
class CQorException : public std::exception {
public:
    static constexpr int kMaxRecords = 10;

    // These fill the current record, which counts once AddDiag has finished it.
    void SetErr(QorErrorCode code) { m_current.code = code; }
    void SetMessage(CStringView message) { SetStringItem(kQorDiagMessageText, message); }
    void SetSQLSTATE(std::string_view state) { SetStringItem(kQorDiagReturnedSqlState, FromUtf8(state)); }
    bool SetStringItem(int item, CStringView text); // false for an item that takes no string
    void SetNumericItem(int item, int value) { m_current.numbers[item] = value; }
    // Supplies the SQLSTATE and the message where they are missing. False while the record has no code.
    bool AddDiag();

    void AddDatabaseRecord(int nativeCode, std::string_view state, CStringView message);
    void Clear() { m_records.clear(); }

    int Count() const { return static_cast<int>(m_records.size()); }
    QorErrorCode Err(int record) const;
    CString ErrMsg(int record) const;
    std::string SQLSTATE(int record) const;
    std::optional<CString> GetStringItem(int record, int item) const;
    std::optional<int> GetNumericItem(int record, int item) const;

    // The record that tells a person most: the database's first if it gave one, else the newest.
    int MainRecord() const;
    // That record's message, after its column where it names one: for one line on the command line.
    CString Reason() const;
    // The same as "\nMESSAGE\nCode N SQLSTATE S", for message boxes.
    CString Report() const;

    // Throws a copy if the calling thread has an open handler scope.
    void Raise() const;

private:
    const QorDiagRecord* Record(int index) const;

    QorDiagRecord m_current;
    std::vector<QorDiagRecord> m_records;
};

// While one is open, SQL objects on this thread throw their failures. Each scope is good for one
// exception; after that, failures are the enclosing scope's. Close scopes in reverse order of opening.
class CQorExceptionHandler {
public:
    CQorExceptionHandler();
    ~CQorExceptionHandler();
    CQorExceptionHandler(const CQorExceptionHandler&) = delete;
    CQorExceptionHandler& operator=(const CQorExceptionHandler&) = delete;

private:
    friend class CQorException;

    QorAccountScope m_account{kQorHandlerAccount};
    CQorExceptionHandler* m_pOuter;
    bool m_raised = false;
};

// Hides the thread's open handler scopes for its lifetime: for code that must get failures as
// results whoever calls it, such as clean-up, or a message loop.
class QorQuietScope {
public:
    QorQuietScope();
    ~QorQuietScope();
    QorQuietScope(const QorQuietScope&) = delete;
    QorQuietScope& operator=(const QorQuietScope&) = delete;

private:
    CQorExceptionHandler* m_pHidden;
};

// Whether a scope on this thread would take a failure now: one is open, and no QorQuietScope hides it.
bool QorHandlerIsOpen();

// Raises an exception of one record. An empty message stands for the code's own.
void RaiseQorError(QorErrorCode code, CStringView message = {});
