/*
 * Parses, writes and compares names of up to five levels, from the data source down to the
 * template. Text comes in through init, which takes one name at a time, and goes out through
 * getPath, whose form init can read again, or getShownPath, which is for display. Comparison goes
 * level by level through NamesMatch, which asks the provider of an available session how its
 * source treats names.
 */
#include "engine/records/path.h"

#include "engine/sources/database_system.h"
#include "platform/provider/provider.h"

#include <algorithm>

namespace {

constexpr char16_t kSeparator = u'.';
constexpr char16_t kQuote = u'"';
constexpr std::array kLevels{kQelEnvName, kQelCatName, kQelSchemaName, kQelTableName, kQelRecordName};

// The text form is also kept in INI files, so what has a meaning there is quoted as well.
bool NeedsQuotes(const CString& name)
{
    return name.find_first_of(u".\"=;[") != CString::npos || Trim(name) != name;
}

// Takes one name off the front of the text, up to the next separator.
std::optional<CString> TakeName(CStringView& text)
{
    // An unquoted name runs to the next separator or the end of the text. A quote inside it, as in
    // a"b, makes it malformed.
    if (!text.starts_with(kQuote)) {
        const CStringView name = text.substr(0, text.find(kSeparator));
        text.remove_prefix(name.size());
        return name.find(kQuote) == CStringView::npos ? std::optional(CString(name)) : std::nullopt;
    }
    CString name;
    for (;;) {
        const size_t end = text.find(kQuote, 1);
        if (end == CStringView::npos)
            return std::nullopt;
        name += text.substr(1, end - 1);
        text.remove_prefix(end + 1);
        // A quote right after the closing one stands for a quote in the name: "a""b".c gives a"b
        // and leaves .c in the text.
        if (!text.starts_with(kQuote))
            return name;
        name += kQuote;
    }
}

bool NamesMatch(const CQelPath& first, const CQelPath& second, EQelDoNameCode level)
{
    const CString& a = first.getName(level);
    const CString& b = second.getName(level);
    if (a == b || a == kQelAnyName || b == kQelAnyName)
        return true;
    // Data source and template names are not the database's own, so its rules do not apply to them
    // and letter case is ignored.
    const bool inSource = level != kQelEnvName && level != kQelRecordName;
    const CQelDbSession* session = inSource ? CQelObj::getDb().getSession(first) : nullptr;
    const IDBSession* provider = session ? session->getProvider() : nullptr;
    if (!provider)
        return EqualsNoCase(a, b);

    const DbCapabilities has = provider->GetCapabilities();
    // A catalog is passed over when the source has none or either path leaves it empty; a schema
    // only when the source has none. An empty schema therefore still differs from a filled one.
    const bool saysNothing =
        level == kQelCatName ? !has.catalogs || a.empty() || b.empty() : level == kQelSchemaName && !has.schemas;
    // Both paths must name a table, or a path that ends at a catalog or schema would match any
    // other.
    if (saysNothing && !first.getName(kQelTableName).empty() && !second.getName(kQelTableName).empty())
        return true;
    // Identical names were accepted at the top, so a source with exact names can only answer no
    // here.
    return !has.exactNames && EqualsNoCase(a, b);
}

} // namespace

const CString& CQelStringPack::get(int position) const
{
    // Static, because a reference to it is returned.
    static const CString kNone;
    return position >= 0 && position < qty() ? m_texts[static_cast<size_t>(position)] : kNone;
}

void CQelStringPack::put(int position, CStringView text)
{
    CString copy(text); // the text may be one of this pack's own
    // Gaps are filled with empty texts: putting position 4 into a pack of 2 leaves 2 and 3 empty.
    // A negative position skips this and makes at() throw.
    if (position >= qty())
        m_texts.resize(static_cast<size_t>(position) + 1);
    m_texts.at(static_cast<size_t>(position)) = std::move(copy);
}

CQelPath::CQelPath(CStringView dataSource, CStringView catalog, CStringView schema, CStringView table, CStringView name)
{
    for (const CStringView level : {dataSource, catalog, schema, table, name})
        append(level);
}

CQelPath CQelPath::Any()
{
    return CQelPath(kQelAnyName, kQelAnyName, kQelAnyName, kQelAnyName, kQelAnyName);
}

bool CQelPath::init(CStringView text, EQelDoNameCode first)
{
    // Parsed apart, so malformed text leaves this path unchanged. On success the levels that the
    // text does not name become empty.
    CQelPath parsed;
    // Starting at the schema level, dbo.orders sets schema and table; a third name would be the
    // template's, and a fourth makes the call fail.
    for (int level = first; level >= kQelEnvName && level <= kQelRecordName; ++level) {
        const auto name = TakeName(text);
        if (!name || !(text.empty() || text.starts_with(kSeparator)))
            return false;
        parsed.setName(static_cast<EQelDoNameCode>(level), *name);
        if (text.empty()) {
            copyFrom(parsed);
            return true;
        }
        text.remove_prefix(1);
    }
    return false;
}

// Leaves out empty levels, so the result cannot be parsed back reliably: source src with table
// orders shows as src.orders, where getPath gives src...orders.
CString CQelPath::getShownPath(EQelDoNameCode last) const
{
    std::vector<CString> names;
    for (const EQelDoNameCode level : kLevels) {
        if (const CString& name = getName(level); level <= last && !name.empty())
            names.push_back(NeedsQuotes(name) ? Quoted(name, kQuote) : name);
    }
    return Join(names, {&kSeparator, 1});
}

CString CQelPath::getPath(EQelDoNameCode last) const
{
    std::vector<CString> names;
    for (const EQelDoNameCode level : kLevels) {
        const CString& name = getName(level);
        if (level <= last)
            names.push_back(NeedsQuotes(name) ? Quoted(name, kQuote) : name);
    }
    // Only trailing empty names can go; those in between hold the place of their level.
    while (!names.empty() && names.back().empty())
        names.pop_back();
    // Without quotes an empty first name would be lost on those who strip a leading separator.
    if (!names.empty() && names.front().empty())
        names.front() = Quoted({}, kQuote);
    return Join(names, {&kSeparator, 1});
}

CQelPath CQelPath::withName(EQelDoNameCode level, CStringView name) const
{
    CQelPath path;
    // Copies the names alone, so the result is a plain path even when this is a template, and
    // compare lets it match templates of any class.
    path.copyFrom(*this);
    path.setName(level, name);
    return path;
}

EQelDoNameCode CQelPath::pathCode() const
{
    // Searches from the deepest level up, so gaps do not matter: src...orders gives the table
    // level.
    const auto deepest =
        std::find_if(kLevels.rbegin(), kLevels.rend(), [this](auto level) { return !getName(level).empty(); });
    return deepest == kLevels.rend() ? kQelNoLevel : *deepest;
}

void CQelPath::copyFrom(const CQelPath& other)
{
    for (const EQelDoNameCode level : kLevels)
        setName(level, other.getName(level));
}

EQelCmp CQelPath::comparePath(const CQelPath& other, EQelDoNameCode first, EQelDoNameCode last) const
{
    const bool equal = std::all_of(kLevels.begin(), kLevels.end(), [&](auto level) {
        // Levels outside the range count as equal.
        return level < first || level > last || NamesMatch(*this, other, level);
    });
    return equal ? kQelEqual : kQelDifferent;
}

bool CQelPath::isSameTable(const CQelPath& other) const
{
    return comparePath(other, kQelEnvName, kQelTableName) == kQelEqual;
}

EQelCmp CQelPath::compare(const CQelObj& other) const
{
    const auto* path = dynamic_cast<const CQelPath*>(&other);
    // Two different kinds of template are never equal, even with the same names, but a plain path
    // may equal either. Equality is thus not transitive, and wildcards add to that.
    if (!path || (isA() != other.isA() && isA() != kQelPath && other.isA() != kQelPath))
        return kQelDifferent;
    return comparePath(*path, kQelEnvName, kQelRecordName);
}

bool CQelPath::validR13() const
{
    // Catalog and schema may be empty, as not every source has them.
    return !getName(kQelEnvName).empty() && !getName(kQelTableName).empty() && !getName(kQelRecordName).empty();
}

bool CQelPath::validR12() const
{
    // The schema must be the deepest level filled: src..dbo passes, src...orders does not.
    return !getName(kQelEnvName).empty() && pathCode() == kQelSchemaName;
}

bool CQelPath::emptyR13() const
{
    return pathCode() == kQelNoLevel;
}

bool CQelPath::emptyR12() const
{
    return emptyR13();
}
