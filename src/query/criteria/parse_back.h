// A stored query keeps only its SQL. These read the criteria of a tab back from it, so that the tab builds a
// statement with the same result. They answer nothing for SQL that the tab cannot show in full.
#pragma once

#include "query/criteria/criteria.h"

#include <optional>

class CQorRow;

std::optional<JexQuickCriterion> ParseBackQuick(CStringView sql, CStringView table, const CQorRow& columns);
std::optional<JexRangeCriterion> ParseBackRange(CStringView sql, CStringView table, const CQorRow& columns);
// Each condition gets parentheses of its own, inside those of its groups. "*" comes back as no shown fields, which
// stands for all of them, those that the table gains later too.
std::optional<JexBuilderCriteria> ParseBackBuilder(CStringView sql, CStringView table, const CQorRow& columns);

// False for the columns that the tabs do not offer: binary and long data.
bool IsUsableColumn(const CQorRow& columns, int index);
