#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <map>
#include <vector>

// A set of row numbers, kept as ranges, so that a million neighbours cost as much as one row. Any int may be in it.
class RowSet {
public:
    bool IsEmpty() const { return m_ranges.empty(); }
    // The rows of a grid, 0 to 2,147,483,646, always fit; larger sets count 2,147,483,647.
    int Count() const { return static_cast<int>(std::min<std::int64_t>(m_count, std::numeric_limits<int>::max())); }
    bool Contains(int row) const;
    // In ascending order: at most `limit` rows, without the lowest `skip` ones.
    std::vector<int> Rows(int skip = 0, int limit = std::numeric_limits<int>::max()) const;

    // first and last are included; first > last changes nothing.
    void Add(int first, int last);
    void Remove(int first, int last);
    void Clear() { *this = {}; }
    // Follows the deletion of these rows, given in ascending order: drops them and renumbers the rows below.
    void CloseGaps(const std::vector<int>& deletedRows);

    bool operator==(const RowSet&) const = default;

private:
    static constexpr int kFirstRow = std::numeric_limits<int>::min();
    static constexpr int kLastRow = std::numeric_limits<int>::max();

    std::map<int, int> m_ranges; // first row to last row; no two touch
    std::int64_t m_count = 0;
};
