/*
 * Compares and looks up table columns, and turns the text of a label template into that of one
 * label. Constructing a CQelLLabelDef fills an empty text with a field reference for each display
 * column; labelText later replaces such references with the values at the same positions.
 * FieldReference and ReferenceLength share the marks around a column name, so both agree on the
 * form.
 */
#include "engine/records/templates.h"

#include "host/drawing/database.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr CStringView kReferenceStart = u"#(";
constexpr char16_t kReferenceEnd = u')';

// The length of the reference to that column with which the text starts; 0 when it does not.
size_t ReferenceLength(CStringView text, CStringView column)
{
    // The place where the closing mark has to stand: for the column ID it is 4, and "#(ID)" gives
    // a length of 5. The size test comes first so that text[end] exists. Letter case counts.
    const size_t end = kReferenceStart.size() + column.size();
    const bool found = text.size() > end && text.starts_with(kReferenceStart) && text[end] == kReferenceEnd &&
                       text.substr(kReferenceStart.size()).starts_with(column);
    return found ? end + 1 : 0;
}

} // namespace

EQelCmp CQelColDsc::compareName(CStringView name) const
{
    return EqualsNoCase(getName(), name) ? kQelEqual : kQelDifferent;
}

bool CQelColDsc::canBeKey() const
{
    const EQorDataType type = toQorColDsc().getData()->Type();
    return type != kQorNoType && type != kQorBit && type != kQorBitVarying && type != kQorBlob;
}

EQelCmp CQelColDsc::compare(const CQelObj& other) const
{
    const auto* column = dynamic_cast<const CQelColDsc*>(&other);
    const bool equal = column && compareName(column->getName()) == kQelEqual && typeName() == column->typeName();
    return equal ? kQelEqual : kQelDifferent;
}

CString CQelColDsc::typeName() const
{
    return CQorData::Make(m_info)->SQLType();
}

const CQelColDsc* QelFindColumn(const CQelLDsc& columns, CStringView name)
{
    // A name in the same letter case wins wherever it stands; failing that, the first that differs
    // only in case. With columns ID and id, a search for id finds the second, and one for Id the
    // first.
    const CQelColDsc* found = nullptr;
    for (const CQelColDsc& column : columns) {
        if (column.getName() == name)
            return &column;
        if (!found && column.compareName(name) == kQelEqual)
            found = &column;
    }
    return found;
}

bool QelIsKeyColumn(const CQelColDsc& column, const CQelLDsc& columns, const CQelLDsc& keys)
{
    // Compares addresses, so column must be an element of columns itself; a copy of one is never
    // found to be a key.
    return std::any_of(keys.begin(), keys.end(),
                       [&](const CQelColDsc& key) { return QelFindColumn(columns, key.getName()) == &column; });
}

bool CQelTemplate::access(EQelAccess wanted) const
{
    return wanted == kQelAccessRead || (getStatus() & kQelTemplateOwn) != 0;
}

CQelLTable::CQelLTable(const CQelPath& path, CQelLDsc keyColumns) : m_keyColumns(std::move(keyColumns))
{
    copyFrom(path);
}

CQelLDG::CQelLDG(CStringView name, const CQelStringPack& members) : QelClass(members.texts()), m_strName(name) {}

CString CQelLabelProps::FieldReference(CStringView column)
{
    return CString(kReferenceStart) + CString(column) + kReferenceEnd;
}

bool CQelLabelProps::isValid() const
{
    return std::isfinite(height) && height > 0 && color >= 1 && color <= kYkLastColor && std::isfinite(offset.x) &&
           std::isfinite(offset.y);
}

std::optional<YkGePoint> CQelLabelProps::getStartPoint(YkDbObjectId object)
{
    const YkDbEntity* entity = ykdbOpenYkDbEntity(object);
    const YkDbExtents extents = entity ? entity->extents() : YkDbExtents();
    return extents.isEmpty() ? std::nullopt : std::optional(extents.center());
}

CQelLLabelDef::CQelLLabelDef(const CQelPath& path, CQelStringPack displayColumns, CQelLabelProps properties)
    : m_displayColumns(std::move(displayColumns)), m_properties(std::move(properties))
{
    copyFrom(path);
    // Columns Name and Height give "#(Name)" and "#(Height)" on two lines. This works on the
    // members, since the parameters have been moved from.
    if (m_properties.text.empty()) {
        std::vector<CString> lines;
        for (const CString& column : m_displayColumns.texts())
            lines.push_back(CQelLabelProps::FieldReference(column));
        m_properties.text = Join(lines, u"\n");
    }
}

// One pass from left to right, so that a value that looks like a reference stays as it is.
CString CQelLLabelDef::labelText(const CQelStringPack& values) const
{
    CString text;
    CStringView rest = m_properties.text;
    text.reserve(2 * rest.size());
    while (!rest.empty()) {
        CStringView shown = rest.substr(0, 1);
        size_t taken = 1;
        for (int i = 0; i < m_displayColumns.qty(); ++i) {
            // The longest match wins: with columns a and a)b, "#(a)b)" is one reference of 6
            // characters, not "#(a)" and a rest. Without a match, one character is copied as it
            // stands, so references to other columns remain visible.
            if (const size_t length = ReferenceLength(rest, m_displayColumns.get(i)); length > taken) {
                shown = values.get(i);
                taken = length;
            }
        }
        text += shown;
        rest.remove_prefix(taken);
    }
    return text;
}
