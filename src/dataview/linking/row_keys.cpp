/*
 * Links grid rows and link keys in both directions. For reading, a template's key columns are
 * resolved to grid columns once, and each row's cell texts are then stored in a typed key row
 * whose values form the key. For matching, the values of found keys and the cells of a row are
 * both turned into one joined text and compared through a set of capitalised texts. Both texts
 * must be built by the same steps, or equal keys would no longer meet.
 */
#include "dataview/linking/row_keys.h"

#include "dataview/frame/rows_frame.h"
#include "dataview/rows/rows_grid.h"
#include "engine/upi.h"
#include "res/strings/linking.h"
#include "shell/messages.h"

namespace {

constexpr char16_t kszKeyColSeparator = u'\t';

void AppendToKeyText(CString& keyText, CStringView value)
{
    if (!keyText.empty())
        keyText += kszKeyColSeparator;
    keyText += TrimRight(value);
}

// Names the types whose equal values can be written with different numbers of decimals. Other
// values, null among them, give nothing, and their cells are compared as they are written.
std::optional<DBTYPE> FreelySpelledType(const QorValue& value)
{
    if (std::holds_alternative<QorDecimal>(value))
        return DBTYPE_NUMERIC;
    if (std::holds_alternative<DBTIMESTAMP>(value))
        return DBTYPE_DBTIMESTAMP;
    if (std::holds_alternative<DBTIME>(value))
        return DBTYPE_DBTIME;
    return std::nullopt;
}

} // namespace

bool CanLinkToCurrentSelection(const CJexRowsGrid& grid)
{
    const GridSelection& selection = grid.Selection();
    // Testing the first selected row is enough: the placeholder stands at the end, so it comes
    // first only when it is selected alone.
    const int firstRow = selection.HasWholeRows() ? selection.rows.Rows(0, 1).front() : grid.GetCurrentRow();
    if (firstRow != kNoIndex && firstRow != grid.GetAppendRow())
        return true;
    JexDlgMessageBox(nullptr, IDS_SELECT_ROWS_FIRST);
    return false;
}

std::vector<int> GetSelectionForLinking(CJexRowsGrid& grid)
{
    if (!grid.Selection().HasWholeRows())
        grid.SelectRange(grid.GetCurrentRow(), grid.GetCurrentRow(), true);
    // Must follow the selection of the current row. When that row is the placeholder, it is taken
    // out again here and the result is empty.
    grid.SelectRange(grid.GetAppendRow(), grid.GetAppendRow(), false);
    return grid.SelectedRows();
}

std::optional<std::vector<int>> QelGetGridColumns(const CJexRowsGrid& grid, std::span<const CString> names,
                                                  int missingMessageId)
{
    std::vector<int> columns;
    for (const CString& name : names) {
        columns.push_back(grid.GetColumnFromName(name));
        if (columns.back() == kNoIndex) {
            JexDlgMessageBox(nullptr, missingMessageId);
            return std::nullopt;
        }
    }
    return columns;
}

bool QelStoreValue(CStringView text, CQorData& value)
{
    // Trailing blanks are padding, except in a text of varying length: without them that would name another row.
    const CString trimmed = TrimRight(text);
    // For "AB" followed by two blanks, a varying column stores all four characters and other types
    // store "AB". Blanks alone are refused for both.
    return !trimmed.empty() && value.storeValue(value.Type() == kQorCharacterVarying ? text : trimmed);
}

// m_keyRow is built from the member, because the parameter has been moved from by then.
// m_pTemplate must therefore stay declared before m_keyRow.
RowKeyReader::RowKeyReader(const CJexRowsGrid& grid, std::shared_ptr<const CQelLTable> pTemplate,
                           std::vector<int> columns)
    : m_grid(grid), m_pTemplate(std::move(pTemplate)), m_columns(std::move(columns)), m_keyRow(m_pTemplate->getColDsc())
{
}

std::optional<RowKeyReader> RowKeyReader::QelGetLinkPathDesc(const CJexRowsGrid& grid, CStringView linkTemplate,
                                                             YkApDocument* document)
{
    auto pTemplate = qelUpiLpnDsc(linkTemplate, document);
    if (!pTemplate) {
        CJexRowsFrame::SetMessageText(IDS_LINK_TEMPLATE_NOT_IN_DRAWING);
        return std::nullopt;
    }
    std::vector<CString> names;
    for (const CQelColDsc& column : pTemplate->getColDsc())
        names.push_back(column.getName());
    auto columns = QelGetGridColumns(grid, names, IDS_KEY_COLUMN_NOT_SHOWN);
    if (!columns)
        return std::nullopt;
    return RowKeyReader(grid, std::move(pTemplate), std::move(*columns));
}

std::optional<CQelLKey> RowKeyReader::Read(int row)
{
    QelKeyValues values;
    values.reserve(m_columns.size());
    for (CQorColumn& keyColumn : m_keyRow.getQorRow()) {
        // The number of values read so far is the index of the key column: after one value,
        // m_columns[1] is next. This holds because the key row and the column list both follow the
        // template's column order.
        const int column = m_columns[values.size()];
        const std::optional<CString> text = m_grid.ExactValue({row, column});
        if (!text || !QelStoreValue(*text, *keyColumn.getData())) {
            m_nRefusedColumn = column;
            return std::nullopt;
        }
        values.push_back(keyColumn.getData()->Value());
    }
    return CQelLKey(m_pTemplate, std::move(values));
}

void tagCSelObjKeyValues::QelAddKeyValueToList(const QelKeyValues& key)
{
    CString keyText;
    m_spelledFreely.resize(std::max(m_spelledFreely.size(), key.size()));
    for (size_t i = 0; i < key.size(); ++i) {
        // A null value leaves the type open, so the first key with a decimal, date or time in this
        // position settles it for all rows tested later.
        if (!m_spelledFreely[i])
            m_spelledFreely[i] = FreelySpelledType(key[i]);
        AppendToKeyText(keyText, QorShortestText(key[i]));
    }
    // The set decides by capitals, but the list keeps the text as it came: after "ab", a key "AB"
    // adds nothing.
    if (m_index.insert(ToUpper(keyText)).second)
        m_keyValues.push_back(std::move(keyText));
}

bool tagCSelObjKeyValues::IsRecordLinked(const CJexRowsGrid& grid, int row) const
{
    CString keyText;
    for (size_t i = 0; i < m_keyFields.size(); ++i) {
        const std::optional<CString> value = grid.ExactValue({row, m_keyFields[i]});
        if (!value)
            return false;
        // A link may hold 10 where the table shows 10.00.
        const auto type = i < m_spelledFreely.size() ? m_spelledFreely[i] : std::nullopt;
        // With a decimal key, a cell "10.00" is converted and spelled "10", as the key was. A cell
        // that does not convert takes part with its own text.
        const auto typed = type ? QorConvert(*value, *type) : std::nullopt;
        AppendToKeyText(keyText, typed ? QorShortestText(*typed) : *value);
    }
    return m_index.contains(ToUpper(keyText));
}
