// Prepared statements.
//
//     CQorExecStm update;
//     update.Prepare(&session, u"update tree set height = ? where id = 7") && update.SetParam(0, &height) &&
//         update.Execute();
#pragma once

#include "platform/sqldata/row.h"
#include "sqlsupport/binding.h"
#include "sqlsupport/session.h"

class CQorCsr;

class CQorParameter {
public:
    explicit CQorParameter(const DBPARAMINFO& info) : m_name(info.name), m_pDsc(CQorData::Make({.wType = info.wType}))
    {
    }

    const CQorIdent& Name() const { return m_name; }
    // An empty value of the parameter's type.
    const CQorData& Dsc() const { return *m_pDsc; }

private:
    CQorIdent m_name;
    std::unique_ptr<CQorData> m_pDsc;
};

// What statements and cursors have in common: a session, result columns and parameters. Indexes count from 0.
class CQorStm : public CQorSQLObject {
public:
    ~CQorStm() override;

    CQorSession* GetSession() const { return m_pSession; }
    // A property that the object does not have itself is asked of the session.
    std::optional<std::int64_t> GetProperty(QorProperty property) const override;

    // SqlStatementKind::Query for a statement that yields rows.
    SqlStatementKind GetStatementType() const { return m_type; }
    bool HasResultColumns() const { return GetColumnCount() > 0; }
    int GetColumnCount() const { return m_description.ColNum(); }
    // Null when there is no such column.
    const CQorColumn* GetColumn(int index) const;
    const CQorRow& Description() const { return m_description; }

    int GetParamCount() const { return static_cast<int>(m_parameterInfo.size()); }
    std::optional<CQorParameter> GetParam(int index) const;

    // The value or variable is not copied: it is read at each execution, and must live until the last.
    virtual bool SetParam(int index, const CQorData* pValue) = 0;
    virtual bool BindParam(int index, const QorHostVariable& host);
    bool SetParamByName(const CQorIdent& name, const CQorData* pValue);
    bool BindParamByName(const CQorIdent& name, const QorHostVariable& host);

protected:
    CQorStm() = default;

    void SetSession(CQorSession* pSession);
    // Joins a connected session and takes over its properties, or fails.
    bool JoinSession(CQorSession* pSession);
    void BuildDescription(SqlStatementKind type, const std::vector<DBCOLUMNINFO>& columns,
                          std::vector<DBPARAMINFO> parameters);
    // Fails when the object takes no parameters in its present state.
    virtual bool AcceptsParameters() { return true; }
    bool CheckParameter(int index);

    CQorRow m_description;
    std::vector<DBPARAMINFO> m_parameterInfo;
    CQorBinding m_parameters{*this};

private:
    friend class CQorSession;

    std::optional<int> FindParam(const CQorIdent& name);

    CQorSession* m_pSession = nullptr;
    SqlStatementKind m_type = SqlStatementKind::Other;
};

// A statement that yields rows is run through a cursor (cursor.h), which then takes its parameters.
class CQorExecStm : public CQorStm {
public:
    CQorExecStm() = default;
    // Closes and detaches the statement's cursors.
    ~CQorExecStm() override;

    // Executes nothing. With `check` the text must also pass the SQL interface's own parser; without,
    // it is passed through to the database. Fails while a cursor on the earlier statement is open.
    bool Prepare(CQorSession* pSession, CStringView sql, bool check = true);
    bool Unprepare();
    bool IsPrepared() const { return m_pCommand != nullptr; }

    bool Execute();
    // Prepares, executes and unprepares.
    bool ExecuteImmediate(CQorSession* pSession, CStringView sql, bool check = true);
    // Of the last execution.
    std::int64_t GetRowsAffected() const { return m_rowsAffected; }

    // For another thread to call while Execute, or a cursor's Open, is running; that one then fails with
    // DB_E_CANCELED. Touches no diagnostics and never raises. False when nothing is prepared.
    bool Cancel();

    bool SetParam(int index, const CQorData* pValue) override;
    bool BindParam(int index, const QorHostVariable& host) override;

private:
    friend class CQorCsr;

    bool AcceptsParameters() override;
    void AddCursor(CQorCsr* pCursor) { m_cursors.push_back(pCursor); }
    void RemoveCursor(CQorCsr* pCursor) { std::erase(m_cursors, pCursor); }
    void Release();

    std::shared_ptr<ICommandText> m_pCommand;
    std::vector<CQorCsr*> m_cursors;
    std::int64_t m_rowsAffected = 0;
};
