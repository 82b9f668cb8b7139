#pragma once

#include <compare>
#include <cstdint>
#include <functional>
#include <vector>

class YkDbDatabase;

// Names one object of one drawing. A plain value that is safe to keep: after the object is erased
// or its drawing closed, the id merely finds nothing. Made by YkDbDatabase.
class YkDbObjectId {
public:
    YkDbObjectId() = default;

    bool isNull() const { return m_number == 0; }

    // The number that the user sees and the drawing file keeps. Counts from 1 and is never reused.
    std::uint32_t number() const { return m_number; }

    // The object's drawing; null for the null id and once that drawing is closed.
    YkDbDatabase* database() const;

    // clang-tidy 14 takes the comparison with 0 that the compiler writes here for a null pointer.
    auto operator<=>(const YkDbObjectId&) const = default; // NOLINT(modernize-use-nullptr)

private:
    friend class YkDbDatabase;
    YkDbObjectId(std::uint32_t drawing, std::uint32_t number) : m_drawing(drawing), m_number(number) {}

    std::uint32_t m_drawing = 0;
    std::uint32_t m_number = 0;
};

using YkDbObjectIdArray = std::vector<YkDbObjectId>;

template <>
struct std::hash<YkDbObjectId> {
    std::size_t operator()(YkDbObjectId id) const noexcept { return id.number(); }
};
