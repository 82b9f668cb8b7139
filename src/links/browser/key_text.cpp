/*
 * Turns key values into text for lists and edit boxes, and typed text back into values.
 * EscapeKeyValue and UnescapeKeyValue undo each other: NULL becomes "." and back, a value "."
 * becomes ".." and back, and an empty value stays empty.
 */
#include "links/browser/key_text.h"

#include "platform/base/format.h"

namespace {

constexpr char16_t kNullMark = u'.';

bool IsOnlyMarks(CStringView text)
{
    return !text.empty() && text.find_first_not_of(kNullMark) == CStringView::npos;
}

std::optional<CString> GetKeyValueText(const CQelColDsc& column, const QorValue& value)
{
    if (QorIsNull(value))
        return std::nullopt;
    return column.toQorColDsc().getData()->is_character() ? QorValueText(value) : Trim(QorValueText(value));
}

} // namespace

CString EscapeKeyValue(const std::optional<CString>& value)
{
    return !value || IsOnlyMarks(*value) ? value.value_or(u"") + kNullMark : *value;
}

std::optional<CString> UnescapeKeyValue(CStringView text)
{
    if (!IsOnlyMarks(text))
        return CString(text);
    return text.size() == 1 ? std::nullopt : std::optional(CString(text.substr(1)));
}

std::vector<KeyCell> KeyCellsOf(const CQelLKey& key)
{
    std::vector<KeyCell> cells;
    // The number of cells collected so far is the index of the column's value, so each round must
    // add exactly one cell.
    for (const CQelColDsc& column : key.getCols())
        cells.push_back({column.getName(), GetKeyValueText(column, key.values().at(cells.size()))});
    return cells;
}

CString KeyLine(const KeyCell& cell)
{
    return Format(u"%-15s | %s", cell.column, cell.value.value_or(u""));
}
