// The values that a caller has attached to a statement's parameters or a cursor's columns.
#pragma once

#include "sqlsupport/host_variable.h"
#include "sqlsupport/sql_object.h"

#include <map>

// Entries count from 0, and may be bound in any order and bound again. What is bound is not owned.
// Failures are recorded on the owner; raising them is the owner's business.
class CQorBinding {
public:
    explicit CQorBinding(CQorSQLObject& owner) : m_owner(owner) {}

    void BindValue(int index, const CQorData* pSource);
    void BindHostVarIn(int index, const QorHostVariable& host);
    // Takes what the entries hold now, in the parameters' types, for GetParams. False, with nothing to give,
    // when one is unbound (kQorParameterMismatch) or does not convert (kQorTypeMismatch).
    bool WriteParameters(const std::vector<DBPARAMINFO>& parameters);
    // One value for each parameter, as the last WriteParameters took them.
    std::span<const QorValue> GetParams() const { return m_parameters; }

    void Bind(int index, CQorData* pTarget);
    // Filled only when ReadOnDemand asks for it.
    void BindOnDemand(int index, CQorData* pTarget);
    void BindHostVarOut(int index, const QorHostVariable& host);
    // The row buffer for just the bound columns, in order of their ordinals.
    std::vector<DBBINDING> Compact() const;
    // Fills the bound values from such a buffer, and marks those bound on demand as not filled from it. False when
    // there are values to fill and not one of them could be filled.
    bool ReadRow(std::span<const DBBINDING> row);
    // Fills a value bound on demand from the buffer that ReadRow last saw, unless it has been filled from it since.
    // False when it does not convert, or the index is not bound so.
    bool ReadOnDemand(int index, std::span<const DBBINDING> row);

    bool IsEmpty() const { return m_entries.empty(); }
    void Clear()
    {
        m_entries.clear();
        m_parameters.clear();
    }

private:
    struct Entry {
        const CQorData* pSource = nullptr;
        CQorData* pTarget = nullptr;
        QorHostVariable host;
        std::unique_ptr<CQorData> pWrapper; // holds the host variable's value; null without one
        bool onDemand = false;
        bool filled = false; // from the buffer that ReadRow last saw
    };

    void BindHostVariable(int index, const QorHostVariable& host);
    bool ReadEntry(Entry& entry, const DBBINDING& cell);

    CQorSQLObject& m_owner;
    std::map<int, Entry> m_entries;
    std::vector<QorValue> m_parameters;
};

// Stores a fetched cell in a value holder. A text that is too long for a character value is stored cut,
// with a warning; any other misfit leaves the holder null and answers false. Both are recorded on `owner`.
bool QorConvertToValue(const DBBINDING& cell, CQorData& value, CQorSQLObject& owner);
