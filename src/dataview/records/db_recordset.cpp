/*
 * Keeps one SELECT in two forms: parsed, to build count and sort statements from, and prepared
 * under a cursor, to read and write rows. ParseStatement and Declare set these up; Requery opens
 * the cursor if need be and counts; Open starts over, with a newly sorted statement when m_bReopen
 * is set. New values gather in m_pendingValues until Update writes them. Each write notes the
 * session's transaction, by which CommitWork can tell that changes were lost.
 */
#include "dataview/records/db_recordset.h"

#include "dataview/records/query_text.h"
#include "platform/sqlparser/parser.h"

#include <algorithm>

namespace {

// How many characters a cell shows.
constexpr std::size_t kShownLength = 256;
constexpr std::size_t kShownLongTextLength = 32;

} // namespace

CJexDBRecordset::CJexDBRecordset(CQorSession& session, CStringView catalog, CStringView schema)
    : CJexRecordset(session), m_strCatalog(catalog), m_strSchema(schema)
{
}

bool CJexDBRecordset::ParseStatement(CStringView text)
{
    // Parsed into a local, so that text that is no query leaves the former one in place.
    auto pQuery = ParseSqlQuery(text);
    if (!pQuery)
        return false;
    m_pQuery = std::move(pQuery);
    const CQorTableRef* pTable = m_pQuery->UpdatableTable();
    m_strStatement = text;
    m_strQueryExpr = m_pQuery->QueryExpr().Text();
    m_strTable = pTable ? pTable->Name().text : CString();
    m_strOrderBy = m_pQuery->OrderByText();

    const CQorQuerySpec* pSelect = m_pQuery->QuerySpec();
    // A query that is not a single SELECT has no parts to show; the texts below are then empty.
    m_bSimpleQuery = pSelect != nullptr;
    m_strSelectList = pSelect ? (pSelect->IsDistinct() ? u"DISTINCT " : u"") + CString(pSelect->SelectListText()) : u"";
    m_strFrom = pSelect ? pSelect->FromText() : CStringView();
    m_strWhere = pSelect ? pSelect->WhereText() : CStringView();
    m_strGroupBy = pSelect ? pSelect->GroupByText() : CStringView();
    m_strHaving = pSelect ? pSelect->HavingText() : CStringView();
    // Such a SELECT gives one row, as "select max(x) from t" does even for an empty t, and
    // CountRecords need not ask the database.
    m_bAggregateOnly = pSelect && pSelect->HasAggregate() && !pSelect->IsGrouped() && !pSelect->HasWindowFunction() &&
                       !pSelect->HasSetReturningFunction() && m_pQuery->LimitText().empty();
    return true;
}

bool CJexDBRecordset::Declare(std::unique_ptr<CQorExecStm> pStatement, bool editable)
{
    // The old cursor must be closed before the statement it reads from is replaced.
    Close();
    m_pStatement = std::move(pStatement);
    m_pCursor = std::make_unique<CQorCsr>();
    const CQorDSProperties& source = m_pStatement->Properties();
    // Writing needs both the caller's wish and a source that can do it.
    const bool writes = editable && source.Has(kQorCanChangeRows);
    m_wantedOptions = {
        .scroll = source.Has(kQorCanScroll), .insensitive = true, .updatable = writes, .insertable = writes};
    if (!DeclareAs(u"DataViewCsr"))
        return false;
    BuildRowBuffer();
    return true;
}

bool CJexDBRecordset::StillFitsItsTable()
{
    // Prepares the original text afresh and compares number, names and SQL types of the columns. A
    // "select *" thus shows a column that was added, renamed or given another type since.
    const QorQuietScope quiet;
    CQorExecStm statement;
    if (!m_pCursor || !m_session.MakeCurrent(m_strCatalog, m_strSchema) ||
        !statement.Prepare(&m_session, m_strStatement) || statement.GetColumnCount() != GetFieldCount())
        return false;
    for (int field = 0; field < GetFieldCount(); ++field) {
        const CQorColumn& now = *statement.GetColumn(field);
        const CQorColumn& read = *GetColumn(field);
        if (now.Name().ToString() != read.Name().ToString() || now.getData()->SQLType() != read.getData()->SQLType())
            return false;
    }
    return true;
}

bool CJexDBRecordset::DeclareAs(CStringView cursorName)
{
    // Statement and options are members, so that Open can declare again with the same options.
    return Checked(m_pCursor->Declare(m_pStatement.get(), CQorIdent(cursorName), m_wantedOptions), *m_pCursor);
}

bool CJexDBRecordset::Prepare(CQorExecStm& statement, CStringView sql)
{
    // The session is shared, and may have been pointed elsewhere since.
    return Checked(m_session.MakeCurrent(m_strCatalog, m_strSchema), m_session) &&
           Checked(statement.Prepare(&m_session, sql), statement);
}

void CJexDBRecordset::BuildRowBuffer()
{
    CQorIRow items(static_cast<std::size_t>(GetFieldCount()));
    for (int field = 0; field < GetFieldCount(); ++field) {
        const CQorData& type = *GetColumn(field)->getData();
        const bool longText = IsLongTextField(field);
        // Binary values are not bound. Their places stay empty, so that an item's index remains
        // its field number.
        if (type.is_binary() || (type.Type() == kQorBlob && !longText))
            continue;
        auto pItem = std::make_unique<CQorChar>(longText ? kShownLongTextLength : kShownLength, true);
        // The cursor gets a plain pointer and the row buffer owns the item, so the buffer has to
        // last as long as the cursor fetches.
        if (m_pCursor->BindColumnOnDemand(field, pItem.get()))
            items[static_cast<std::size_t>(field)] = std::move(pItem);
    }
    m_pRowBuffer = std::make_unique<CQorIRow>(std::move(items));
}

int CJexDBRecordset::CountRecords()
{
    auto count = m_pCursor ? m_pCursor->GetRowCount() : std::nullopt;
    // A filter could drop the single row, so the shortcut holds only without one.
    if (!count && m_bAggregateOnly && m_strFilter.empty())
        count = 1;
    if (!count && m_pQuery)
        count = RunCountStatement();
    if (!count)
        return kUnknownRowCount;
    // 2,147,483,646 is returned as it is; the next number would read as unknown and becomes
    // kTooManyRows.
    return *count < kUnknownRowCount ? static_cast<int>(*count) : kTooManyRows;
}

std::optional<std::int64_t> CJexDBRecordset::RunCountStatement()
{
    CQorExecStm statement;
    CQorCsr cursor;
    CQorBigInt value;
    std::int64_t count = 0;
    // Uses a statement and cursor of its own, so the shown rows keep their position. Whichever
    // step fails, the result is empty.
    if (Prepare(statement, BuildCountStatement(*m_pQuery, m_strFilter)) &&
        cursor.Declare(&statement, CQorIdent(u"CntCsr")) && cursor.Open() && cursor.Fetch() &&
        cursor.GetValue(0, value) && value.getValue(count))
        return count;
    return {};
}

void CJexDBRecordset::Close()
{
    CloseCursor();
    CJexRecordset::Close();
}

bool CJexDBRecordset::Requery()
{
    if (!m_pCursor)
        return false;
    if (!IsOpen()) {
        // CloseCursor has dropped the bound items, so the columns are bound again before the
        // cursor opens.
        BuildRowBuffer();
        if (!Checked(m_openCursor ? m_openCursor(*m_pCursor) : m_pCursor->Open(), *m_pCursor))
            return false;
        // The old count does not hold for newly read rows.
        m_nRowCount = kUnknownRowCount;
    }
    if (m_nRowCount == kUnknownRowCount)
        m_nRowCount = CountRecords();
    return true;
}

bool CJexDBRecordset::CloseCursor()
{
    // The cursor is closed before its buffer goes. Pending values are dropped even when closing
    // fails.
    const bool closed = !IsOpen() || m_pCursor->Close();
    StartEdit(EditMode::None);
    m_pRowBuffer.reset();
    return closed;
}

bool CJexDBRecordset::Open()
{
    if (!m_pCursor || !m_pQuery)
        return false;
    CloseCursor();
    // Prepare reuses the same statement object, hence the close before it. Without m_bReopen the
    // existing declaration is simply opened again.
    if (m_bReopen && !(Prepare(*m_pStatement, BuildSortedStatement(*m_pQuery, m_strSort)) && DeclareAs(u"Csr")))
        return false;
    return Requery();
}

bool CJexDBRecordset::MoveFirst()
{
    // CanScroll is false without a cursor, so it also guards the pointer. MoveNext needs no
    // scrolling and tests the pointer itself.
    return CanScroll() && Checked(m_pCursor->FetchFirst(), *m_pCursor);
}

bool CJexDBRecordset::MovePrev()
{
    return CanScroll() && Checked(m_pCursor->FetchPrior(), *m_pCursor);
}

bool CJexDBRecordset::MoveNext()
{
    return m_pCursor && Checked(m_pCursor->Fetch(), *m_pCursor);
}

bool CJexDBRecordset::MoveLast()
{
    return CanScroll() && Checked(m_pCursor->FetchLast(), *m_pCursor);
}

bool CJexDBRecordset::Move(int rows)
{
    return CanScroll() && Checked(m_pCursor->FetchRelative(rows), *m_pCursor);
}

bool CJexDBRecordset::MoveTo(int row)
{
    return CanScroll() && Checked(m_pCursor->FetchAbsolute(row), *m_pCursor);
}

void CJexDBRecordset::StartEdit(EditMode mode)
{
    // Values left from one edit must not reach another row.
    m_pendingValues = {};
    m_nEditMode = mode;
}

bool CJexDBRecordset::AddNew()
{
    StartEdit(EditMode::Insert);
    return true;
}

bool CJexDBRecordset::Edit(int row)
{
    StartEdit(EditMode::Update);
    m_nEditRow = row;
    return true;
}

bool CJexDBRecordset::Update()
{
    if (m_nEditMode == EditMode::None || m_pendingValues.ColNum() == 0)
        return false;
    const bool insert = m_nEditMode == EditMode::Insert;
    // UpdateRow writes at the cursor's position, which may have changed since Edit; an insert
    // needs none.
    if (!insert && !MoveTo(m_nEditRow))
        return false;
    // On failure the mode and the values stay, so Update can be called again.
    if (!Checked(insert ? m_pCursor->InsertRow(&m_pendingValues) : m_pCursor->UpdateRow(m_pendingValues), *m_pCursor))
        return false;
    NoteWrite(insert ? 1 : 0);
    StartEdit(EditMode::None);
    return true;
}

bool CJexDBRecordset::DeleteRow(int row)
{
    if (!MoveTo(row) || !Checked(m_pCursor->DeleteRow(), *m_pCursor))
        return false;
    NoteWrite(-1);
    // Steps off the deleted row. The delete counts as done even if there is no row before it.
    MovePrev();
    return true;
}

void CJexDBRecordset::NoteWrite(int rowsAdded)
{
    // Once changes are lost the old mark stays, or a later write in a new transaction would hide
    // the loss from CommitWork.
    if (!HasLostChanges())
        m_pChanges = m_session.Transaction();
    // Unknown is a marker, and adding to it would make it look like a count.
    if (m_nRowCount != kUnknownRowCount)
        m_nRowCount += rowsAdded;
}

bool CJexDBRecordset::CommitWork()
{
    const QorQuietScope quiet;
    // A commit could succeed here although the earlier changes are gone, so the loss is raised as
    // an error instead.
    if (HasLostChanges()) {
        m_session.ResetDiag();
        return Checked(m_session.Fail(IsConnected() ? kQorTransactionRollback : kQorConnectionFailure), m_session);
    }
    return !m_session.InTransaction() || Checked(QorCommitWork(m_session), m_session);
}

bool CJexDBRecordset::RollbackWork()
{
    const QorQuietScope quiet;
    if (m_session.InTransaction() && !Checked(QorRollbackWork(m_session), m_session))
        return false;
    // Reached only when nothing is left to roll back; a failed rollback keeps the transaction
    // noted.
    m_pChanges.reset();
    return true;
}
