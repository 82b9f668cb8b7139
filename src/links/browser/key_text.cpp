#include "links/browser/key_text.h"

#include "platform/base/format.h"

namespace {

constexpr char16_t kNullMark = u'.';

bool IsOnlyMarks(CStringView text)
{
    return !text.empty() && text.find_first_not_of(kNullMark) == CStringView::npos;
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
    for (const CQelColDsc& column : key.getCols()) {
        const QorValue& value = key.values().at(cells.size());
        KeyCell& cell = cells.emplace_back(KeyCell{column.getName(), std::nullopt});
        if (!QorIsNull(value))
            cell.value =
                column.toQorColDsc().getData()->is_character() ? QorValueText(value) : Trim(QorValueText(value));
    }
    return cells;
}

CString KeyLine(const KeyCell& cell)
{
    return Format(u"%-15s | %s", cell.column, cell.value.value_or(u""));
}
