// From the rows of the grid to the keys of links, and back.
#pragma once

#include "engine/links/key.h"

#include <unordered_set>

class CJexRowsGrid;
class YkApDocument;

// Whether a row other than the placeholder is selected or, while none is, current. Tells the user when not.
bool CanLinkToCurrentSelection(const CJexRowsGrid& grid);
// The selected rows, from the top. Selects the current row while none is selected, and deselects the placeholder.
std::vector<int> GetSelectionForLinking(CJexRowsGrid& grid);

// The grid column of each name. When one is not shown, the message says so and the answer is nothing.
std::optional<std::vector<int>> QelGetGridColumns(const CJexRowsGrid& grid, std::span<const CString> names,
                                                  int missingMessageId);

// Stores a cell's text as exactly the value it stands for. False for a blank text, and one that does not fit.
bool QelStoreValue(CStringView text, CQorData& value);

// Reads the keys of one link template from the rows of a grid, which must keep its columns meanwhile.
class RowKeyReader {
public:
    // Nothing, after a message, when the drawing has no such template or the grid lacks one of its key columns.
    static std::optional<RowKeyReader> QelGetLinkPathDesc(const CJexRowsGrid& grid, CStringView linkTemplate,
                                                          YkApDocument* document);

    const CQelLTable& Template() const { return *m_pTemplate; }
    // The grid column of each key column.
    const std::vector<int>& Columns() const { return m_columns; }

    // Nothing when a value cannot be read or stored; RefusedColumn is then its grid column.
    std::optional<CQelLKey> Read(int row);
    int RefusedColumn() const { return m_nRefusedColumn; }

private:
    RowKeyReader(const CJexRowsGrid& grid, std::shared_ptr<const CQelLTable> pTemplate, std::vector<int> columns);

    const CJexRowsGrid& m_grid;
    std::shared_ptr<const CQelLTable> m_pTemplate;
    std::vector<int> m_columns;
    CQelDbRow m_keyRow;
    int m_nRefusedColumn = 0;
};

// The keys that a lookup found on objects. A row matches one when their values read the same, apart from letter case
// and trailing blanks. A key's text is its values, without trailing blanks and null as empty, joined by tabs.
class tagCSelObjKeyValues {
public:
    // The record-set field of each key column, in key order.
    explicit tagCSelObjKeyValues(std::vector<int> keyFields) : m_keyFields(std::move(keyFields)) {}

    // Keeps the key's text unless an equal one is there already.
    void QelAddKeyValueToList(const QelKeyValues& key);
    bool IsRecordLinked(const CJexRowsGrid& grid, int row) const;

    // The distinct key texts, in the order they were added; nIdx must be below GetCount.
    int GetCount() const { return static_cast<int>(m_keyValues.size()); }
    const CString& GetKeyValue(int nIdx) const { return m_keyValues.at(nIdx); }

private:
    std::vector<int> m_keyFields;
    // For each key field, the type of its values where they may be written with more decimals or fewer.
    std::vector<std::optional<DBTYPE>> m_spelledFreely;
    std::vector<CString> m_keyValues;
    std::unordered_set<CString> m_index; // the texts in capitals
};
