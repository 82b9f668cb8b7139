// Key values as the user reads and types them.
//
// A single full stop stands for NULL, so a value that consists of full stops only is written with one more.
#pragma once

#include "engine/links/key.h"

// Nothing stands for NULL, in both directions.
CString EscapeKeyValue(const std::optional<CString>& value);
std::optional<CString> UnescapeKeyValue(CStringView text);

struct KeyCell {
    CString column;
    std::optional<CString> value; // nothing for NULL
};

// One cell for each key column, in order. Only character values keep their outer blanks.
std::vector<KeyCell> KeyCellsOf(const CQelLKey& key);

// The column's name and value, in two columns.
CString KeyLine(const KeyCell& cell);
