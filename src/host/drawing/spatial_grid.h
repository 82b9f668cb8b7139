#pragma once

#include "host/drawing/geometry.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

// Finds which of many boxes touch an area, for the cost of those near it. Each box is kept in the square cells of a
// grid that it touches; a box that would touch too many is kept apart, and always looked at. Boxes are named by a
// number, and the grid holds at most one box for each number.
class SpatialGrid {
public:
    // Cells of that width. Choose it so that a cell holds a few boxes.
    explicit SpatialGrid(double cellWidth) : m_cellWidth(cellWidth) {}

    std::size_t Size() const { return m_size; }
    // The box must not be empty.
    void Insert(std::uint32_t number, const YkDbExtents& box);
    // With the box that it was inserted with.
    void Remove(std::uint32_t number, const YkDbExtents& box);
    // Adds the numbers of the boxes that touch the area to `found`, each once, in no order. False, having added
    // nothing, when the area covers more cells than there are boxes: walking all of them then costs less.
    bool Find(const YkDbExtents& area, std::vector<std::uint32_t>& found) const;

private:
    struct Entry {
        std::uint32_t number;
        YkDbExtents box;
    };
    struct Cells {
        std::int64_t left, bottom, right, top;
        std::int64_t Count() const { return (right - left + 1) * (top - bottom + 1); }
    };

    Cells CellsOf(const YkDbExtents& box) const;
    static std::uint64_t Key(std::int64_t column, std::int64_t row);

    double m_cellWidth;
    std::size_t m_size = 0;
    std::unordered_map<std::uint64_t, std::vector<Entry>> m_cells;
    std::vector<Entry> m_wide; // boxes that touch too many cells
};
