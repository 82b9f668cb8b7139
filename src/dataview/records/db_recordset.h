// The rows of one SELECT, read and written through a cursor.
#pragma once

#include "dataview/records/recordset.h"
#include "platform/sqlparser/query_nodes.h"

// To make one: construct, ParseStatement, Declare, open the cursor (on any thread, or by Requery), Requery.
class CJexDBRecordset : public CJexRecordset {
public:
    // Table names in the statement are looked for in that catalog and schema, also when it is run again.
    CJexDBRecordset(CQorSession& session, CStringView catalog, CStringView schema);

    // False when the text is no query.
    bool ParseStatement(CStringView text);
    // Takes the statement that was prepared from that text and declares the cursor on it, as
    // scrollable and editable as the source allows.
    bool Declare(std::unique_ptr<CQorExecStm> pStatement, bool editable);
    // After Declare.
    CQorCsr& Cursor() { return *m_pCursor; }

    // An open cursor knows the number; otherwise the database is asked to count. kUnknownRowCount on failure,
    // kTooManyRows from 2,147,483,647 on.
    int CountRecords();

    void Close() override;
    void SetStatementText(CStringView text) override { ParseStatement(text); }

    bool IsBOF() const override { return IsInState(QorFetchState::BeforeFirst); }
    bool IsEOF() const override { return IsInState(QorFetchState::AfterLast); }
    bool IsDeleted() const override { return IsInState(QorFetchState::OnDeletedRow); }
    bool IsNoData() const override { return m_pCursor && m_pCursor->GetDiagErr(0) == kQorNoData; }
    bool IsOpen() const override { return m_pCursor && m_pCursor->IsOpen(); }
    bool IsUpdatable() const override { return m_pCursor && m_pCursor->IsUpdatable(); }
    bool IsScrollable() const override { return m_pCursor && m_pCursor->IsScrollable(); }
    bool IsKindOne() const override { return m_nKind == kKindOne; }
    bool HasCapability24() const override { return SourceHas(kQorCapability24); }
    bool CanScroll() const override { return SourceHas(kQorCanScroll); }
    bool CanSort() const override { return m_pCursor != nullptr; }

    bool Requery() override;
    void SetScanning(bool scanning) override
    {
        if (m_pCursor)
            m_pCursor->SetScanning(scanning);
    }
    bool CloseCursor() override;
    bool Open() override;

    bool MoveFirst() override;
    bool MovePrev() override;
    bool MoveNext() override;
    bool MoveLast() override;
    bool Move(int rows) override;
    bool MoveTo(int row) override;

    bool StillFitsItsTable() override;

    bool AddNew() override;
    bool Edit(int row) override;
    bool Update() override;
    bool DeleteRow(int row) override;

    bool IsInTransaction() const override { return SourceHas(kQorCanTransact); }
    bool CanCommitWork() const override { return SourceHas(kQorCanTransact); }
    bool CanRollbackWork() const override { return SourceHas(kQorCanTransact); }
    // The first write opens the transaction.
    bool BeginTrans() override { return true; }
    bool CommitWork() override;
    bool RollbackWork() override;

private:
    bool IsInState(QorFetchState state) const { return m_pCursor && m_pCursor->GetFetchState() == state; }
    bool SourceHas(QorCapability capability) const { return m_pCursor && m_pCursor->Properties().Has(capability); }

    bool Prepare(CQorExecStm& statement, CStringView sql);
    bool DeclareAs(CStringView cursorName);
    void BuildRowBuffer();
    std::optional<std::int64_t> RunCountStatement();
    void StartEdit(EditMode mode);
    void NoteWrite(int rowsAdded);

    CString m_strCatalog;
    CString m_strSchema;
    std::unique_ptr<CQorCursorSpec> m_pQuery;
    QorCursorOptions m_wantedOptions;
};
