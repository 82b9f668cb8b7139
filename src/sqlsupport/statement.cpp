/*
 * Runs SQL statements through a command of the session's provider and keeps the description of
 * what is prepared: its kind, result columns and parameters. Prepare joins the session, lets the
 * database check the text and stores the description; parameters are then set by index or by name,
 * and Execute writes them and runs the command. Release undoes Prepare, and serves the destructor,
 * a failed Prepare, Unprepare and ExecuteImmediate alike. The session holds a set of its
 * statements, which SetSession keeps in step with m_pSession.
 */
#include "sqlsupport/statement.h"

#include "platform/base/scope_guard.h"
#include "platform/sqlparser/parser.h"
#include "sqlsupport/cursor.h"

#include <algorithm>

namespace {

bool PassesOwnCheck(CStringView sql)
{
    CQorParser parser;
    parser.Init(sql);
    return parser.CompileStatement() != nullptr;
}

} // namespace

CQorStm::~CQorStm()
{
    SetSession(nullptr);
}

void CQorStm::SetSession(CQorSession* pSession)
{
    if (m_pSession)
        m_pSession->m_statements.erase(this);
    m_pSession = pSession;
    if (m_pSession)
        m_pSession->m_statements.insert(this);
}

bool CQorStm::JoinSession(CQorSession* pSession)
{
    // A refusal leaves the present session and properties as they were, since both are touched
    // only after this check.
    if (!pSession || !pSession->Provider())
        return Fail(kQorNoConnection);
    SetSession(pSession);
    CopyProperties(*pSession);
    return true;
}

void CQorStm::BuildDescription(SqlStatementKind type, const std::vector<DBCOLUMNINFO>& columns,
                               std::vector<DBPARAMINFO> parameters)
{
    m_type = type;
    m_description = CQorRow(columns);
    m_parameterInfo = std::move(parameters);
    // Bindings go by index into m_parameterInfo, so none may outlive the list it was made for.
    m_parameters.Clear();
}

std::optional<std::int64_t> CQorStm::GetProperty(QorProperty property) const
{
    return m_pSession ? m_pSession->GetProperty(property) : std::nullopt;
}

const CQorColumn* CQorStm::GetColumn(int index) const
{
    return index >= 0 && index < GetColumnCount() ? &m_description[index] : nullptr;
}

std::optional<CQorParameter> CQorStm::GetParam(int index) const
{
    if (index < 0 || index >= GetParamCount())
        return {};
    return CQorParameter(m_parameterInfo[static_cast<std::size_t>(index)]);
}

bool CQorStm::BindParam(int /*index*/, const QorHostVariable& /*host*/)
{
    return Fail(kQorNotSupported);
}

bool CQorStm::SetParamByName(const CQorIdent& name, const CQorData* pValue)
{
    const auto index = FindParam(name);
    return index && SetParam(*index, pValue);
}

bool CQorStm::BindParamByName(const CQorIdent& name, const QorHostVariable& host)
{
    const auto index = FindParam(name);
    return index && BindParam(*index, host);
}

std::optional<int> CQorStm::FindParam(const CQorIdent& name)
{
    // AcceptsParameters records its own reason, so kQorInvalidDescriptorIndex below stands for an
    // unknown name alone. If two parameters share a name, the first one wins.
    if (!AcceptsParameters())
        return {};
    for (int index = 0; index < GetParamCount(); ++index) {
        if (EqualsNoCase(GetParam(index)->Name().Body(), name.Body()))
            return index;
    }
    Fail(kQorInvalidDescriptorIndex);
    return {};
}

bool CQorStm::CheckParameter(int index)
{
    // With two parameters, 0 and 1 pass, while -1 and 2 fail with kQorParameterMismatch. If
    // AcceptsParameters fails, the range is not looked at and its reason stands.
    return AcceptsParameters() && ((index >= 0 && index < GetParamCount()) || Fail(kQorParameterMismatch));
}

CQorExecStm::~CQorExecStm()
{
    // The base destructor would be too late for this: m_cursors and m_pCommand are gone by the
    // time it runs.
    Release();
}

bool CQorExecStm::Prepare(CQorSession* pSession, CStringView sql, bool check)
{
    ResetDiag();
    if (IsPrepared() && !Unprepare()) {
        SetError(kQorInternalError);
        return false;
    }
    if (!JoinSession(pSession))
        return false;

    // From here on, a return without Dismiss drops the command, the description and the session,
    // so IsPrepared answers false after such a failure.
    ScopeGuard undo([this] { Release(); });
    m_rowsAffected = 0;
    m_pCommand = pSession->Provider()->CreateCommand();
    // The database goes first: of the two it has the better message.
    if (!CheckResult(m_pCommand->Prepare(sql)))
        return Fail();
    if (check && !PassesOwnCheck(sql))
        return Fail(kQorSyntaxError);
    BuildDescription(m_pCommand->GetKind(), m_pCommand->GetColumnInfo(), m_pCommand->GetParameterInfo());
    if (GetStatementType() == SqlStatementKind::Query && !HasResultColumns())
        return Fail(kQorCursorConflict);
    undo.Dismiss();
    return true;
}

bool CQorExecStm::Unprepare()
{
    ResetDiag();
    m_parameters.Clear();
    if (std::any_of(m_cursors.begin(), m_cursors.end(), [](const CQorCsr* pCursor) { return pCursor->IsOpen(); }))
        return Fail(kQorCursorStillOpen);
    if (!IsPrepared())
        return Fail(kQorNotPrepared);
    Release();
    m_rowsAffected = 0;
    return true;
}

void CQorExecStm::Release()
{
    // The loop relies on Detach taking the cursor out of m_cursors, and holds no iterator that the
    // removal could spoil.
    while (!m_cursors.empty())
        m_cursors.back()->Detach();
    m_pCommand.reset();
    BuildDescription(SqlStatementKind::Other, {}, {});
    SetSession(nullptr);
}

bool CQorExecStm::Execute()
{
    ResetDiag();
    if (!IsPrepared())
        return Fail(kQorNotPrepared);
    m_rowsAffected = 0;
    // If the parameters cannot be written, the command does not run.
    return (m_parameters.WriteParameters(m_parameterInfo) &&
            CheckResult(m_pCommand->Execute(m_parameters.GetParams(), m_rowsAffected))) ||
           Fail();
}

bool CQorExecStm::ExecuteImmediate(CQorSession* pSession, CStringView sql, bool check)
{
    if (!Prepare(pSession, sql, check))
        return false;
    // The result of Execute is settled before the guard runs. Release leaves m_rowsAffected alone,
    // unlike Unprepare, so GetRowsAffected still answers for this execution.
    const ScopeGuard release([this] { Release(); });
    return Execute();
}

bool CQorExecStm::Cancel()
{
    if (m_pCommand)
        m_pCommand->Cancel();
    return IsPrepared();
}

bool CQorExecStm::AcceptsParameters()
{
    // Release sets the kind to Other, so a statement that is not prepared passes this test and
    // fails with kQorNotPrepared below.
    if (GetStatementType() == SqlStatementKind::Query)
        return Fail(kQorParameterMismatch);
    return IsPrepared() || Fail(kQorNotPrepared);
}

bool CQorExecStm::SetParam(int index, const CQorData* pValue)
{
    if (!CheckParameter(index))
        return false;
    m_parameters.BindValue(index, pValue);
    return true;
}

bool CQorExecStm::BindParam(int index, const QorHostVariable& host)
{
    if (!CheckParameter(index))
        return false;
    m_parameters.BindHostVarIn(index, host);
    return true;
}
