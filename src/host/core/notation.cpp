#include "host/core/notation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <unordered_set>

namespace {

constexpr double kLargestReal = 1e12;

std::optional<std::uint32_t> ParseObjectNumber(CStringView text)
{
    const auto number = ParseInteger(text);
    if (!number || *number < 1 || *number > std::numeric_limits<std::uint32_t>::max())
        return std::nullopt;
    return static_cast<std::uint32_t>(*number);
}

// Empty when the entry is malformed or names no object.
YkDbObjectIdArray ObjectsOfEntry(CStringView entry, const YkDbDatabase& drawing)
{
    const size_t dash = entry.find(u'-');
    const auto first = ParseObjectNumber(entry.substr(0, dash));
    if (dash == CStringView::npos) {
        const YkDbObjectId id = drawing.objectId(first.value_or(0));
        return id.isNull() ? YkDbObjectIdArray() : YkDbObjectIdArray{id};
    }
    const auto last = ParseObjectNumber(entry.substr(dash + 1));
    if (!first || !last || *first > *last)
        return {};
    return drawing.objects(*first, *last);
}

} // namespace

std::optional<double> ParseReal(CStringView text)
{
    const std::string digits = ToUtf8(Trim(text));
    const char* end = digits.data() + digits.size();
    double number = 0;
    const auto result = std::from_chars(digits.data(), end, number);
    if (result.ec != std::errc() || result.ptr != end || !(std::abs(number) <= kLargestReal))
        return std::nullopt;
    return number;
}

CString RealText(double number)
{
    constexpr int kDigits = 12;
    std::array<char, 32> buffer{};
    const auto result = std::to_chars(buffer.begin(), buffer.end(), number + 0.0, std::chars_format::general, kDigits);
    return FromUtf8({buffer.data(), result.ptr});
}

std::optional<YkGePoint> ParsePoint(CStringView text)
{
    const auto pieces = Split(text, u',');
    if (pieces.size() != 2)
        return std::nullopt;
    const auto x = ParseReal(pieces[0]);
    const auto y = ParseReal(pieces[1]);
    return x && y ? std::optional(YkGePoint{*x, *y}) : std::nullopt;
}

CString PointText(YkGePoint point)
{
    return RealText(point.x) + u"," + RealText(point.y);
}

std::optional<YkDbObjectIdArray> ParseIds(CStringView text, const YkDbDatabase& drawing)
{
    if (EqualsNoCase(Trim(text), u"all")) {
        YkDbObjectIdArray all = drawing.objects();
        std::erase_if(all, [&](YkDbObjectId id) { return !drawing.entity(id)->visible; });
        return all;
    }
    YkDbObjectIdArray objects;
    std::unordered_set<YkDbObjectId> seen;
    for (const CString& entry : Split(text, u',')) {
        const auto named = ObjectsOfEntry(entry, drawing);
        if (named.empty())
            return std::nullopt;
        std::ranges::copy_if(named, std::back_inserter(objects),
                             [&](YkDbObjectId id) { return seen.insert(id).second; });
    }
    return objects.empty() ? std::nullopt : std::optional(std::move(objects));
}

CString IdsText(std::span<const YkDbObjectId> objects)
{
    std::vector<CString> entries;
    for (size_t first = 0, last = 0; first < objects.size(); first = ++last) {
        while (last + 1 < objects.size() && objects[last + 1].number() == objects[last].number() + 1)
            ++last;
        entries.push_back(ToText(objects[first].number()) +
                          (last > first ? u"-" + ToText(objects[last].number()) : u""));
    }
    return Join(entries, u",");
}
