#pragma once

#include "engine/upi.h"

// For work that only reads a data source: when the work opens a transaction there, the end of the scope commits it.
// One that was open before is the user's, and is left alone.
class SourceTransactionScope {
public:
    explicit SourceTransactionScope(const CQelPath& path) : m_path(path), m_bWasOpen(qelUpiGetTransactionState(path)) {}
    ~SourceTransactionScope() { qelUpiEndTransaction(m_path, m_bWasOpen, true); }
    SourceTransactionScope(const SourceTransactionScope&) = delete;
    SourceTransactionScope& operator=(const SourceTransactionScope&) = delete;

private:
    CQelPath m_path;
    bool m_bWasOpen;
};
