// What must hold for a record before a drawing takes it, whether it comes from a module, a set file or a drawing file.
#pragma once

#include "engine/records/query.h"
#include "engine/records/templates.h"

bool QelIsSound(const CQelLTable& linkTemplate);
bool QelIsSound(const CQelLLabelDef& labelTemplate);
bool QelIsSound(const CQelQuery& query);
bool QelIsSound(const CQelATable& table);

// A key column from its stored numbers; nothing when one is out of range.
std::optional<CQelColDsc> QelMakeColumn(CString name, std::int64_t type, std::int64_t flags, std::int64_t size,
                                        std::int64_t precision, std::int64_t scale);
