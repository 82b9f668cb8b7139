// Keys as the engine compares and converts them.
#pragma once

#include "engine/links/key.h"

// Numbers are equal by value, whatever their kind; NULL equals NULL.
struct QelKeyEqual {
    bool operator()(const QelKeyValues& a, const QelKeyValues& b) const;
};

struct QelKeyHash {
    size_t operator()(const QelKeyValues& key) const;
};

// Gives values the types of some key columns. Keep one for a run of keys.
class QelKeyConverter {
public:
    explicit QelKeyConverter(const CQelLDsc& columns) : m_row(columns) {}

    // Nothing when the number of values is wrong or one does not fit.
    std::optional<QelKeyValues> convert(std::span<const QorValue> values);
    // The key that was last converted.
    const CQelDbRow& row() const { return m_row; }

private:
    CQelDbRow m_row;
};
