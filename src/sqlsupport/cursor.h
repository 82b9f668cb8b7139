// Reads, and changes, the rows of a prepared query.
//
//     CQorCsr cursor;
//     if (cursor.Declare(&statement, CQorIdent(u"Trees"), {.scroll = true}) && cursor.Open())
//         while (cursor.Fetch())
//             cursor.GetValue(0, name);
#pragma once

#include "sqlsupport/filter_list.h"
#include "sqlsupport/statement.h"

// What is asked of a cursor; once it has been opened, what it was granted.
struct QorCursorOptions {
    bool scroll = false;
    bool insensitive = false; // to the changes of other users
    bool updatable = false;   // rows can be updated and deleted
    bool insertable = false;
};

enum class QorFetchState { Closed = 0, BeforeFirst = 1, AfterLast = 2, OnDeletedRow = 3, OnRow = 4 };

// Owned by whoever made it; it may outlive its statement, and is then undeclared again.
class CQorCsr : public CQorStm {
public:
    CQorCsr() = default;
    ~CQorCsr() override;

    // Starts over on a prepared query: earlier parameters and bindings are forgotten. On a read-only
    // source the write options are dropped, with a warning.
    bool Declare(CQorExecStm* pStatement, const CQorIdent& name, QorCursorOptions options = {});
    const CQorIdent& Name() const { return m_name; }

    // For the next Open. A cursor's parameters take values, not host variables.
    bool SetParam(int index, const CQorData* pValue) override;

    // Bind before Open. Every move then fills what is bound, which must live as long as the cursor moves.
    bool BindColumn(int index, const QorHostVariable& host);
    bool BindColumnValue(int index, CQorData* pValue);
    // The same, but a move leaves the value as it is until FillBoundColumn asks for the current row's.
    bool BindColumnOnDemand(int index, CQorData* pValue);
    // Fills a value bound on demand from the current row, once for each move. False, the value as it was, when there
    // is no current row or the value does not convert; the reason is recorded.
    bool FillBoundColumn(int index);

    // Runs the query and stands before its first row. Parameters and bindings last from one Open to the next.
    virtual bool Open();
    virtual bool Close();
    // See CQorExecStm::Cancel.
    bool Cancel();
    // See IRowset::SetScanning.
    void SetScanning(bool scanning);

    // Running off an end answers false and records kQorEndOfRows or kQorTopOfRows, but does not raise.
    // Only Fetch works without the scroll option, and only Fetch applies a filter.
    bool Fetch();
    bool FetchPrior();
    bool FetchFirst();
    bool FetchLast();
    bool FetchRelative(std::int64_t rows);
    bool FetchAbsolute(std::int64_t row); // from 1
    bool MatchesFilter();
    // Of an open, scrollable cursor; otherwise nothing. Takes no time, and never raises.
    std::optional<std::int64_t> GetRowCount();
    // The rows, ascending and from 1 as FetchAbsolute counts them, among which are all whose value in one of the
    // columns reads as a text that `match` matches. Nothing where the cursor cannot tell, or on failure; then every row
    // has to be read. See IRowset::FindCandidates.
    std::optional<std::vector<std::int64_t>> FindCandidates(std::span<const int> indexes, const TextMatch& match);

    // A column of the current row, converted as QorConvertToValue says; a refused conversion does not raise.
    // GetValue is for cursors without bound columns. Where columns are bound, the others read as null.
    virtual bool GetValue(int index, CQorData& value);
    bool GetHostValue(int index, const QorHostVariable& host);
    bool ReadColumnValue(int index, CQorData& value);
    // Whether that column of the current row is NULL, without reading its value; nothing without a current row.
    std::optional<bool> IsColumnNull(int index);

    // The columns of `values` are found by name; those that it lacks stay as they are or, in a new row,
    // get their defaults. Values of every kind are written, long data included. The first write opens a transaction.
    virtual bool UpdateRow(const CQorRow& values);
    // The row comes last, and the cursor stays where it is. Null inserts a row of defaults.
    bool InsertRow(const CQorRow* pValues);
    bool InsertEmptyRow() { return InsertRow(nullptr); }
    // The next Fetch gives the row that followed.
    bool DeleteRow();

    const QorCursorOptions& Options() const { return m_options; }
    bool IsUpdatable() const { return m_options.updatable; }
    bool IsInsertable() const { return m_options.insertable; }
    bool IsScrollable() const { return m_options.scroll; }
    bool IsInsensitive() const { return m_options.insensitive; }
    bool IsOpen() const { return m_state != QorFetchState::Closed; }
    QorFetchState GetFetchState() const { return m_state; }
    std::optional<std::int64_t> GetProperty(QorProperty property) const override;

protected:
    // Takes the rowset and lowers the options to what it grants.
    void AdoptRowset(std::shared_ptr<IRowset> pRowset);
    void ReleaseRowset();
    // Opens the cursor on its rowset, and closes it again without letting go of that.
    void StartFetching();
    void StopFetching();
    // Starts an operation: forgets the diagnostics and fails unless the cursor is open.
    bool BeginOperation();
    bool UpdateCurrentRow(const CQorRow& values);

    QorCursorOptions m_options;
    std::shared_ptr<IRowset> m_pRowset;
    CQorBinding m_columns{*this};
    const CQorFilterList* m_pFilter = nullptr;

private:
    friend class CQorExecStm;
    enum class Move { Done, OffTheEnd, Failed };

    void Detach();
    bool CheckBindableColumn(int index);
    bool BindColumnTo(int index, CQorData* pValue, bool onDemand);
    void LayOutRowBuffer();

    bool BeginScroll();
    Move MoveForward();
    Move MoveToPosition(std::int64_t position);
    Move Arrive(std::size_t heldRow);
    bool ScrollTo(std::int64_t position);
    bool FillBoundColumns();
    std::optional<HROW> CurrentRow() const;
    bool LoadRow();
    const DBBINDING* FindCell(int index) const;

    bool CheckWritable(bool option);
    int ResultColumnOf(const CQorColumn& value) const;
    std::vector<DBBINDING> BuildWriteAccessor(const CQorRow& values, bool forInsert) const;
    bool CheckRowStatus(HRESULT result, std::span<const DBBINDING> cells);

    CQorExecStm* m_pStatement = nullptr;
    CQorIdent m_name;
    IRowsetLocate* m_pLocate = nullptr; // m_pRowset, where it scrolls
    IRowsetChange* m_pChange = nullptr; // m_pRowset, where it can be written

    QorFetchState m_state = QorFetchState::Closed;
    std::int64_t m_position = -1; // of a scrollable cursor, from 0; after the last row, the number of rows
    std::vector<HROW> m_heldRows;
    std::vector<HROW> m_arrivingRows; // of a move that may run off the end
    std::size_t m_currentHeldRow = 0;
    std::vector<DBBINDING> m_rowBuffer;
    bool m_rowLoaded = false;
};
