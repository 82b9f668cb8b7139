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
    // What the entries hold now, in the parameters' types. Nothing when one is unbound or does not convert.
    std::optional<std::vector<QorValue>> WriteParameters(const std::vector<DBPARAMINFO>& parameters);

    void Bind(int index, CQorData* pTarget);
    void BindHostVarOut(int index, const QorHostVariable& host);
    // The row buffer for just the bound columns, in order of their ordinals.
    std::vector<DBBINDING> Compact() const;
    // Fills the bound values from such a buffer. False when not one of them could be filled.
    bool ReadRow(std::span<const DBBINDING> row);

    bool IsEmpty() const { return m_entries.empty(); }
    void Clear() { m_entries.clear(); }

private:
    struct Entry {
        const CQorData* pSource = nullptr;
        CQorData* pTarget = nullptr;
        QorHostVariable host;
        std::unique_ptr<CQorData> pWrapper; // holds the host variable's value; null without one
    };

    void BindHostVariable(int index, const QorHostVariable& host);
    bool ReadEntry(Entry& entry, const DBBINDING& cell);

    CQorSQLObject& m_owner;
    std::map<int, Entry> m_entries;
};

// Stores a fetched cell in a value holder. A text that is too long for a character value is stored cut,
// with a warning; any other misfit leaves the holder null and answers false. Both are recorded on `owner`.
bool QorConvertToValue(const DBBINDING& cell, CQorData& value, CQorSQLObject& owner);
