/*
 * Keeps numbered boxes in square cells, so that a search looks only at cells near the area. Insert
 * files a box under each cell it covers, or in m_wide when these are too many. Remove works out
 * the same cells again, so it needs the very box that was inserted. Find reports each match once,
 * or declines when the area is too large.
 */
#include "host/drawing/spatial_grid.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::int64_t kMostCellsOfABox = 16;
constexpr double kFarthestCell = 1 << 30; // further out, every box shares the outermost cells

} // namespace

SpatialGrid::Cells SpatialGrid::CellsOf(const YkDbExtents& box) const
{
    const auto cell = [this](double coordinate) {
        // floor keeps negative coordinates apart from positive ones: with cells 10 wide, -3 falls
        // in cell -1 and 3 in cell 0. The clamp comes before the cast, which huge values would
        // overflow.
        return static_cast<std::int64_t>(
            std::clamp(std::floor(coordinate / m_cellWidth), -kFarthestCell, kFarthestCell));
    };
    return {cell(box.min.x), cell(box.min.y), cell(box.max.x), cell(box.max.y)};
}

std::uint64_t SpatialGrid::Key(std::int64_t column, std::int64_t row)
{
    // Shifts the clamped cell numbers to positive values that fit 32 bits, so each pair gets a key
    // of its own.
    constexpr std::int64_t kHalf = std::int64_t{1} << 31;
    return static_cast<std::uint64_t>(column + kHalf) << 32 | static_cast<std::uint64_t>(row + kHalf);
}

void SpatialGrid::Insert(std::uint32_t number, const YkDbExtents& box)
{
    ++m_size;
    const Cells cells = CellsOf(box);
    if (cells.Count() > kMostCellsOfABox)
        return m_wide.push_back({number, box});
    for (std::int64_t column = cells.left; column <= cells.right; ++column) {
        for (std::int64_t row = cells.bottom; row <= cells.top; ++row)
            m_cells[Key(column, row)].push_back({number, box});
    }
}

void SpatialGrid::Remove(std::uint32_t number, const YkDbExtents& box)
{
    // Counts down even if nothing is found, so call it only for a number that is in the grid.
    --m_size;
    const auto isIt = [number](const Entry& entry) { return entry.number == number; };
    const Cells cells = CellsOf(box);
    if (cells.Count() > kMostCellsOfABox) {
        std::erase_if(m_wide, isIt);
        return;
    }
    for (std::int64_t column = cells.left; column <= cells.right; ++column) {
        for (std::int64_t row = cells.bottom; row <= cells.top; ++row) {
            const auto cell = m_cells.find(Key(column, row));
            // Cells left empty are dropped, so the map does not keep places that objects have
            // moved away from.
            if (cell != m_cells.end() && std::erase_if(cell->second, isIt) > 0 && cell->second.empty())
                m_cells.erase(cell);
        }
    }
}

bool SpatialGrid::Find(const YkDbExtents& area, std::vector<std::uint32_t>& found) const
{
    const Cells wanted = CellsOf(area);
    // Visiting more cells than there are boxes would not pay. False leaves found untouched, and
    // the caller has to go through the boxes itself.
    if (wanted.Count() > static_cast<std::int64_t>(m_size))
        return false;
    for (std::int64_t column = wanted.left; column <= wanted.right; ++column) {
        for (std::int64_t row = wanted.bottom; row <= wanted.top; ++row) {
            const auto cell = m_cells.find(Key(column, row));
            if (cell == m_cells.end())
                continue;
            for (const Entry& entry : cell->second) {
                // A box in several cells is found in the first of them that the area covers.
                const Cells own = CellsOf(entry.box);
                // With a box in columns 2 to 4 and an area in columns 3 to 6, only column 3
                // reports it. Sharing a cell does not prove a touch, hence the test of the boxes.
                if (entry.box.intersects(area) && std::max(own.left, wanted.left) == column &&
                    std::max(own.bottom, wanted.bottom) == row)
                    found.push_back(entry.number);
            }
        }
    }
    // Wide boxes are held once each, so they need no such check. The numbers in found are not
    // sorted.
    for (const Entry& entry : m_wide) {
        if (entry.box.intersects(area))
            found.push_back(entry.number);
    }
    return true;
}
