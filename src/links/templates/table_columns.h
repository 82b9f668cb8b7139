#pragma once

#include "engine/records/templates.h"

// The columns of a table that can be a key or stand in a label: all but those of bits, of long data, or of no type.
// Nothing when the table cannot be opened.
std::optional<CQelLDsc> ReadTemplateColumns(const CQelPath& table);

// Why a template that uses these columns cannot be pointed at the table, for the user; empty when it can. The table
// must be readable and have each of them; an empty name asks for nothing.
CString TableRefusal(const CQelPath& table, const std::vector<CString>& columns);

// How a column's type is named to the user, such as "Character Varying", and its size, such as "30" or "10, 2".
CString ColumnTypeText(const CQorData& data);
CString ColumnSizeText(const CQorData& data);
