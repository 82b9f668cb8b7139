/*
 * Keeps rows as plain values and uses one typed row, m_current, both to convert what comes in and
 * to show the row moved to. Insert sends each value through that row's holders, and MoveTo loads
 * stored values back into them. Distinct filters the rows through a hash set that holds pointers
 * to them, not copies.
 */
#include "platform/sqldata/temp_table.h"

#include <algorithm>
#include <unordered_set>

namespace {

using Values = std::vector<QorValue>;

// Must agree with SameValues: rows that are equal there need the same hash here, which QorHash
// provides value by value.
struct HashValues {
    std::size_t operator()(const Values* values) const
    {
        constexpr std::size_t kMultiplier = 1'000'003;
        std::size_t hash = 0;
        for (const auto& value : *values)
            hash = hash * kMultiplier + QorHash(value);
        return hash;
    }
};

struct SameValues {
    bool operator()(const Values* left, const Values* right) const
    {
        // Only the left length bounds the comparison. That is enough because Insert admits only
        // rows with as many values as there are columns.
        return std::equal(left->begin(), left->end(), right->begin(),
                          [](const QorValue& a, const QorValue& b) { return std::is_eq(QorCompare(a, b)); });
    }
};

} // namespace

bool CQorTempTable::Insert(const CQorRow& row)
{
    if (row.ColNum() != m_current.ColNum())
        return false;
    Values values;
    for (int i = 0; i < row.ColNum(); ++i) {
        CQorData& typed = *m_current[i].getData();
        // This overwrites the current row, even when a later value is refused. The table itself
        // gains a row only after all values fit.
        if (!typed.storeValue(*row[i].getData()))
            return false;
        values.push_back(typed.Value());
    }
    m_rows.push_back(std::move(values));
    return true;
}

CQorTempTable CQorTempTable::Distinct() const
{
    CQorTempTable distinct(m_current);
    std::unordered_set<const Values*, HashValues, SameValues> seen(m_rows.size());
    for (const auto& values : m_rows) {
        if (seen.insert(&values).second)
            distinct.m_rows.push_back(values);
    }
    return distinct;
}

bool CQorTempTable::First()
{
    return MoveTo(0);
}

bool CQorTempTable::Next()
{
    // The position starts at 0, so without a call of First the first row is passed over. At the
    // end the position stays where it is.
    return MoveTo(m_position + 1);
}

bool CQorTempTable::MoveTo(std::size_t position)
{
    if (position >= m_rows.size())
        return false;
    m_position = position;
    auto value = m_rows[position].begin();
    for (auto& column : m_current)
        column.getData()->storeValue(*value++);
    return true;
}
