// The rows behind the data view. Rows count from 1, fields from 0.
//
// An operation that fails answers false and leaves the reason in m_strLastError. Inside a
// CQorExceptionHandler scope it throws instead, and then records nothing; that is what keeps a refused
// write from counting as fatal. User-interface thread only.
#pragma once

#include "sqlsupport/cursor.h"

#include <functional>
#include <limits>
#include <memory>

class CJexRecordset {
public:
    static constexpr int kUnknownRowCount = std::numeric_limits<int>::max();
    // Counted, and too many for an int: no grid can show them.
    static constexpr int kTooManyRows = -1;

    // Rolls back a transaction that began during the record set's life and was not committed.
    virtual ~CJexRecordset();
    CJexRecordset(const CJexRecordset&) = delete;
    CJexRecordset& operator=(const CJexRecordset&) = delete;

    // Lets go of cursor and statement for good.
    virtual void Close();
    virtual void SetStatementText(CStringView text) = 0;
    // Both take effect at the next Open. The filter narrows only the count of a closed record set.
    void SetFilter(CStringView condition);
    void SetSort(CStringView orderByList);
    void SetContext(std::int64_t context) { m_nContext = context; }

    // The order that the statement itself gives its rows, for SetSort.
    const CString& GetOwnOrder() const { return m_strOrderBy; }
    // The one table that the rows come from; empty when there is no such table.
    const CString& GetTableName() const { return m_strTable; }
    int GetKnownRowCount() const { return m_nRowCount; }

    int GetFieldCount() const;
    // Null when there is no such field. Valid until the next Open or Close.
    const CQorColumn* GetColumn(int field) const;
    // As SQL text.
    CString GetColumnName(int field) const;
    bool IsLongTextField(int field) const;
    bool IsBooleanField(int field) const;
    bool IsFieldWritable(int field) const;

    // The current row's field as it is shown: as the database gives it, cut to a cell's length, a placeholder for
    // binary data.
    CString GetFieldText(int field) const;
    // All of it; empty for null. Nothing for binary data, and when there is no current row.
    std::optional<CString> GetFullFieldText(int field);
    // The same, but an approximate number with every digit that it has, where its database shows fewer.
    std::optional<CString> GetExactFieldText(int field);
    // Notes a value for the coming Update: the text as it is, though a number or a date may have blanks around it.
    // An empty text, or blanks alone where the column holds no text, is null where the column allows that. False,
    // and nothing noted, when it does not convert to the column's type.
    bool SetFieldText(int field, CStringView text);
    // The records, ascending, among which are all that match in one of the fields: by its text as GetFieldText shows
    // it, with `shown`, else as GetFullFieldText gives it. Nothing where the record set cannot tell, and every record
    // has to be read. Reading these records costs less than reading those between them, while the record set scans.
    std::optional<std::vector<int>> FindCandidates(std::span<const int> fields, TextMatch match, bool shown);

    virtual bool IsBOF() const = 0;
    virtual bool IsEOF() const = 0;
    virtual bool IsNoData() const = 0;
    virtual bool IsOpen() const = 0;
    virtual bool IsDeleted() const = 0;
    // May change at an Open: the sorted rows of a query with a LIMIT cannot be edited.
    virtual bool IsUpdatable() const = 0;
    virtual bool IsScrollable() const = 0;
    virtual bool IsKindOne() const = 0;
    virtual bool HasCapability24() const = 0;
    virtual bool CanScroll() const = 0;
    virtual bool CanSort() const = 0;

    // Opens the cursor unless it is open.
    virtual bool Requery() = 0;
    // How Requery opens a closed cursor, when not at once: the data view does it where the user can cancel. Answers
    // whether the cursor was opened.
    std::function<bool(CQorCsr&)> m_openCursor;
    // While set, records are read one after another, onwards; see IRowset::SetScanning.
    virtual void SetScanning(bool /*scanning*/) {}
    virtual bool CloseCursor() = 0;
    // Runs the query again, in the order that was set.
    virtual bool Open() = 0;

    virtual bool MoveFirst() = 0;
    virtual bool MovePrev() = 0;
    virtual bool MoveNext() = 0;
    virtual bool MoveLast() = 0;
    virtual bool Move(int rows) = 0;
    virtual bool MoveTo(int row) = 0;

    // Whether the statement still gives the columns that the record set reads: false once another program has
    // renamed, added or removed one, or dropped the table. Records no error.
    virtual bool StillFitsItsTable() = 0;

    // AddNew or Edit, then SetFieldText for each field that is to be written, then Update.
    virtual bool AddNew() = 0;
    virtual bool Edit(int row) = 0;
    virtual bool Update() = 0;
    virtual bool DeleteRow(int row) = 0;

    // After a failed write: another program had changed the row since it was read.
    bool RowChangedElsewhere() const { return m_pCursor && m_pCursor->ProviderFailure() == DB_E_CONCURRENCYVIOLATION; }
    // False once the data source has been disconnected or its server has gone.
    bool IsConnected() const { return m_session.IsConnected(); }

    // Whether rows written through the record set await their commit, or were rolled back by someone else: by the
    // database after a failure, by a disconnect, by another statement. Its rows are then no longer the table's.
    bool HasUncommittedChanges() const { return ChangesAre(DbTransaction::State::Open); }
    bool HasLostChanges() const { return ChangesAre(DbTransaction::State::RolledBack); }
    // After a failed CommitWork: only another program's lock was in the way, and the changes still wait.
    bool CanRetryCommit() const;

    // These three tell whether the source has transactions, not whether one is open.
    virtual bool IsInTransaction() const = 0;
    virtual bool CanCommitWork() const = 0;
    virtual bool CanRollbackWork() const = 0;
    virtual bool BeginTrans() = 0;
    // These two never throw.
    virtual bool CommitWork() = 0;
    virtual bool RollbackWork() = 0;

    // Whether the last recorded failure was more than reaching an end of the rows. Success does not clear it.
    bool IsFatalError() const { return !QorIsNoError(m_nLastError); }

    // What made the record set; the query executor's are kQueryRows.
    enum Kind { kUnknownKind = 0, kKindOne = 1, kQueryRows = 2 };
    int m_nKind = kUnknownKind;

    QorErrorCode m_nLastError = kQorSuccess;
    CString m_strLastError;

protected:
    enum class EditMode { None, Update, Insert };

    // The session must outlive the record set.
    explicit CJexRecordset(CQorSession& session);

    // Records the object's diagnostics as the last error.
    void SetError(const CQorSQLObject& object);
    // Passes the result on, after recording a failure.
    bool Checked(bool succeeded, const CQorSQLObject& object);

    CQorSession& m_session;
    std::unique_ptr<CQorIRow> m_pRowBuffer; // the current row as text, no item for binary data; null while closed
    std::unique_ptr<CQorExecStm> m_pStatement;
    std::unique_ptr<CQorCsr> m_pCursor;

    // The statement as given and its parts, without their keywords. The five clauses are set only for a query that
    // is one SELECT (m_bSimpleQuery).
    CString m_strStatement;
    CString m_strQueryExpr; // without ORDER BY and what follows it
    CString m_strTable;
    CString m_strSelectList; // "DISTINCT " in front where the query says so
    CString m_strFrom;
    CString m_strWhere;
    CString m_strGroupBy;
    CString m_strHaving;
    CString m_strOrderBy;
    bool m_bAggregateOnly = false; // set functions over all rows, so always one row
    bool m_bSimpleQuery = false;

    CString m_strFilter;
    CString m_strSort;
    bool m_bReopen = false; // the next Open prepares the statement again
    int m_nRowCount = kUnknownRowCount;

    EditMode m_nEditMode = EditMode::None;
    int m_nEditRow = 0;
    CQorRow m_pendingValues;
    std::shared_ptr<const DbTransaction> m_pChanges; // the transaction that rows were written in

private:
    bool ChangesAre(DbTransaction::State state) const { return m_pChanges && m_pChanges->state == state; }
    const CQorData* BufferedItem(int field) const;

    int m_nTxBefore; // 1: a transaction was open already, and is not this record set's to end
    std::int64_t m_nContext = 0;
};
